/*
 * Turns anchors, pivot, offset and size_delta into a rectangle inside a parent. local_rect finds
 * the size and puts the pivot at the origin, pivot_in finds where that pivot lies in the parent,
 * and rect_in adds the two. The remaining functions are presets that fill in the five fields so
 * that this same arithmetic gives margins, edge strips, columns or centred boxes. Nothing is
 * cached, so a changed field counts from the next call.
 */
#include "engine/ui/rect_transform.hpp"

namespace ui {

glm::vec2 RectLayout::pivot_in(const Rect& parent) const {
    return parent.point_at(glm::mix(anchor_min, anchor_max, pivot)) + anchored_position;
}

Rect RectLayout::local_rect(glm::vec2 parent_size) const {
    // The anchor box supplies the share that follows the parent and size_delta adds a fixed
    // amount. Anchors 0 and 1 with size_delta -20 in a 200 wide parent give 180; equal anchors
    // leave size_delta alone as the size.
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
    // With the anchors on the parent's corners, size_delta has to be negative to leave margins,
    // and the centre moves by half their difference. In a 200 wide parent, left 10 and right 30
    // give width 160 and centre 90, so the rect runs from 10 to 170.
    size_delta = -(lo + hi);
    anchored_position = (lo - hi) * 0.5f;
    return *this;
}

RectLayout& RectLayout::set_fixed(glm::vec2 anchor, glm::vec2 size, glm::vec2 offset) {
    anchor_min = anchor;
    anchor_max = anchor;
    // Sharing the anchor's fractions keeps the rect flush with that edge or corner at zero offset,
    // whatever its size.
    pivot = anchor;
    size_delta = size;
    anchored_position = offset;
    return *this;
}

RectLayout RectLayout::fill(Insets inset) {
    RectLayout r;
    r.stretch_fill(inset.as_vec4());
    return r;
}

namespace {
// Spans the parent's width less left/right, pivot on the edge at `edge_y` (0 or 1).
RectLayout horizontal_strip(float edge_y, float height, float from_edge, float left, float right) {
    RectLayout r;
    r.anchor_min = {0.0f, edge_y};
    r.anchor_max = {1.0f, edge_y};
    r.pivot = {0.5f, edge_y};
    r.size_delta = {-(left + right), height};
    // y grows upwards, so moving in from the top edge is negative and from the bottom edge
    // positive.
    r.anchored_position = {(left - right) * 0.5f, edge_y > 0.5f ? -from_edge : from_edge};
    return r;
}
RectLayout vertical_strip(float edge_x, float width, float from_edge, float top, float bottom) {
    RectLayout r;
    r.anchor_min = {edge_x, 0.0f};
    r.anchor_max = {edge_x, 1.0f};
    r.pivot = {edge_x, 0.5f};
    r.size_delta = {width, -(top + bottom)};
    r.anchored_position = {edge_x > 0.5f ? -from_edge : from_edge, (bottom - top) * 0.5f};
    return r;
}
}  // namespace

RectLayout RectLayout::top_strip(float height, float from_top, float side) {
    return horizontal_strip(1.0f, height, from_top, side, side);
}
RectLayout RectLayout::top_strip(float height, float from_top, float left, float right) {
    return horizontal_strip(1.0f, height, from_top, left, right);
}
RectLayout RectLayout::bottom_strip(float height, float from_bottom, float side) {
    return horizontal_strip(0.0f, height, from_bottom, side, side);
}
RectLayout RectLayout::bottom_strip(float height, float from_bottom, float left, float right) {
    return horizontal_strip(0.0f, height, from_bottom, left, right);
}
RectLayout RectLayout::left_column(float width, float from_edge, float top, float bottom) {
    return vertical_strip(0.0f, width, from_edge, top, bottom);
}
RectLayout RectLayout::right_column(float width, float from_edge, float top, float bottom) {
    return vertical_strip(1.0f, width, from_edge, top, bottom);
}

RectLayout RectLayout::column_of(int index, int count, float gap) {
    RectLayout r;
    // A count of zero or less is treated as one column, which keeps the divisions below defined.
    const float n = static_cast<float>(count > 0 ? count : 1);
    r.anchor_min = {static_cast<float>(index) / n, 0.0f};
    r.anchor_max = {static_cast<float>(index + 1) / n, 1.0f};
    r.pivot = {0.5f, 0.5f};
    // Each column gives up half the gap on either side: column 1 of 3 in a 300 wide parent with
    // gap 10 runs from 105 to 195.
    r.size_delta = {-gap, 0.0f};
    r.anchored_position = {0.0f, 0.0f};
    return r;
}

RectLayout RectLayout::centered(glm::vec2 size, glm::vec2 offset) {
    RectLayout r;
    r.set_fixed({0.5f, 0.5f}, size, offset);
    return r;
}

RectLayout RectLayout::filling() {
    RectLayout r;
    r.stretch_fill();
    return r;
}

}  // namespace ui
