#include "editor/plan_panel.hpp"

#include "core/plan_records.hpp"
#include "core/stored_plan.hpp"
#include "core/player_names.hpp"
#include "core/text_util.hpp"
#include "editor/bian_ji_ui.hpp"
#include "editor/xuan_add_ball.hpp"
#include "engine/core/scene.hpp"
#include "engine/prefs/store.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/orientation.hpp"
#include "engine/ui/text.hpp"
#include "machine/ball_bloom.hpp"
#include "settings/texts/texts.hpp"

namespace plk {

void plan_summary_stand_in::on_enable() {
    if (!text) return;
    // One read of the plan for every line: the summary shows what the draw will
    // do (its balls, picks and seconds), whatever the stored text holds.
    // A plan has at most seven glasses; of a longer stored list a draw draws the first seven.
    const plan_view plan = read_stored_plan(eng::rt().prefs());
    const Language lang = current_language();
    std::string out;
    const int n = plan.draw_glass_count();
    for (int g = 0; g < n; ++g) {
        if (!out.empty()) out += "\n";
        out += txt_n("glass_n", plan.glass_number(g), lang) + "   <color=#8A90A8>" +
               txt_n("balls_n", plan.ball_count(plan.chain_head(g)), lang) + " · " + txt_n("picks_n", plan.picks(g), lang) +
               " · " + txt_n("seconds_n", shown_seconds(plan.record(g).blow_time), lang) + "</color>";
    }
    text->text = out;
}

eng::GameObject& build_plan_panel(eng::Scene& s, eng::GameObject& canvas, ball_bloom& machine) {
    using namespace ui;
    const RectLayout block = RectLayout::bottom_strip(620.0f, 40.0f, 40.0f);
    auto& ed = node(s, "bian_ji_ui", &canvas, block);
    ed.add<OrientedRect>().landscape = landscape_side(block, true);
    card(ed, style::kCard);
    auto& t = label(s, "title", &ed, RectLayout::top_strip(100.0f, 24.0f, 40.0f), txt("draw_plan"), 52.0f, style::kInk, TextAnchor::MiddleLeft);
    t.bold = true;
    auto& summary = label(s, "plan_txt", &ed, RectLayout::fill({50.0f, 200.0f, 50.0f, 130.0f}), "", 42.0f, style::kInk, TextAnchor::UpperLeft);
    summary.best_fit = true;
    ed.add<plan_summary_stand_in>().text = &summary;
    ed.add<bian_ji_ui>();
    auto* m = &machine;
    button(s, "create_balls", &ed, RectLayout::bottom_strip(150.0f, 40.0f, 50.0f), txt("start"), ButtonLook{style::kPrimary, style::kWhite, 60.0f},
           [m] { m->create_balls(); });
    return ed;
}

void add_ball_set_button(eng::Scene& s, eng::GameObject& card, xuan_add_ball& editor) {
    using namespace ui;
    RectLayout at;
    at.set_fixed({1.0f, 1.0f}, {220.0f, 88.0f}, {-40.0f, -30.0f});
    auto* ed = &editor;
    button(s, "sz_add_ball_btn", &card, at, txt("ball_set"), secondary_look(), [ed] { ed->open(0); });
    auto* summary = card.get<plan_summary_stand_in>();
    editor.on_saved.add_listener([summary](int) {
        if (summary) summary->on_enable();
    });
}

}  // namespace plk
