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

// Distances taken inwards from a parent's edges.
struct Insets {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    static Insets all(float m) { return {m, m, m, m}; }
    glm::vec4 as_vec4() const { return {left, bottom, right, top}; }
};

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

    // Named placements, so panels say what they mean. Heights and widths are
    // fixed; the other direction follows the parent.
    // The parent less the insets.
    static RectLayout fill(Insets inset = {});
    // Full width less `side` on both sides, `height` tall, `from_top` below the
    // parent's top edge (pivot at its top centre).
    static RectLayout top_strip(float height, float from_top = 0.0f, float side = 0.0f);
    static RectLayout top_strip(float height, float from_top, float left, float right);
    // The same along the bottom edge (pivot at its bottom centre).
    static RectLayout bottom_strip(float height, float from_bottom = 0.0f, float side = 0.0f);
    static RectLayout bottom_strip(float height, float from_bottom, float left, float right);
    // Full height less the top and bottom insets, `width` wide, `from_edge` in
    // from the left (right) edge.
    static RectLayout left_column(float width, float from_edge = 0.0f, float top = 0.0f, float bottom = 0.0f);
    static RectLayout right_column(float width, float from_edge = 0.0f, float top = 0.0f, float bottom = 0.0f);
    // Column `index` of `count` equal columns over the full height, `gap` wide
    // gaps between neighbours (and half a gap at the outer edges).
    static RectLayout column_of(int index, int count, float gap = 0.0f);
    // Fixed size centred in the parent, moved by offset.
    static RectLayout centered(glm::vec2 size, glm::vec2 offset = glm::vec2(0.0f));
};

class RectTransform : public eng::Component, public RectLayout {
public:
    std::string_view kind() const override { return "RectTransform"; }
};

}  // namespace ui
