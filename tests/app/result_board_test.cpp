// The result board and its names panel after real draws, driven by pressing
// their controls: rows by the board arithmetic wearing the drawn pictures, the
// sort switch (pictures and balls text), the names panel's tabs, marker, sort
// switch and literal names, and closing back to a second draw.
#include <string>
#include <vector>

#include "appearance/ball_colors.hpp"
#include "appearance/ball_names.hpp"
#include "core/ball_numbers.hpp"
#include "engine/gfx/texture.hpp"
#include "engine/prefs/store.hpp"
#include "engine/scene/mesh_renderer.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_context.hpp"
#include "machine/ball_over_set.hpp"
#include "machine_helpers.hpp"
#include "results/copy_jg_txt.hpp"
#include "results/huo_date_txt.hpp"
#include "results/over_ball_name.hpp"
#include "results/result_board.hpp"
#include "settings/language.hpp"

using namespace machine_tests;

namespace {

// Each glass draws every ball of its set, so the sorted board is known whatever
// the order drawn: 3 7 12 a A; 0 5 a Z; a kept ball drawn twice.
const Plan kSortPlan{"1*10*5*1_1*10*4*1_1*10*2*1", "-27*-1*3*7*12_-52*-1*0*5_8", "0_0_0", "0*0*1"};

std::string names_with(std::initializer_list<std::pair<int, const char*>> entries) {
    std::string r = plk::empty_names_record();
    for (auto [ball, name] : entries) r = plk::with_ball_name(r, ball, name);
    return r;
}

std::string colors_with(std::initializer_list<std::pair<int, const char*>> entries) {
    std::string r = plk::empty_colors_record();
    for (auto [ball, e] : entries) r = plk::with_ball_entry(r, ball, e);
    return r;
}

eng::GameObject& content(HeadlessApp& app) {
    auto* c = app.scene().find_any("/UI_S_over(Clone)/over_balls/Content");
    if (!c) throw std::runtime_error("no board rows");
    return *c;
}

// The ball whose machine picture this is ("?" for none).
std::string picture_label(HeadlessApp& app, const std::shared_ptr<gfx::Texture>& tex) {
    auto& m = bloom(app);
    for (std::size_t n = 0; n < m.qiu_tu_all.size(); ++n)
        if (tex && m.qiu_tu_all[n] == tex) return plk::ball_label(static_cast<int>(n));
    for (std::size_t n = 0; n < m.zi_mu_tu_all.size(); ++n)
        if (tex && m.zi_mu_tu_all[n] == tex) return plk::ball_label(-static_cast<int>(n) - 1);
    return "?";
}

// What each board row shows, read from the pictures its balls wear.
std::string board_shows(HeadlessApp& app) {
    std::string out;
    auto& rows = content(app);
    for (int j = 0;; ++j) {
        auto* row = rows.find(std::to_string(j));
        if (!row) break;
        if (j) out += "_";
        for (int i = 0;; ++i) {
            auto* sphere = row->find(std::to_string(i) + "/Sphere");
            if (!sphere) break;
            auto* ren = sphere->get<eng::MeshRenderer>();
            if (i) out += " ";
            out += ren ? picture_label(app, ren->texture) : "?";
        }
    }
    return out;
}

std::string labels(const std::string& entry) {
    std::string out;
    for (int n : numbers_of(entry)) out += (out.empty() ? "" : " ") + plk::ball_label(n);
    return out;
}

std::string drawn_labels() {
    std::string out;
    auto glasses = plk::split(plk::camera_0::jg_shu, '_');
    for (std::size_t j = 0; j < glasses.size(); ++j) out += (j ? "_" : "") + labels(glasses[j]);
    return out;
}

plk::over_ball_name& names_panel(HeadlessApp& app) {
    auto* p = app.scene().find_any("/over_ball_name");
    if (!p || !p->get<plk::over_ball_name>()) throw std::runtime_error("no names panel");
    return *p->get<plk::over_ball_name>();
}

struct NameRow {
    std::string object;  // the row's name: its ball number
    std::string label;   // on the ball
    std::string name;    // beside it
    plk::ball_colors colors;
};

std::vector<NameRow> shown_rows(HeadlessApp& app) {
    std::vector<NameRow> out;
    auto* rows = app.scene().find_any("/over_ball_name/name_bg/names_p");
    for (auto& r : rows->children()) {
        if (!r->active_self()) continue;
        NameRow row;
        row.object = r->name;
        auto* label = r->find("ball_bg/ball/Text")->get<ui::Text>();
        row.label = label->text;
        row.name = r->find("txt_bg/Text")->get<ui::Text>()->text;
        row.colors = {r->find("ball_bg/ball")->get<ui::Image>()->color, label->color, label->outline_color};
        out.push_back(row);
    }
    return out;
}

std::string row_labels(HeadlessApp& app) {
    std::string out;
    for (auto& r : shown_rows(app)) out += (out.empty() ? "" : " ") + r.label;
    return out;
}

float canvas_x(eng::GameObject& g) { return ui::element_of(g, ui::context().screen)->canvas_center().x; }

constexpr const char* kRed = "FF0000FFFFFFFFFF000000FF";

}  // namespace

