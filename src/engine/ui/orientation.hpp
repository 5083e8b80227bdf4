#pragma once
// Portrait first, landscape as well: components that switch a rect or a camera
// viewport when the screen turns. The portrait values are what the object had
// when it started; the landscape ones are given.
#include <optional>

#include "engine/core/component.hpp"
#include "engine/scene/camera.hpp"
#include "engine/ui/rect_transform.hpp"

namespace ui {

// True when the screen is wider than tall.
bool is_landscape();

// In landscape the scene keeps the left part of the screen, panels the right.
inline constexpr float kLandscapeSplit = 0.55f;
// A portrait bottom block (a card or a row of controls) moved to the right part:
// the same height and margins when it is a row, the full height when it is a card.
RectLayout landscape_side(const RectLayout& bottom, bool full_height = false);

// Cell `i` of a list of `rows` cells: one column in portrait; two columns of half the rows in
// landscape, filled down the first column first or across each row first. `gap` is taken off a
// portrait cell's height, `landscape_gap` off a landscape cell's size.
enum class ColumnOrder { DownFirst, AcrossFirst };
struct ListCell {
    RectLayout portrait;
    RectLayout landscape;
};
ListCell list_cell(int i, int rows, float gap, glm::vec2 landscape_gap, ColumnOrder order);

class OrientedRect : public eng::Component {
public:
    RectLayout landscape;
    // On a phone on its side (little height), where it differs from landscape.
    std::optional<RectLayout> phone_wide;
    std::string_view kind() const override { return "OrientedRect"; }
    void start() override;
    void late_update() override { apply(); }
    // Sets the rect for the current orientation now (also on every late update).
    void apply();
    // Applies again after the layouts were changed.
    void refresh() {
        if (shown_ > 0) shown_ = 0;
        if (shown_ >= 0) apply();
    }

private:
    RectLayout portrait_;
    int shown_ = -1;  // 0 portrait, 1 landscape, 2 phone on its side
};

class OrientedViewport : public eng::Component {
public:
    eng::ViewRect landscape;
    std::string_view kind() const override { return "OrientedViewport"; }
    void start() override;
    void late_update() override { apply(); }
    void apply();

private:
    eng::ViewRect portrait_;
    int shown_ = -1;
};

}  // namespace ui
