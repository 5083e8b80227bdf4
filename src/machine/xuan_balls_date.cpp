/*
 * Keeps the glass panel in step with the draw. A message hands over the glass index, which is
 * stored in the content component. That component's fill() writes the texts from the draw plan and
 * the shared ball_bloom values when it is enabled, and its update() drains the bar each frame. The
 * index therefore has to be in place before the content is enabled again.
 */
#include "machine/xuan_balls_date.hpp"

#include "core/stored_plan.hpp"

#include <algorithm>

#include "core/ball_numbers.hpp"
#include "core/plan_records.hpp"
#include "core/player_names.hpp"
#include "core/text_util.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/prefs/store.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "machine/ball_bloom.hpp"
#include "machine/camera_0.hpp"
#include "machine/messages.hpp"
#include "settings/texts/texts.hpp"
#include "machine/draw_tape.hpp"

namespace plk {

// Empty pieces left by the split are skipped, so parse_int sees just pieces that hold text.
std::string xuan_balls_nei_rong::sz_add_ball_text(const std::vector<std::string>& i_txt) {
    std::vector<int> balls;
    for (auto& t : i_txt)
        if (!t.empty()) balls.push_back(parse_int(t));
    return ball_set_summary(balls, kSeparator);
}

void xuan_balls_nei_rong::on_enable() { fill(); }

void xuan_balls_nei_rong::fill() {
    // A negative index or one past the last set gives an empty set here, and so takes the
    // linked-glass path below.
    const auto sets = split(draw_tape::draw_plan().ball_sets, glass_separator);
    const std::string own = ci_shu >= 0 && static_cast<std::size_t>(ci_shu) < sets.size()
                                ? sets[static_cast<std::size_t>(ci_shu)]
                                : std::string();
    // A linked glass keeps no set of its own: it draws from what its chain left.
    const std::string& set = own.empty() ? ball_bloom::use_last_glass_balls : own;
    if (fan_wei_txt) fan_wei_txt->text = sz_add_ball_text(split(set, entry_separator));
    if (time_left) time_left->fill_amount = 1.0f;
    if (xinxi_txt) {
        // As the draw uses them, not as stored.
        const plan_view plan(draw_tape::draw_plan());
        xinxi_txt->text = txt_n("picks_of_n", plan.picks(ci_shu)) + "  ·  " +
                          txt_n("seconds_n", shown_seconds(plan.record(ci_shu).blow_time));
    }
    if (ci_shu_txt) {
        // The count is zero-based, so 2 is shown as "3". The outline must be decided before the
        // text is replaced, because it compares with the number still on display: "2" followed by
        // "2" loses the outline, "2" followed by "3" gets it.
        const std::string g = std::to_string(ball_bloom::use_last_glass_ke_shu + 1);
        // The outline marks a chain head; a linked glass repeats its head's number without it.
        ci_shu_txt->outline = ci_shu == 0 || ci_shu_txt->text != g;
        ci_shu_txt->text = g;
    }
}

void xuan_balls_nei_rong::update() {
    if (camera_0::zt_ti != zhuangtai::BLOOM || !time_left) return;
    // With 3 s left of 12 the bar stands at 0.25. A zero time_set gives an empty bar instead of a
    // division by zero.
    time_left->fill_amount = ball_bloom::time_set > 0.0f ? std::max(0.0f, ball_bloom::time / ball_bloom::time_set) : 0.0f;
}

void xuan_balls_date::awake() {
    on_message_int(msg::set_date_txt, [this](int g) { set_date_txt(g); });
}

void xuan_balls_date::set_date_txt(int i_ci_shu) {
    // The first glass stores its index without triggering the animation.
    if (i_ci_shu != 0)
        if (auto* p = game_object().parent())
            if (auto* a = p->get<eng::Animator>()) a->set_trigger(msg::pop_date);
    if (nr_cs) nr_cs->ci_shu = i_ci_shu;
}

}  // namespace plk