TEST(ResultBoard, SortSwitchReordersPicturesAndBallsTextAndNamesPanelShowsNamesLiterally) {
    AppConfig c = config_for(kSortPlan, 11);
    c.prefs.push_back({"save_date_names_-1", names_with({{12, "<color=red>x"}, {-27, "<size=90>"}, {7, "Alpha"}})});
    c.prefs.push_back({"save_date_colors_-1", colors_with({{7, "FF0000FF\nFFFFFFFF\n000000FF"}})});
    HeadlessApp app(c);
    ASSERT_TRUE(draw_to_board(app));
    app.frames(2);
    const std::string drawn = plk::camera_0::jg_shu;
    SCOPED_TRACE("drawn " + drawn);
    ASSERT_EQ(plk::split(drawn, '_').size(), 3u);

    // Draw order first, then sorted with repeats kept, then the draw order again.
    EXPECT_EQ(board_shows(app), drawn_labels());
    EXPECT_EQ(plk::copy_jg_txt::ball_jg_txt, plk::copy_jg_txt::huo_jg_txt(drawn));
    ASSERT_TRUE(app.press("pai_xv_tog"));
    app.frames(1);
    EXPECT_EQ(board_shows(app), "3 7 12 a A_0 5 a Z_8 8");
    EXPECT_EQ(plk::copy_jg_txt::ball_jg_txt, "3 - 7 - 12 - a - A\n\n0 - 5 - a - Z\n\n8 - 8");
    ASSERT_TRUE(app.press("pai_xv_tog"));
    app.frames(1);
    EXPECT_EQ(board_shows(app), drawn_labels());
    EXPECT_EQ(plk::copy_jg_txt::ball_jg_txt, plk::copy_jg_txt::huo_jg_txt(drawn));

    // The names panel hides the board and shows tabs for the three glasses only.
    ASSERT_TRUE(app.press("kai_name_bg"));
    app.frames(2);
    EXPECT_EQ(app.scene().find("/UI_S_over(Clone)"), nullptr) << "the board is hidden";
    auto& panel = names_panel(app);
    ASSERT_TRUE(panel.game_object().active_self());
    for (int t = 0; t < 7; ++t)
        EXPECT_EQ(eng::get(panel.name_ball_all[static_cast<std::size_t>(t)])->active_self(), t < 3) << "tab " << t;
    auto& marker = *eng::get(panel.name_ke_zhi);
    EXPECT_NEAR(canvas_x(marker), canvas_x(*eng::get(panel.name_ball_all[0])), 0.5f);

    // Glass 1 in draw order, names as typed, colours from the record.
    const auto first = numbers_of(plk::split(drawn, '_')[0]);
    auto rows = shown_rows(app);
    ASSERT_EQ(rows.size(), first.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int n = first[i];
        EXPECT_EQ(rows[i].object, std::to_string(n));
        EXPECT_EQ(rows[i].label, plk::ball_label(n));
        const std::string want = n == 12 ? "<color=red>x" : n == -27 ? "<size=90>" : n == 7 ? "Alpha" : plk::ball_label(n);
        EXPECT_EQ(rows[i].name, want) << n;
        EXPECT_EQ(rows[i].colors, n == 7 ? plk::colors_of_entry("FF0000FF\nFFFFFFFF\n000000FF") : plk::ball_colors{}) << n;
    }
    EXPECT_EQ(plk::copy_jg_txt::ball_names_txt,
              plk::copy_jg_txt::huo_names_txt(plk::split(drawn, '_')[0], plk::split_names_record(app.rt().prefs().get_string("save_date_names_-1"))));

    // Markup-looking names are drawn as typed: the whole text, at the row's size.
    app.rt().capture_screen();
    auto* rows_p = app.scene().find_any("/over_ball_name/name_bg/names_p");
    for (const char* ball : {"12", "-27"}) {
        auto* t = rows_p->find(std::string(ball) + "/txt_bg/Text")->get<ui::Text>();
        ASSERT_NE(t->last_raster(), nullptr);
        EXPECT_FALSE(t->rich_text);
        EXPECT_GT(t->last_raster()->width, t->last_raster()->size_px * 3) << ball << ": every character drawn";
        EXPECT_EQ(t->last_raster()->line_count, 1);
    }

    // Sorted in the panel; then glass 2 (the sort stays on), and glass 3 keeps its repeat.
    ASSERT_TRUE(app.press("pai_xv_tog"));
    app.frames(1);
    EXPECT_EQ(row_labels(app), "3 7 12 a A");
    EXPECT_EQ(plk::copy_jg_txt::ball_names_txt, "3 : 3\n\n7 : Alpha\n\n12 : <color=red>x\n\na : a\n\nA : <size=90>");
    ASSERT_TRUE(app.press("name_ball_1"));
    app.frames(1);
    EXPECT_EQ(panel.name_ke_shu, 1);
    EXPECT_EQ(row_labels(app), "0 5 a Z");
    EXPECT_NEAR(canvas_x(marker), canvas_x(*eng::get(panel.name_ball_all[1])), 0.5f);
    EXPECT_EQ(plk::copy_jg_txt::ball_names_txt, "0 : 0\n\n5 : 5\n\na : a\n\nZ : Z");
    // The chosen tab again changes nothing.
    plk::copy_jg_txt::ball_names_txt = "untouched";
    const float marker_x = canvas_x(marker);
    ASSERT_TRUE(app.press("name_ball_1"));
    app.frames(1);
    EXPECT_EQ(plk::copy_jg_txt::ball_names_txt, "untouched");
    EXPECT_FLOAT_EQ(canvas_x(marker), marker_x);
    ASSERT_TRUE(app.press("name_ball_2"));
    app.frames(1);
    EXPECT_EQ(row_labels(app), "8 8");
    EXPECT_EQ(plk::copy_jg_txt::ball_names_txt, "8 : 8\n\n8 : 8");

    // Back to the board, which kept its own (unsorted) order.
    ASSERT_TRUE(app.press("guan_name_bg"));
    app.frames(1);
    EXPECT_FALSE(panel.game_object().active_self());
    ASSERT_NE(app.scene().find("/UI_S_over(Clone)"), nullptr);
    EXPECT_EQ(board_shows(app), drawn_labels());
}

