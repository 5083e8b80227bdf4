// Stored plans that no editor writes: huge lists, huge sets, wild numbers. Each
// must reach the editor at once, and where it can be drawn the draw must end
// within a frame budget, with what the labels show matching what the draw does
// and the stored text left as it was.
#include <regex>

#include "editor/bian_ji_ui.hpp"
#include "engine/prefs/store.hpp"
#include "engine/ui/text.hpp"
#include "machine_helpers.hpp"

using namespace machine_tests;

namespace {

std::string repeated(const std::string& item, int n, const char* sep) {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? sep : "") + item;
    return out;
}

// 10,000 glasses, every one after the first linked to it.
Plan ten_thousand_glasses() {
    return {repeated("1*10*1*1", 10000, "_"), "1*2*3*4*5*6*7*8*9*10" + std::string(9999, '_'),
            "0_" + repeated("1", 9999, "_"), "0"};
}

// One set of 2,000 entries: ball 5 a thousand times, then -60..139 five times over.
Plan two_thousand_balls() {
    std::string set = repeated("5", 1000, "*");
    for (int k = 0; k < 5; ++k) set += "*" + ball_range(-60, 139);
    return {"1*10*2*1", set, "", ""};
}

struct HostileCase {
    const char* name;
    Plan plan;
    int glasses;               // as stored; a draw draws the first seven at most
    bool draws;                // false: reaching the editor and starting is enough
    int budget;                // frames for the whole draw
    int picks;                 // of glass 0, as drawn
    float blow;                // of glass 0, as drawn
    std::size_t first_balls;   // balls glass 0 is filled with
    const char* result;        // the shape of jg_shu at the end
    const char* ball_summary;  // what the editor shows of glass 0's set
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

std::string text_of(eng::GameObject* g) {
    auto* t = g ? g->get<ui::Text>() : nullptr;
    return t ? t->text : std::string("<no text>");
}

class MachineHostilePlan : public ::testing::TestWithParam<HostileCase> {};

TEST_P(MachineHostilePlan, ReachesTheEditorAndDrawsInRange) {
    const HostileCase& c = GetParam();
    AppConfig config = config_for(c.plan, 5);
    config.prefs.push_back({"yu_yan", "EN"});  // the labels in English, as the loading scene would store
    HeadlessApp app(config);
    ASSERT_TRUE(app.run_until([&] { return app.state() == "BIAN_JI"; }, 120)) << app.state();

    const int drawn_glasses = std::min(c.glasses, 7);
    // The editor shows what the draw will do (its picks, seconds and balls),
    // never the stored absurdity, and at most seven tabs of a list of thousands.
    auto* ed = app.scene().find_any("/UI_S/bian_ji_ui")->get<plk::bian_ji_ui>();
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(ed->shown_picks(), c.picks);
    EXPECT_EQ(ed->shown_seconds(), static_cast<int>(c.blow));
    EXPECT_EQ(text_of(app.scene().find_any("/UI_S/bian_ji_ui/ball_row/all_add_ball_txt")), c.ball_summary);
    int tabs = 0;
    for (int i = 0; i < 7; ++i) {
        auto* t = app.scene().find_any("/UI_S/bian_ji_ui/ke_s/ke_" + std::to_string(i));
        tabs += t && t->active_in_hierarchy() ? 1 : 0;
    }
    EXPECT_EQ(tabs, std::min(c.glasses, 7));

    std::string label;
    std::size_t filled = 0;
    std::string prev;
    FrameWatch watch(app, [&] {
        const std::string s = app.state();
        if (s == "BLOOM" && prev == "CREATE" && bloom(app).ci_shu == 0) {
            filled = balls(app).size();
            auto named = app.scene().find_all_named("xinxi_txt");
            label = named.empty() ? "<no label>" : text_of(named.front());
        }
        prev = s;
    });
    ASSERT_TRUE(press_when_shown(app, "create_balls"));
    EXPECT_EQ(plk::camera_0::jg_shu, std::string(static_cast<std::size_t>(drawn_glasses - 1), '_'));
    if (!c.draws) {
        ASSERT_TRUE(app.run_until([&] { return app.state() != "BIAN_JI"; }, 120)) << app.state();
        EXPECT_EQ(bloom(app).ci_shu_max, drawn_glasses);
        return;
    }

    ASSERT_TRUE(app.run_until([&] { return board(app) != nullptr; }, c.budget)) << "stuck in " << app.state();
    EXPECT_EQ(bloom(app).ci_shu_max, drawn_glasses);
    EXPECT_EQ(bloom(app).xuan_ci_shu_max, c.picks);
    EXPECT_EQ(plk::ball_bloom::time_set, c.blow);
    EXPECT_EQ(filled, c.first_balls);
    EXPECT_TRUE(std::regex_match(plk::camera_0::jg_shu, std::regex(c.result))) << plk::camera_0::jg_shu;
    // The label during the draw: the glass's picks and seconds as drawn.
    EXPECT_EQ(label, "Picks: " + std::to_string(c.picks) + "  ·  " + std::to_string(static_cast<int>(c.blow)) + " s");

    // Reading clamps; it never rewrites what is stored.
    auto& prefs = app.rt().prefs();
    const std::vector<std::pair<const char*, std::string>> stored = {
        {"date_-1", c.plan.glasses},
        {"date_all_ball_-1", c.plan.sets},
        {"is_use_last_glass_ball_-1", c.plan.links},
        {"date_shan_-1", c.plan.pops},
    };
    for (const auto& [key, value] : stored) {
        if (value.empty()) continue;
        EXPECT_EQ(prefs.get_string(key), value) << key;
    }
}

constexpr int kShortDraw = 60 * 40;
const char* const kOnePick = R"(-?\d+)";

INSTANTIATE_TEST_SUITE_P(
    Stored, MachineHostilePlan,
    ::testing::Values(
        HostileCase{"TenThousandGlasses", ten_thousand_glasses(), 10000, false, 0, 1, 1.0f, 10, "",
                    "1-10"},
        // Empty records are ranges 0..0: the set list the machine builds holds ball 0 for each.
        HostileCase{"MegabyteOfSeparators", {std::string(1000000, '_'), "", "", ""}, 1000001, false, 0, 1, 1.0f, 1,
                    "", "0"},
        // Each ball once: 152 balls, of which two are drawn and leave.
        HostileCase{"TwoThousandBallsInOneSet", two_thousand_balls(), 1, true, kShortDraw, 2, 1.0f, 152,
                    R"(-?\d+\*-?\d+)", "0-99, a-z, A-Z"},
        HostileCase{"BlowOfAThousandMillionSeconds", {"1*10*1*1e9", "1*2*3", "", ""}, 1, true, 60 * 115, 1, 99.0f,
                    3, kOnePick, "1-3"},
        HostileCase{"BlowOfInfinity", {"1*10*1*Infinity", "1*2*3", "", ""}, 1, true, kShortDraw, 1, 1.0f, 3,
                    kOnePick, "1-3"},
        HostileCase{"BlowOfNaN", {"1*10*1*NaN", "1*2*3", "", ""}, 1, true, kShortDraw, 1, 1.0f, 3, kOnePick,
                    "1-3"},
        HostileCase{"NegativeBlow", {"1*10*1*-5", "1*2*3", "", ""}, 1, true, kShortDraw, 1, 1.0f, 3, kOnePick,
                    "1-3"},
        // Balls stay: eight picks, repeats allowed, and the draw ends.
        HostileCase{"LargestPicksWhileBallsStay", {"1*10*2147483647*1", "1*2*3", "", "1"}, 1, true, 60 * 90, 8,
                    1.0f, 3, R"([123](\*[123]){7})", "1-3"},
        // "007" is ball 7: once drawn in the head it is gone from the linked glass,
        // which is left with nothing to draw.
        HostileCase{"PaddedNumberInALinkedChain", {"1*10*1*1_1*10*1*1", "007_", "0_1", "0*0"}, 2, true,
                    kShortDraw, 1, 1.0f, 1, "7_", "7"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
