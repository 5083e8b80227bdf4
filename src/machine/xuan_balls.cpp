/*
 * Shows the drawn balls in a tray with one row per glass and one slot per pick. The rows are built
 * once from the plan at start; after that messages only set flags and the target glass, and update
 * does the scrolling and filling. A drawn ball fills its row once the scroll has arrived and the
 * delay has run out, while ks_to_txt only scrolls. Rows and slots are found by their index as
 * name.
 */
#include "machine/xuan_balls.hpp"

#include "core/stored_plan.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "appearance/ball_colors.hpp"
#include "appearance/ball_face.hpp"
#include "core/ball_numbers.hpp"
#include "core/plan_records.hpp"
#include "core/text_util.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/scene.hpp"
#include "engine/prefs/store.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/grid_layout.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "machine/ball_bloom.hpp"
#include "machine/camera_0.hpp"
#include "machine/messages.hpp"
#include "machine/draw_tape.hpp"

namespace plk {

// Cells shrink as picks grow: 3 picks give 5 * 3.6 + 50 = 68, 8 picks give 50. The free width is
// shared over p + 1 gaps, which also keeps p = 0 from dividing by zero, and each gap takes 70% of
// its share; the rest ends up at the row's sides.
tray_cell tray_cell_for(int p) {
    tray_cell c;
    c.cell = static_cast<float>(8 - p) * 3.6f + 50.0f;
    c.spacing = (kTrayRowWidth - c.cell * static_cast<float>(p)) / static_cast<float>(p + 1) * 0.7f;
    return c;
}

float tray_bottom_inset(int row) { return row == 0 ? 12.0f : 2.0f; }

void xuan_balls::awake() {
    on_message_int(msg::out_ball, [this](int g) { out_ball(g); });
    on_message_int(msg::ks_to_txt, [this](int g) { ks_to_txt(g); });
}

void xuan_balls::start() {
    to_txt = false;
    to_txt2 = false;
    time_out = false;
    ks_set_ball();
}

// Expects a tray without rows, as it only adds them.
void xuan_balls::ks_set_ball() {
    to_txt = false;
    time_out = false;
    const plan_view plan(draw_tape::draw_plan());
    ci_shu_max = plan.draw_glass_count();
    for (int i = 0; i < ci_shu_max; ++i) {
        auto& r = scene().instantiate(xuan_ball, &game_object());
        r.local_scale = glm::vec3(1.0f);
        const int picks = plan.picks(i);
        if (auto* rt = r.get<ui::RectTransform>())
            rt->anchored_position = {0.0f, -kTrayRowPitch * kTrayUnit * static_cast<float>(i)};
        if (auto* grid = r.get<ui::GridLayout>()) {
            const tray_cell c = tray_cell_for(picks);
            const float bottom = tray_bottom_inset(i);
            // There is one gap fewer than cells; the max keeps a row without picks from counting a
            // negative gap.
            const float used = c.cell * static_cast<float>(picks) + c.spacing * static_cast<float>(std::max(picks - 1, 0));
            grid->columns = std::max(picks, 1);
            grid->fit_height = false;
            grid->cell_size = glm::vec2(c.cell * kTrayUnit);
            grid->spacing = glm::vec2(c.spacing * kTrayUnit);
            // Cells in the middle of the row, over its bottom inset.
            grid->padding.left = (kTrayRowWidth - used) * 0.5f * kTrayUnit;
            grid->padding.bottom = bottom * kTrayUnit;
            grid->padding.top = (kTrayRowPitch - bottom - c.cell) * 0.5f * kTrayUnit;
        }
        // row() looks the row up by this name, so it must stay the plain glass index.
        r.name = std::to_string(i);
        set_ball(picks, r);
    }
    if (auto* rt = game_object().get<ui::RectTransform>())
        rt->size_delta.y = kTrayRowPitch * kTrayUnit * static_cast<float>(ci_shu_max);
}

void xuan_balls::set_ball(int i_int, eng::GameObject& i_balls) {
    for (int i = 0; i < i_int; ++i) {
        auto& b = scene().instantiate(ball, &i_balls);
        b.local_scale = glm::vec3(1.0f);
        b.name = std::to_string(i);
    }
}

// Only notes the glass and starts the delay; the row is filled later from update.
void xuan_balls::out_ball(int i_ci_shu) {
    to_txt = true;
    ci_shu_ti = i_ci_shu;
    start_routine(refresh_after_delay());
}

eng::Routine xuan_balls::refresh_after_delay() {
    co_await eng::wait_seconds(kTrayRefreshDelay);
    time_out = true;
}

void xuan_balls::ks_to_txt(int i_ci_shu) {
    to_txt2 = true;
    ci_shu_ti = i_ci_shu;
}

// Moves the tray a fixed share of the remaining way on each call. Such steps shrink but need not
// land exactly, so coming within kTrayScrollEnd counts as arrived. Row i sits i pitches down, so
// raising the tray by i pitches brings it to the top. Without a RectTransform it reports arrival,
// so callers don't wait forever.
bool xuan_balls::scroll_step() {
    auto* rt = game_object().get<ui::RectTransform>();
    if (!rt) return true;
    const glm::vec2 target{0.0f, static_cast<float>(ci_shu_ti) * kTrayRowPitch * kTrayUnit};
    rt->anchored_position += (target - rt->anchored_position) * kTrayScrollShare;
    return glm::distance(rt->anchored_position, target) <= kTrayScrollEnd * kTrayUnit;
}

void xuan_balls::update() {
    if (to_txt) {
        // scroll_step must stay first: behind time_out it would be skipped, and the tray would
        // stand still until the delay ended.
        if (scroll_step() && time_out) {
            fill_row(ci_shu_ti);
            to_txt = false;
            time_out = false;
        }
    }
    if (to_txt2 && scroll_step()) to_txt2 = false;
}

eng::GameObject* xuan_balls::row(int r) const { return game_object().find(std::to_string(r)); }

// Refills the whole row from the result text, glasses first and then the balls within one. A glass
// out of range or with no result yet leaves the row as it is.
void xuan_balls::fill_row(int r) {
    // A replay shows the colours its record was drawn with.
    const auto colors = split_colors_record(draw_tape::replaying() ? draw_tape::replay_colors()
                                                                   : read_colors_record(eng::rt().prefs()));
    const auto drawn = split(camera_0::jg_shu, glass_separator);
    if (r < 0 || static_cast<std::size_t>(r) >= drawn.size() || drawn[static_cast<std::size_t>(r)].empty()) return;
    auto* row_obj = row(r);
    if (!row_obj) return;
    const auto balls = split(drawn[static_cast<std::size_t>(r)], entry_separator);
    bool popped = false;
    for (std::size_t i = 0; i < balls.size(); ++i) {
        auto* slot = row_obj->find(std::to_string(i));
        auto* face = slot ? slot->get<ball_face>() : nullptr;
        if (!face) continue;
        const int n = parse_int(balls[i]);
        const std::string label = ball_label(n);
        // Slots that already show their ball keep their text, so when a third ball joins two shown
        // ones, only slot 2 changes and pops. If several change at once, just the first pops.
        if (face->text() != label) {
            face->show(label, {kDefaultBallColor, kDefaultLabelColor, kDefaultOutlineColor});
            face->label->font_size = kTrayLabelSize * kTrayUnit;
            if (!popped)
                if (auto* a = slot->get<eng::Animator>()) a->set_trigger(msg::pop);
            popped = true;
        }
        // Colours are looked up by the ball's index in the record, not by its slot. This runs for
        // unchanged slots too, after show() has put the defaults on new ones.
        const int index = huo_ball_shu(n);
        if (index >= 0 && static_cast<std::size_t>(index) < colors.size()) {
            face->paint(colors_of_entry(colors[static_cast<std::size_t>(index)]));
        } else {
            // No entry for this ball: white, keeping the default label colours.
            face->image->color = kDefaultBallColor;
        }
    }
}

}  // namespace plk