TEST(ResultBoard, WorkedPlanRowsFollowTheBoardArithmeticAndCloseLeadsToASecondDraw) {
    const Plan worked{"1*10*2*10_1*10*1*5_1*10*3*8", "-3*-2*-1*1*2*3*4*5*6*7*8*9*10__0*1*2*3*4*5*6*7*8*9", "0_1_0",
                      "0*0*1"};
    AppConfig c = config_for(worked, 4);
    // A names record from before the letters were all there: opening the panel pads it.
    std::string short_names(99, '\f');
    c.prefs.push_back({"save_date_names_-1", short_names});
    c.prefs.push_back({"yu_yan", "JA"});
    c.lang = "ja_JP";
    HeadlessApp app(c);
    for (int draw = 0; draw < 2; ++draw) {
        SCOPED_TRACE("draw " + std::to_string(draw));
        ASSERT_TRUE(draw_to_board(app));
        app.frames(2);
        const std::string drawn = plk::camera_0::jg_shu;
        SCOPED_TRACE("drawn " + drawn);
        EXPECT_EQ(board_shows(app), drawn_labels()) << "every place wears its ball's picture";
        auto& rows = content(app);
        auto* over = rows.get<plk::over_balls>();
        const auto glasses = plk::split(drawn, '_');
        const float r = static_cast<float>(glasses.size());
        const float kuan = over->ball_kuan, gao = over->ball_gao, gap = over->jian_ge;
        EXPECT_EQ(over->ci_shu_max, 3);
        EXPECT_FLOAT_EQ(rows.get<ui::RectTransform>()->size_delta.y, gao * r + 2 * gap);
        for (std::size_t i = 0; i < glasses.size(); ++i) {
            auto* row = rows.find(std::to_string(i));
            ASSERT_NE(row, nullptr);
            const float k = static_cast<float>(numbers_of(glasses[i]).size());
            const float fi = static_cast<float>(i);
            auto* rt = row->get<ui::RectTransform>();
            EXPECT_FLOAT_EQ(rt->size_delta.x, kuan * k);
            EXPECT_FLOAT_EQ(rt->anchored_position.y, gao * r / 2 - gao * fi - gao / 2 - gap * fi / r);
            for (int j = 0; j < static_cast<int>(k); ++j)
                EXPECT_FLOAT_EQ(row->find(std::to_string(j))->get<ui::RectTransform>()->anchored_position.x,
                                kuan * j + kuan / 2 - kuan / 2 * k);
        }
        // The date of the record just written, in the stored language.
        const std::string stamp = plk::split(app.rt().prefs().get_string("jie_guo_time_li_shi"), '\v')[0];
        const std::string date = plk::huo_date_txt::huo_txt(stamp, plk::Language::JA);
        EXPECT_NE(date.find("年"), std::string::npos);
        EXPECT_EQ(app.scene().find_any("/UI_S_over(Clone)/over_balls/date_txt")->get<ui::Text>()->text, date);
        EXPECT_EQ(plk::copy_jg_txt::date_txt, date);
        EXPECT_EQ(plk::split(app.rt().prefs().get_string("jie_guo_li_shi"), '!')[0], drawn + "?0");
        // Each board starts in draw order.
        EXPECT_FALSE(app.scene().find_all_named("pai_xv_tog").at(0)->get<ui::Toggle>()->is_on());

        ASSERT_TRUE(app.press("kai_name_bg"));
        app.frames(2);
        EXPECT_EQ(plk::split_names_record(app.rt().prefs().get_string("save_date_names_-1")).size(), 152u);
        ASSERT_TRUE(app.press("guan_name_bg"));
        app.frames(1);
        if (draw == 0) {
            ASSERT_TRUE(app.press("pai_xv_tog"));  // left sorted: the next board starts unsorted
        }
        ASSERT_TRUE(close_board(app));
        app.frames(2);
        EXPECT_EQ(board(app), nullptr);
        EXPECT_EQ(app.scene().find_any("/over_ball_name"), nullptr) << "the names panel goes with its board";
    }
    EXPECT_EQ(plk::split(app.rt().prefs().get_string("jie_guo_li_shi"), '!').size(), 2u);
}

