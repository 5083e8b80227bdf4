/*
 * Switches a rect or camera viewport between stored layouts as the screen turns, and computes list
 * cell and side panel layouts for both orientations. Each component compares the wanted state with
 * shown_ on every late update and writes only on a change. The first successful apply() saves the
 * object's present values as the portrait ones.
 */
#include "engine/ui/orientation.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/screen_shape.hpp"
#include "engine/ui/ui_context.hpp"

namespace ui {

bool is_landscape() {
    const glm::vec2 s = context().screen;
    return s.x > s.y;
}

ListCell list_cell(int i, int rows, float gap, glm::vec2 landscape_gap, ColumnOrder order) {
    ListCell c;
    const float n = static_cast<float>(rows);
    // Anchors run from the top down. With 6 rows filled down first, cell 4 has half = 3, so column
    // 1, row 1: x 0.5 to 1, y 1/3 to 2/3.
    c.portrait.anchor_min = {0.0f, 1.0f - static_cast<float>(i + 1) / n};
    c.portrait.anchor_max = {1.0f, 1.0f - static_cast<float>(i) / n};
    c.portrait.size_delta = {0.0f, -gap};
    const int half = rows / 2;
    const bool down = order == ColumnOrder::DownFirst;
    const float col = static_cast<float>(down ? i / half : i % 2);
    const float r = static_cast<float>(down ? i % half : i / 2);
    const float m = static_cast<float>(half);
    c.landscape.anchor_min = {col * 0.5f, 1.0f - (r + 1.0f) / m};
    c.landscape.anchor_max = {(col + 1.0f) * 0.5f, 1.0f - r / m};
    c.landscape.size_delta = -landscape_gap;
    return c;
}

RectLayout landscape_side(const RectLayout& bottom, bool full_height) {
    RectLayout l = bottom;
    // The block's distance from the bottom edge also becomes its side margin.
    const float margin = bottom.anchored_position.y;
    l.anchor_min = {kLandscapeSplit, 0.0f};
    l.anchor_max = {1.0f, full_height ? 1.0f : 0.0f};
    l.pivot = {0.5f, full_height ? 0.5f : 0.0f};
    l.size_delta = {-2.0f * margin, full_height ? -2.0f * margin : bottom.size_delta.y};
    l.anchored_position = {0.0f, full_height ? 0.0f : margin};
    return l;
}

void OrientedRect::start() { apply(); }

void OrientedRect::apply() {
    int want = is_landscape() ? 1 : 0;
    if (want == 1 && phone_wide && screen_shape() == ScreenShape::PhoneWide) want = 2;
    if (want == shown_) return;
    auto* r = game_object().get<RectTransform>();
    // Leaves shown_ unchanged, so a later update tries again once a RectTransform exists.
    if (!r) return;
    if (shown_ < 0) portrait_ = *r;
    // Assigns just the layout base; the component part stays untouched.
    static_cast<RectLayout&>(*r) = want == 2 ? *phone_wide : want == 1 ? landscape : portrait_;
    shown_ = want;
}

void OrientedViewport::start() { apply(); }

void OrientedViewport::apply() {
    const int want = is_landscape() ? 1 : 0;
    if (want == shown_) return;
    auto* c = game_object().get<eng::Camera>();
    if (!c) return;
    if (shown_ < 0) portrait_ = c->rect;
    c->rect = want ? landscape : portrait_;
    shown_ = want;
}

}  // namespace ui
