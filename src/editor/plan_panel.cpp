#include "editor/plan_panel.hpp"

#include "core/plan_records.hpp"
#include "core/player_names.hpp"
#include "core/text_util.hpp"
#include "editor/bian_ji_ui.hpp"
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
    auto& prefs = eng::rt().prefs();
    std::string glasses = prefs.get_string(glass_list_key, fallback_glass_list);
    std::string links = prefs.get_string(player_names::mr_is_use_last_glass_ball_name, "0");
    std::string sets = prefs.get_string(player_names::mr_all_ball_date_name, "");
    std::string out;
    int n = glass_count(glasses);
    auto set_list = split(sets, '_');
    for (int g = 0; g < n; ++g) {
        auto rec = glass_record_at(glasses, g);
        int head = chain_head(links, g);
        int balls = static_cast<std::size_t>(head) < set_list.size() ? ball_count(set_list[static_cast<std::size_t>(head)]) : 0;
        if (!out.empty()) out += "\n";
        out += txt_n("glass_n", glass_number(links, g)) + "   <color=#8A90A8>" + txt_n("balls_n", balls) + " · " +
               txt_n("picks_n", rec.picks) + " · " + txt_n("seconds_n", static_cast<int>(rec.blow_time)) + "</color>";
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

}  // namespace plk