// A linked glass with nothing left to draw has an empty entry: its row holds no
// ball (not a ball 0), says so, and its paragraph stays in the balls text.
TEST(ResultBoard, EmptyGlassShowsNoBall) {
    // The overdrawn chain comes after a first glass of its own: the editor lowers an
    // overdrawn first glass's picks when it is shown.
    AppConfig c = config_for(Plan{"1*10*1*1_1*10*2*1_1*10*1*1", "5_1*2_", "0_0_1", "0*0*0"}, 3);
    HeadlessApp app(c);
    ASSERT_TRUE(draw_to_board(app));
    app.frames(2);
    ASSERT_EQ(plk::split(plk::camera_0::jg_shu, '_').at(2), "");
    auto* row = content(app).find("2");
    ASSERT_NE(row, nullptr);
    std::vector<plk::ball_over_set*> places;
    row->get_all_in_children(places, true);
    EXPECT_TRUE(places.empty());
    EXPECT_TRUE(row->find("none")->active_self());
    EXPECT_FALSE(content(app).find("1/none")->active_self());
    ASSERT_TRUE(app.press("pai_xv_tog"));
    app.frames(1);
    EXPECT_EQ(board_shows(app), "5_1 2_");
    EXPECT_EQ(plk::copy_jg_txt::ball_jg_txt, "5\n\n1 - 2\n\n");
    ASSERT_TRUE(app.press("kai_name_bg"));
    app.frames(2);
    ASSERT_TRUE(app.press("name_ball_2"));
    app.frames(1);
    EXPECT_TRUE(shown_rows(app).empty());
    EXPECT_EQ(plk::copy_jg_txt::ball_names_txt, "");
}

