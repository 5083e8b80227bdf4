// The draw overlay through a whole draw of the worked three-glass plan: the
// tray shows the drawn result row by row in the stored colours, pops each new
// ball once, scrolls to the current glass; the glass panel counts glasses as
// users do and drains its time bar; the board wears the ball pictures.
#include <map>
#include <set>
#include <utility>

#include "appearance/ball_colors.hpp"
#include "appearance/ball_face.hpp"
#include "core/ball_numbers.hpp"
#include "engine/anim/animator.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/mesh_renderer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "machine/ball_over_set.hpp"
#include "machine/xuan_balls.hpp"
#include "machine/xuan_balls_date.hpp"
#include "machine_helpers.hpp"

using namespace machine_tests;

namespace {

const Plan kWorked{"1*10*2*10_1*10*1*5_1*10*3*8", "-3*-2*-1*1*2*3*4*5*6*7*8*9*10__0*1*2*3*4*5*6*7*8*9", "0_1_0",
                   "0*0*1"};

// Entries for a..z, A..Z and the numbers 0..4 only: balls 5..99 have no entry.
std::string short_record() {
    std::vector<std::string> e(52 + 5);
    e[static_cast<std::size_t>(plk::huo_ball_shu(2))] = "FF0000FF\nFFFFFFFF\n000000FF";
    e[static_cast<std::size_t>(plk::huo_ball_shu(1))] = "00FF00FF\n29304DFF\nFFB838FF";
    e[static_cast<std::size_t>(plk::huo_ball_shu(0))] = "3366FFFF";
    e[static_cast<std::size_t>(plk::huo_ball_shu(-2))] = "FFFF00FF\n000000FF\nFFFFFFFF";
    return plk::join(e, "\f");
}

eng::GameObject* overlay(HeadlessApp& app) { return eng::get(bloom(app).ball_txt_obj_ti); }

plk::xuan_balls* tray(HeadlessApp& app) {
    auto* o = overlay(app);
    auto* c = o ? o->find("xuan_balls/Viewport/Content") : nullptr;
    return c ? c->get<plk::xuan_balls>() : nullptr;
}

plk::ball_colors expected_colors(const std::vector<std::string>& record, int n) {
    const int i = plk::huo_ball_shu(n);
    if (i >= 0 && static_cast<std::size_t>(i) < record.size()) return plk::colors_of_entry(record[static_cast<std::size_t>(i)]);
    return {};  // white with the grey label and black outline
}

struct PanelSeen {
    std::string number;
    bool outline = false;
    std::string summary;
    float lowest_fill = 1.0f;
};

TEST(DrawOverlay, TrayShowsTheDrawnResultInTheStoredColours) {
    auto config = config_for(kWorked, 4);
    config.prefs.push_back({"save_date_colors_-1", short_record()});
    HeadlessApp app(config);
    const auto record = plk::split_colors_record(short_record());

    // Every (row, slot) that enters its pop, in order, and the panel per glass.
    std::vector<std::pair<int, int>> pops;
    std::map<std::pair<int, int>, std::string> slot_state;
    std::map<int, PanelSeen> panel;
    std::string rows_checked;
    bool tray_end_checked = false;
    FrameWatch watch(app, [&] {
        auto* t = tray(app);
        if (!t) return;
        for (int r = 0; r < t->ci_shu_max; ++r) {
            auto* row = t->row(r);
            if (!row) continue;
            for (auto& slot : row->children()) {
                auto* a = slot->get<eng::Animator>();
                auto key = std::make_pair(r, plk::parse_int(slot->name));
                if (a && a->state() == "pop" && slot_state[key] != "pop") pops.push_back(key);
                if (a) slot_state[key] = a->state();
            }
        }
        auto* nr = overlay(app)->find("date_txt/nei_rong");
        auto* content = nr && nr->active_in_hierarchy() ? nr->get<plk::xuan_balls_nei_rong>() : nullptr;
        if (content && app.state() == "BLOOM") {
            auto& seen = panel[content->ci_shu];
            seen.number = content->ci_shu_txt->text;
            seen.outline = content->ci_shu_txt->outline;
            seen.summary = content->fan_wei_txt->text;
            seen.lowest_fill = std::min(seen.lowest_fill, content->time_left->fill_amount);
            EXPECT_GE(content->time_left->fill_amount, 0.0f);
            EXPECT_LE(content->time_left->fill_amount, 1.0f);
        }
        // Once the draw is over, before the overlay goes: the tray equals the result.
        if (app.state() == "OVER" && !tray_end_checked && !t->to_txt) {
            tray_end_checked = true;
            auto drawn = plk::split(plk::camera_0::jg_shu, '_');
            ASSERT_EQ(static_cast<int>(drawn.size()), t->ci_shu_max);
            for (int r = 0; r < t->ci_shu_max; ++r) {
                auto balls = numbers_of(drawn[static_cast<std::size_t>(r)]);
                auto* row = t->row(r);
                ASSERT_NE(row, nullptr);
                std::string shown;
                for (std::size_t i = 0; i < balls.size(); ++i) {
                    auto* f = row->find(std::to_string(i))->get<plk::ball_face>();
                    shown += (i ? " " : "") + f->text();
                    EXPECT_EQ(f->painted(), expected_colors(record, balls[i])) << "row " << r << " slot " << i;
                }
                std::string want;
                for (std::size_t i = 0; i < balls.size(); ++i) want += (i ? " " : "") + plk::ball_label(balls[i]);
                EXPECT_EQ(shown, want) << "row " << r;
                rows_checked += (r ? "_" : "") + shown;
            }
            // Scrolled to the last glass's row.
            auto* rt = t->game_object().get<ui::RectTransform>();
            EXPECT_NEAR(rt->anchored_position.y, 2 * plk::kTrayRowPitch * plk::kTrayUnit, plk::kTrayScrollEnd * plk::kTrayUnit);
            EXPECT_FLOAT_EQ(rt->size_delta.y, 3 * plk::kTrayRowPitch * plk::kTrayUnit);
        }
    });
    ASSERT_TRUE(draw_to_board(app));
    ASSERT_TRUE(tray_end_checked);
    SCOPED_TRACE("drawn " + plk::camera_0::jg_shu + ", tray " + rows_checked);

    // One pop per drawn ball, at its own place, in drawing order.
    std::vector<std::pair<int, int>> want_pops;
    auto drawn = plk::split(plk::camera_0::jg_shu, '_');
    for (int r = 0; r < 3; ++r)
        for (std::size_t i = 0; i < numbers_of(drawn[static_cast<std::size_t>(r)]).size(); ++i)
            want_pops.push_back({r, static_cast<int>(i)});
    EXPECT_EQ(pops, want_pops);

    // The seed draws a ball with no colours in the third glass (3 and 4 are empty
    // entries, 5..99 lie past the record's end): white, grey label.
    bool saw_unset = false;
    for (int n : numbers_of(drawn[2])) saw_unset |= n >= 3;
    EXPECT_TRUE(saw_unset);

    // Glass numbers as users count them: the linked second glass repeats 1 without the outline.
    const std::string sep = plk::xuan_balls_nei_rong::kSeparator;
    ASSERT_EQ(panel.size(), 3u);
    EXPECT_EQ(panel[0].number, "1");
    EXPECT_TRUE(panel[0].outline);
    EXPECT_EQ(panel[1].number, "1");
    EXPECT_FALSE(panel[1].outline);
    EXPECT_EQ(panel[2].number, "2");
    EXPECT_TRUE(panel[2].outline);
    EXPECT_EQ(panel[0].summary, "1-10" + sep + "a-c");
    EXPECT_EQ(panel[1].summary, plk::ball_set_summary(plk::ball_bloom::use_last_glass_balls, sep));
    EXPECT_EQ(panel[2].summary, "0-9");
    for (auto& [g, seen] : panel) EXPECT_LT(seen.lowest_fill, 0.2f) << "glass " << g;

    // The board: one place per drawn ball, each wearing its ball's picture.
    auto* b = board(app);
    ASSERT_NE(b, nullptr);
    app.frames(2);
    std::vector<plk::ball_over_set*> places;
    b->get_all_in_children(places);
    std::size_t total = 0;
    for (auto& d : drawn) total += numbers_of(d).size();
    ASSERT_EQ(places.size(), total);
    auto& machine = bloom(app);
    // Drawn by the board's camera alone: the machine's cameras sit elsewhere in
    // landscape and would show stray copies.
    auto mask_of = [&](const char* path) { return app.scene().find_any(path)->get<eng::Camera>()->culling_mask; };
    const auto over_mask = mask_of("/zhou_y/zhou_x/over_Camera");
    const auto main_mask = mask_of("/zhou_y/zhou_x/Main Camera");
    const auto ui_mask = mask_of("/zhou_y/zhou_x/Main Camera/UI_world_Camera");
    for (auto* p : places) {
        const auto bit = 1u << eng::get(p->ball)->layer;
        EXPECT_TRUE(over_mask & bit);
        EXPECT_FALSE(main_mask & bit);
        EXPECT_FALSE(ui_mask & bit);
        const int n = numbers_of(drawn[static_cast<std::size_t>(p->ci_shu)])[static_cast<std::size_t>(p->xuan_shu)];
        EXPECT_EQ(p->ball_number, n);
        auto* ren = eng::get(p->ball)->get<eng::MeshRenderer>();
        auto want = n >= 0 ? machine.qiu_tu_all[static_cast<std::size_t>(n)] : machine.zi_mu_tu_all[static_cast<std::size_t>(-n - 1)];
        EXPECT_EQ(ren->texture, want) << "glass " << p->ci_shu << " place " << p->xuan_shu;
    }
}

}  // namespace
