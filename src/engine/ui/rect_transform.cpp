#include "engine/ui/rect_transform.hpp"

namespace ui {

glm::vec2 RectLayout::pivot_in(const Rect& parent) const {
    return parent.point_at(glm::mix(anchor_min, anchor_max, pivot)) + anchored_position;
}

Rect RectLayout::local_rect(glm::vec2 parent_size) const {
    glm::vec2 size = (anchor_max - anchor_min) * parent_size + size_delta;
    return {-pivot * size, size};
}

Rect RectLayout::rect_in(const Rect& parent) const {
    Rect r = local_rect(parent.size);
    r.min += pivot_in(parent);
    return r;
}

RectLayout& RectLayout::stretch_fill(glm::vec4 inset) {
    anchor_min = glm::vec2(0.0f);
    anchor_max = glm::vec2(1.0f);
    pivot = glm::vec2(0.5f);
    // Left/bottom push the min corner in, right/top pull the max corner in.
    glm::vec2 lo{inset.x, inset.y}, hi{inset.z, inset.w};
    size_delta = -(lo + hi);
    anchored_position = (lo - hi) * 0.5f;
    return *this;
}

RectLayout& RectLayout::set_fixed(glm::vec2 anchor, glm::vec2 size, glm::vec2 offset) {
    anchor_min = anchor;
    anchor_max = anchor;
    pivot = anchor;
    size_delta = size;
    anchored_position = offset;
    return *this;
}

RectLayout RectLayout::filling() {
    RectLayout r;
    r.stretch_fill();
    return r;
}

}  // namespace ui