// One numbering everywhere a glass is shown: by its chain's head on the board's
// rows, the record's rows and what is read out; the names panels' tabs, which
// must be told apart, add a linked glass's place in its chain. A record is
// numbered by the plan it was drawn with, kept in its replay entry.
TEST(ResultBoard, GlassesAreNumberedByTheirChainsOnBoardRecordAndTabs) {
    const Plan worked{"1*10*2*10_1*10*1*5_1*10*3*8", "-3*-2*-1*1*2*3*4*5*6*7*8*9*10__0*1*2*3*4*5*6*7*8*9", "0_1_0",
                      "0*0*1"};
    AppConfig c = config_for(worked, 4);
    c.width = 540;
    c.height = 1170;
    HeadlessApp app(c);
    auto shown_texts = [&](const char* name, const char* child) {
        std::vector<std::string> out;
        for (auto* g : app.scene().find_all_named(name))
            if (g->active_in_hierarchy())
                if (auto* t = g->find(child); t && t->get<ui::Text>()) out.push_back(t->get<ui::Text>()->text);
        return out;
    };
    auto tabs = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < 3; ++i) {
            const auto t = shown_texts(("name_ball_" + std::to_string(i)).c_str(), "label");
            out.push_back(t.size() == 1 ? t[0] : "?");
        }
        return out;
    };
    const std::vector<std::string> rows{"1", "1", "2"}, tab_labels{"1", "1\u00b72", "2"};
    ASSERT_TRUE(draw_to_board(app));
    app.frames(2);
    EXPECT_EQ(shown_texts("glass_txt", "Text"), rows) << "the board's rows";
    ASSERT_TRUE(press_when_shown(app, "kai_name_bg"));
    app.frames(3);
    EXPECT_EQ(tabs(), tab_labels) << "the board's names";
    ASSERT_TRUE(press_when_shown(app, "guan_name_bg"));
    ASSERT_TRUE(close_board(app));
    // The plan changes meanwhile: the record keeps the numbers it was drawn with.
    app.rt().prefs().set_string("is_use_last_glass_ball_-1", "0_0_0");
    ASSERT_TRUE(press_when_shown(app, "kai_li_shi"));
    app.frames(30);
    ASSERT_TRUE(press_when_shown(app, "/UI_S/li_shi/panel/li_shi_content/li_shi_list/all_list_obj/btn_root/0"));
    app.frames(30);
    EXPECT_EQ(shown_texts("glass_txt", "Text"), rows) << "the record's rows";
    ASSERT_TRUE(press_when_shown(app, "kai_name_bg"));
    app.frames(3);
    EXPECT_EQ(tabs(), tab_labels) << "the record's names";
}
