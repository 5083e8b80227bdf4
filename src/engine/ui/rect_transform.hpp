#pragma once
// Placement of a UI object inside its parent's rectangle. The rect's size is
// (anchor_max - anchor_min) * parent size + size_delta, and its pivot sits at the
// anchor reference point (the point of the anchor box at the pivot's fractions)
// plus anchored_position. Under a canvas the object's local_scale and
// local_rotation apply around the pivot; its local_position is ignored.
#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/ui/rect.hpp"

namespace ui {

struct RectLayout {
    glm::vec2 anchor_min{0.5f};
    glm::vec2 anchor_max{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchored_position{0.0f};
    glm::vec2 size_delta{100.0f};

    // Where the rect lies in `parent` (same units and space as `parent`).
    Rect rect_in(const Rect& parent) const;
    // Where the pivot lies in `parent`.
    glm::vec2 pivot_in(const Rect& parent) const;
    // The rect around the object's own pivot, for a parent of this size.
    Rect local_rect(glm::vec2 parent_size) const;

    // Covers the parent, with margins (left, bottom, right, top) taken inwards.
    RectLayout& stretch_fill(glm::vec4 inset = glm::vec4(0.0f));
    // Fixed size with both anchors and the pivot at one point of the parent,
    // e.g. {0.5, 1} for top-centre; offset moves it from there.
    RectLayout& set_fixed(glm::vec2 anchor, glm::vec2 size, glm::vec2 offset = glm::vec2(0.0f));

    // What objects under a canvas without a RectTransform get.
    static RectLayout filling();
};

class RectTransform : public eng::Component, public RectLayout {
public:
    std::string_view kind() const override { return "RectTransform"; }
};

}  // namespace ui
