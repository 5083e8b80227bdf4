#pragma once
// Stacks the active children of its object top to bottom (or left to right),
// each keeping its own height (width) along the stack, with spacing between
// and padding around. Across the stack children fill the object less the
// padding unless stretch_across is off. The object's length along the stack is
// set to fit (give it a fixed size on that axis and a top / left pivot).
#include "engine/core/component.hpp"
#include "engine/ui/rect_transform.hpp"

namespace ui {

enum class ListDirection { Vertical, Horizontal };

class ListLayout : public eng::Component {
public:
    ListDirection direction = ListDirection::Vertical;
    float spacing = 0.0f;
    Insets padding;
    bool stretch_across = true;
    bool fit_length = true;

    std::string_view kind() const override { return "ListLayout"; }
    void awake() override { apply(); }
    void update() override { apply(); }

    void apply();
    // Length the stack needs along its axis, padding included.
    float content_length() const { return length_; }

private:
    float length_ = 0.0f;
};

}  // namespace ui
