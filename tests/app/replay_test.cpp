// Replaying past draws from the history detail: the same balls every time,
// whatever the user did during the draw and before it, and nothing recorded.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "appearance/ball_colors.hpp"
#include "appearance/qiu_jie_tu.hpp"
#include "core/player_names.hpp"
#include "core/text_util.hpp"
#include "engine/core/time.hpp"
#include "engine/gfx/read_pixels.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/prefs/store.hpp"
#include "engine/scene/mesh_renderer.hpp"
#include "engine/scene/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/show_when.hpp"
#include "engine/ui/text.hpp"
#include "machine/ball_bloom.hpp"
#include "machine/camera_0.hpp"
#include "machine/draw_tape.hpp"
#include "machine_helpers.hpp"
#include "platform/platform.hpp"
#include "settings/texts/texts.hpp"
#include "store_checks.hpp"

using namespace machine_tests;

namespace {

using plk::camera_0;
using plk::player_names;

const std::string kButtons = "/UI_S/li_shi/panel/li_shi_content/li_shi_list/all_list_obj/btn_root/";

// What the user does during one draw, counted in frames from the start of the
// first blow: taps on the glass and pauses (each resumed after `pause_for`).
struct Doings {
    std::vector<int> taps;
    std::vector<int> pauses;
    int pause_for = 20;
    // Leaving the app pauses the draw before the frame's time moves on, not at
    // its pointers as Pause does: frames at which it goes to the background and
    // comes back, then Resume.
    std::vector<int> backgrounds{};
    glm::vec3 tap_at{0.6f, 0.4f, -0.5f};  // a point in the glass, seen through the camera
};

glm::vec2 window_point_of(HeadlessApp& app, glm::vec3 world) {
    auto* cam = app.scene().find_any("/zhou_y/zhou_x/Main Camera");
    const glm::vec3 s = cam->get<eng::Camera>()->world_to_screen(world, app.rt().screen_size());
    return app.rt().to_platform_pixels(glm::vec2(s));
}

std::string history(HeadlessApp& app) { return app.rt().prefs().get_string(player_names::li_shi_date, ""); }
std::string newest_result(HeadlessApp& app) { return plk::split(plk::split(history(app), '!')[0], '?')[0]; }

// Runs the machine until the board shows, doing `d` as the frames come.
bool run_draw(HeadlessApp& app, const Doings& d) {
    if (!press_when_shown(app, "create_balls")) return false;
    if (!app.run_until_state("BLOOM", kDrawFrames)) return false;
    int f = 0;
    std::size_t tap = 0, pause = 0, away = 0;
    while (!board(app)) {
        if (f > kDrawFrames) return false;
        if (tap < d.taps.size() && f >= d.taps[tap]) {
            app.tap(window_point_of(app, d.tap_at));
            ++tap;
            f += 2;
            continue;
        }
        if (away < d.backgrounds.size() && f >= d.backgrounds[away]) {
            auto& in = app.rt().platform().inject();
            if (!in.app_event(plat::AppEventKind::WillBackground)) return false;
            app.frames(d.pause_for);
            if (!in.app_event(plat::AppEventKind::DidForeground)) return false;
            app.frames(3);
            if (!app.press("play_time")) return false;
            ++away;
            f += d.pause_for + 5;
            continue;
        }
        if (pause < d.pauses.size() && f >= d.pauses[pause]) {
            if (!app.press("pause_time")) return false;
            app.frames(d.pause_for);
            if (!app.press("play_time")) return false;
            ++pause;
            f += d.pause_for + 4;
            continue;
        }
        app.frames(1);
        ++f;
    }
    return true;
}

// Opens history record `list_index` and presses its replay button; true when
// the replay started.
bool press_replay(HeadlessApp& app, int list_index) {
    if (!app.run_until([&] { return app.press("kai_li_shi"); }, 60)) return false;
    app.frames(20);
    if (!app.press(kButtons + std::to_string(list_index))) return false;
    app.frames(2);
    if (!app.press("kai_replay")) return false;
    return app.run_until([] { return plk::draw_tape::replaying(); }, 5);
}

bool replay_button_on(HeadlessApp& app) {
    auto* b = app.scene().find_any("/UI_S/li_shi/panel/li_shi_content/li_shi_xi_jie/xi_jie_buttons/kai_replay");
    return b && b->active_in_hierarchy() && b->get<ui::Button>()->interactable;
}

// Replays record `list_index` through the history detail to its board; the
// replayed result, or "?" when it did not get there. Taps on the glass during
// the replay's blow must change nothing.
std::string replay_through_detail(HeadlessApp& app, int list_index, bool tap_meanwhile) {
    if (!press_replay(app, list_index)) return "?";
    bool mark_seen = false;
    bool tapped = false;
    const bool ok = app.run_until(
        [&] {
            for (auto* m : app.scene().find_all_named("replay_mark"))
                mark_seen = mark_seen || m->get<ui::ShowWhen>()->showing();
            if (tap_meanwhile && !tapped && camera_0::state_name(camera_0::zt_ti) == std::string("BLOOM")) {
                tapped = true;
                app.tap(window_point_of(app, {-0.8f, -0.3f, -0.6f}));
                app.press("pause_time");  // off during a replay
                app.frames(5);
                app.press("play_time");
            }
            return board(app) != nullptr;
        },
        kDrawFrames);
    if (!ok || !mark_seen) return "?";
    return camera_0::jg_shu;
}

struct ReplayCase {
    const char* name;
    Plan plan;
    Doings doings;
    int stopped_before = 0;   // draws stopped mid-blow before the recorded one
    int finished_before = 0;  // draws finished before it
};

// Linked glasses: "1" in the link list draws from what the glass before left;
// pops "0" keeps the drawn balls in the machine.
const ReplayCase kCases[] = {
    {"plain", {"1*10*2*2", "", "", ""}, {}},
    {"taps", {"1*10*2*3", "", "", ""}, {{5, 40, 90}, {}}},
    {"pauses", {"1*12*2*2", "", "", ""}, {{}, {3, 50}, 17}},
    {"taps_and_pauses_after_stopped_draws", {"1*10*1*3", "", "", ""}, {{20}, {30}, 9}, 2, 0},
    {"left_the_app", {"1*10*2*2", "", "", ""}, {{25}, {}, 11, {6, 40}}},
    {"after_a_finished_draw", {"1*8*2*2", "", "", ""}, {{8}, {}}, 0, 1},
    {"linked_glasses",
     {"1*10*2*2_1*10*2*1_1*6*1*1", ball_range(1, 10) + "__" + ball_range(1, 6), "0_1_0", "1*1*1"},
     {{10}, {12}}},
    {"keep_glasses", {"1*9*3*1_1*9*2*1", ball_range(1, 9) + "_" + ball_range(1, 9), "0_0", "0*0"}, {{6}, {}}},
    {"linked_and_kept", {"1*10*2*1_1*10*2*1", ball_range(1, 10) + "_", "0_1", "0*1"}, {{4, 30}, {15}}, 1, 1},
};

void PrintTo(const ReplayCase& c, std::ostream* os) { *os << c.name; }

class Replay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(Replay, GivesTheStoredResultEveryTimeAndRecordsNothing) {
    const ReplayCase& c = GetParam();
    AppConfig cfg = config_for(c.plan, 11);
    cfg.width = 270;
    cfg.height = 585;
    HeadlessApp app(cfg);
    ASSERT_TRUE(app.run_until_state("BIAN_JI", 600));
    for (int i = 0; i < c.stopped_before; ++i) {
        ASSERT_TRUE(press_when_shown(app, "create_balls"));
        ASSERT_TRUE(app.run_until_state("BLOOM", kDrawFrames));
        app.frames(7 + 13 * i);
        ASSERT_TRUE(app.press("stop_balls"));
        ASSERT_TRUE(app.run_until_state("BIAN_JI", kDrawFrames));
    }
    for (int i = 0; i < c.finished_before; ++i) {
        ASSERT_TRUE(draw_to_board(app));
        ASSERT_TRUE(close_board(app));
    }
    ASSERT_TRUE(run_draw(app, c.doings));
    const std::string drawn = camera_0::jg_shu;
    ASSERT_EQ(newest_result(app), drawn);
    ASSERT_TRUE(close_board(app));
    const std::string kept = history(app);
    // The plan changes after the draw: the replay draws from the one it kept.
    app.rt().prefs().set_string("date_-1", "1*20*1*1");
    app.rt().prefs().set_string("date_all_ball_-1", ball_range(1, 20));
    app.rt().prefs().delete_key("is_use_last_glass_ball_-1");
    app.rt().prefs().delete_key("date_shan_-1");

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(replay_through_detail(app, 0, round == 1), drawn);
        EXPECT_EQ(history(app), kept) << "a replay adds no record";
        ASSERT_TRUE(close_board(app));
        EXPECT_FALSE(plk::draw_tape::replaying());
    }
    EXPECT_EQ(store_checks::history_fault(app.rt().prefs()), "");
    EXPECT_EQ(camera_0::refused_zt_count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Replay, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Random plans, random taps and pauses, over many seeds: every record of a
// run replays to its result, the older ones too, in any order.
TEST(ReplayRandom, EveryRecordOfManySeedsReplaysToItsResult) {
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(static_cast<unsigned>(seed * 7919));
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        const int glasses = pick(1, 2);
        Plan p;
        for (int g = 0; g < glasses; ++g) {
            const int n = pick(4, 12);
            const int picks = pick(1, std::min(3, n));
            const bool linked = g > 0 && pick(0, 1) == 1;
            if (g) {
                p.glasses += "_";
                p.sets += "_";
                p.links += "_";
                p.pops += "*";
            }
            p.glasses += "1*" + std::to_string(n) + "*" + std::to_string(picks) + "*" + std::to_string(pick(1, 2));
            p.sets += linked ? "" : ball_range(1, n);
            p.links += linked ? "1" : "0";
            p.pops += pick(0, 1) ? "1" : "0";
        }
        AppConfig cfg = config_for(p, seed);
        cfg.width = 270;
        cfg.height = 585;
        HeadlessApp app(cfg);
        ASSERT_TRUE(app.run_until_state("BIAN_JI", 600));
        std::vector<std::string> drawn;  // oldest first
        for (int d = 0; d < 2; ++d) {
            Doings doings;
            for (int t = pick(0, 3); t > 0; --t) doings.taps.push_back(pick(0, 60));
            std::sort(doings.taps.begin(), doings.taps.end());
            if (pick(0, 1)) doings.pauses.push_back(pick(0, 60));
            doings.pause_for = pick(1, 30);
            ASSERT_TRUE(run_draw(app, doings)) << p.glasses;
            drawn.push_back(camera_0::jg_shu);
            ASSERT_TRUE(close_board(app));
        }
        // Newest first in the list: record 1 is the first draw.
        for (int k : {1, 0}) {
            EXPECT_EQ(replay_through_detail(app, k, false), drawn[static_cast<std::size_t>(1 - k)])
                << p.glasses << " | " << p.sets << " | " << p.links << " | " << p.pops;
            ASSERT_TRUE(close_board(app));
        }
        // The draw after the replays goes on as if they had not run.
        EXPECT_EQ(store_checks::history_fault(app.rt().prefs()), "");
    }
}

// A store kept before replays existed: its records have no replay entries.
// They lose nothing and offer no replay; a new draw's record does.
TEST(ReplayOldStore, RecordsWithoutTheListReplayNothingAndLoseNothing) {
    AppConfig cfg = config_for({"1*10*1*2", "", "", ""}, 5);
    cfg.width = 270;
    cfg.height = 585;
    const std::string old_history = "3?0!7?1!1?0";
    const std::string old_names = "a\vb\vc", old_times = "2024*1*1*1*1*1\v2024*1*2*1*1*1\v2024*1*3*1*1*1";
    cfg.prefs.push_back({std::string(player_names::li_shi_date), old_history});
    cfg.prefs.push_back({std::string(player_names::li_shi_name_date), old_names});
    cfg.prefs.push_back({std::string(player_names::li_shi_time_date), old_times});
    HeadlessApp app(cfg);
    ASSERT_TRUE(app.run_until_state("BIAN_JI", 600));
    auto& store = app.rt().prefs();

    ASSERT_TRUE(app.run_until([&] { return app.press("kai_li_shi"); }, 60));
    app.frames(20);
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(app.press(kButtons + std::to_string(k)));
        app.frames(2);
        EXPECT_FALSE(replay_button_on(app)) << "record " << k;
        app.press("kai_replay");  // dimmed: nothing happens
        app.frames(3);
        EXPECT_FALSE(plk::draw_tape::replaying());
        EXPECT_EQ(camera_0::state_name(camera_0::zt_ti), std::string("BIAN_JI"));
        ASSERT_TRUE(app.press("back_to_list"));
        app.frames(2);
    }
    ASSERT_TRUE(app.press("li_shi_close"));
    app.frames(30);
    EXPECT_EQ(history(app), old_history);

    ASSERT_TRUE(draw_to_board(app));
    const std::string drawn = camera_0::jg_shu;
    ASSERT_TRUE(close_board(app));
    EXPECT_EQ(history(app), drawn + "?0!" + old_history);
    EXPECT_TRUE(store.get_string(player_names::li_shi_name_date, "").ends_with("\v" + old_names));
    EXPECT_TRUE(store.get_string(player_names::li_shi_time_date, "").ends_with("\v" + old_times));
    const auto replays = plk::split(store.get_string(player_names::li_shi_replay_date, ""), '\v');
    ASSERT_EQ(replays.size(), 4u) << "the old records get empty entries";
    EXPECT_TRUE(plk::draw_tape_entry::decode(replays[0]).has_value());
    for (std::size_t k = 1; k < 4; ++k) EXPECT_EQ(replays[k], "");
    EXPECT_EQ(store_checks::history_fault(store), "");
    EXPECT_EQ(replay_through_detail(app, 0, false), drawn);
}

}  // namespace

namespace {

// A replay, finished or stopped part way, leaves the random stream where it
// was before it: later draws continue the run's own stream, and no two draws
// of the run start from the same place.
TEST(ReplayAfter, RandomStreamGoesOnFromWhereItWas) {
    const Plan p{"1*10*2*1_1*8*1*1", ball_range(1, 10) + "_" + ball_range(1, 8), "0_0", "1*1"};
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stopped" : "finished");
        AppConfig cfg = config_for(p, 21);
        cfg.width = 270;
        cfg.height = 585;
        HeadlessApp app(cfg);
        ASSERT_TRUE(app.run_until_state("BIAN_JI", 600));
        ASSERT_TRUE(run_draw(app, {{12}, {}}));
        const std::string first = camera_0::jg_shu;
        ASSERT_TRUE(close_board(app));
        const auto tape_of_first = plk::draw_tape::last();
        const eng::Random::State before = eng::random().state();
        if (!stop) {
            EXPECT_EQ(replay_through_detail(app, 0, false), first);
            ASSERT_TRUE(close_board(app));
        } else {
            ASSERT_TRUE(press_replay(app, 0));
            ASSERT_TRUE(app.run_until_state("BLOOM", kDrawFrames));
            app.frames(15);
            ASSERT_TRUE(app.press("stop_balls"));
            ASSERT_TRUE(app.run_until_state("BIAN_JI", kDrawFrames));
            EXPECT_FALSE(plk::draw_tape::replaying());
        }
        EXPECT_TRUE(eng::random().state() == before);
        EXPECT_EQ(plk::split(history(app), '!').size(), 1u) << "a replay records nothing";
        ASSERT_TRUE(run_draw(app, {{3}, {}}));
        EXPECT_EQ(plk::draw_tape::last().random.seed, before.seed);
        EXPECT_GT(plk::draw_tape::last().random.taken, tape_of_first.random.taken);
        EXPECT_GE(plk::draw_tape::last().random.taken, before.taken);
    }
}

}  // namespace

namespace {

bool mostly(const gfx::Image& img, bool (*is)(gfx::Rgba8)) {
    // The upper middle of a ball picture: its face, clear of the label.
    const int cx = img.width() / 2, cy = img.height() / 4, r = img.width() / 8;
    int n = 0, hit = 0;
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x) {
            if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) continue;
            ++n;
            hit += is(img.at(x, y)) ? 1 : 0;
        }
    return n > 0 && hit * 2 > n;
}

// Ball `n` inside the machine, if it is there.
eng::MeshRenderer* machine_ball(HeadlessApp& app, int n) {
    auto* container = eng::get(bloom(app).ball_all);
    std::vector<eng::GameObject*> stack{container};
    while (container && !stack.empty()) {
        auto* g = stack.back();
        stack.pop_back();
        for (auto& c : g->children()) stack.push_back(c.get());
        if (g != container && g->name == std::to_string(n))
            if (auto* ren = g->get<eng::MeshRenderer>()) return ren;
    }
    return nullptr;
}

// The balls in the machine wear the record's colours during a replay, its own
// again after it, whether it finishes or is stopped; only the balls whose
// colours differ are rendered for it.
TEST(ReplayColours, MachineBallsWearTheRecordsColoursOnlyDuringTheReplay) {
    const auto is_red = [](gfx::Rgba8 p) { return p.r > p.g + 50 && p.r > p.b + 50; };
    const auto is_green = [](gfx::Rgba8 p) { return p.g > p.r + 50 && p.g > p.b + 50; };
    const auto every_ball = [](std::string entry) {
        std::string record = plk::empty_colors_record();
        for (int n = 0; n <= 12; ++n) record = plk::with_ball_entry(record, n, entry);
        return record;
    };
    const std::string red = every_ball("FF0000FF\nFFFFFFFF\n000000FF");
    const std::string green = every_ball("00FF00FF\nFFFFFFFF\n000000FF");
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stopped" : "finished");
        // Two balls, two picks: ball 12 is drawn whatever the machine does, so
        // the record keeps its colours (a record keeps the drawn balls' colours).
        AppConfig cfg = config_for({"1*2*2*2", "11*12", "", ""}, 4);
        cfg.width = 270;
        cfg.height = 585;
        HeadlessApp app(cfg);
        ASSERT_TRUE(app.run_until_state("BIAN_JI", 600));
        auto& machine = bloom(app);
        // Colours set as the colour editor's save sets them.
        auto* renderer = app.scene().find_any("/jie_tu_rig/qiu_jie_tu")->get<plk::qiu_jie_tu>();
        const auto set_colours = [&](const std::string& record) {
            app.rt().prefs().set_string(plk::colors_record_key(), record);
            renderer->ks_jie_tu();
            return app.run_until([&] { return !renderer->rendering(); }, 240);
        };
        ASSERT_TRUE(set_colours(red));
        ASSERT_TRUE(draw_to_board(app));
        const std::string drawn = camera_0::jg_shu;
        const int k = numbers_of(drawn).front();
        ASSERT_TRUE(mostly(gfx::read_texture(*machine.qiu_tu_all[static_cast<std::size_t>(k)]), is_red));
        ASSERT_TRUE(close_board(app));

        ASSERT_TRUE(set_colours(green));
        ASSERT_TRUE(mostly(gfx::read_texture(*machine.qiu_tu_all[static_cast<std::size_t>(k)]), is_green));

        ASSERT_TRUE(app.run_until([&] { return app.press("kai_li_shi"); }, 60));
        app.frames(20);
        ASSERT_TRUE(app.press(kButtons + "0"));
        app.frames(2);
        ASSERT_TRUE(app.press("kai_replay"));
        ASSERT_TRUE(app.run_until([] { return plk::draw_tape::replaying(); }, 120));
        // The record keeps its drawn balls' colours (red) and the default for the rest:
        // balls 0 to 12 all differ from the current green, no other ball does.
        EXPECT_EQ(renderer->renders(), 13);
        ASSERT_TRUE(app.run_until_state("BLOOM", kDrawFrames));
        auto* ball = machine_ball(app, k);
        ASSERT_TRUE(ball && ball->texture);
        EXPECT_TRUE(mostly(gfx::read_texture(*ball->texture), is_red));
        if (stop) {
            ASSERT_TRUE(app.press("stop_balls"));
            ASSERT_TRUE(app.run_until_state("BIAN_JI", kDrawFrames));
        } else {
            ASSERT_TRUE(app.run_until([&] { return board(app) != nullptr; }, kDrawFrames));
            EXPECT_EQ(camera_0::jg_shu, drawn);
            ASSERT_TRUE(close_board(app));
        }
        EXPECT_FALSE(plk::draw_tape::replaying());
        EXPECT_TRUE(mostly(gfx::read_texture(*machine.qiu_tu_all[static_cast<std::size_t>(k)]), is_green));
        EXPECT_EQ(plk::read_colors_record(app.rt().prefs()), green);
        // The next draw's balls wear the current colours.
        ASSERT_TRUE(press_when_shown(app, "create_balls"));
        ASSERT_TRUE(app.run_until_state("BLOOM", kDrawFrames));
        ball = machine_ball(app, k);
        ASSERT_TRUE(ball && ball->texture);
        EXPECT_TRUE(mostly(gfx::read_texture(*ball->texture), is_green));
    }
}

// A tape replays only with the draw version it was made with; one without a
// mark was made by the first version. The record's button is dimmed for
// another version and tells why on a press. A replay whose balls differ from
// its record (the record edited) says so on its board.
TEST(ReplayVersion, OnlyTheSameDrawVersionReplays) {
    struct Case {
        const char* name;
        std::string (*mark)(const std::string& tape);
        bool replays;
    };
    const auto without = [](const std::string& t) { return t.substr(0, t.rfind(';')); };
    const Case cases[] = {
        {"same", [](const std::string& t) { return t; }, true},
        {"absent", [](const std::string& t) { return t.substr(0, t.rfind(';')); }, plk::kDrawVersion == 1},
        {"other", [](const std::string& t) { return t.substr(0, t.rfind(';')) + ";v" + std::to_string(plk::kDrawVersion + 1); },
         false},
    };
    AppConfig cfg = config_for({"1*10*2*2", "", "", ""}, 8);
    cfg.width = 270;
    cfg.height = 585;
    HeadlessApp app(cfg);
    ASSERT_TRUE(app.run_until_state("BIAN_JI", 600));
    ASSERT_TRUE(draw_to_board(app));
    const std::string drawn = camera_0::jg_shu;
    ASSERT_TRUE(close_board(app));
    auto& store = app.rt().prefs();
    const std::string tape = store.get_string(player_names::li_shi_replay_date, "");
    ASSERT_TRUE(tape.ends_with(";v" + std::to_string(plk::kDrawVersion))) << tape;
    ASSERT_NE(without(tape), tape);
    const ui::ColorBlock lit;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.set_string(std::string(player_names::li_shi_replay_date), c.mark(tape));
        ASSERT_TRUE(app.run_until([&] { return app.press("kai_li_shi"); }, 60));
        app.frames(20);
        ASSERT_TRUE(app.press(kButtons + "0"));
        app.frames(2);
        auto* btn = app.scene().find_any("/UI_S/li_shi/panel/li_shi_content/li_shi_xi_jie/xi_jie_buttons/kai_replay");
        ASSERT_TRUE(btn && btn->active_in_hierarchy());
        EXPECT_EQ(btn->get<ui::Button>()->colors.normal == lit.disabled, !c.replays);
        auto* why = app.scene().find_any("/UI_S/li_shi/panel/li_shi_content/li_shi_xi_jie/tiao_bg/replay_why");
        ASSERT_TRUE(why);
        EXPECT_FALSE(why->active_in_hierarchy());
        ASSERT_TRUE(app.press("kai_replay"));
        app.frames(3);
        if (!c.replays) {
            EXPECT_TRUE(why->active_in_hierarchy()) << "a press tells why";
            EXPECT_TRUE(app.press("/UI_S/li_shi/panel/li_shi_content/li_shi_xi_jie/tiao_bg/replay_why"));
            app.frames(2);
            EXPECT_FALSE(why->active_in_hierarchy()) << "a tap puts it away";
            EXPECT_FALSE(plk::draw_tape::replaying() || plk::draw_tape::replay_waiting());
            EXPECT_EQ(camera_0::state_name(camera_0::zt_ti), std::string("BIAN_JI"));
            ASSERT_TRUE(app.press("back_to_list"));
            app.frames(2);
            ASSERT_TRUE(app.press("li_shi_close"));
            app.frames(30);
            continue;
        }
        ASSERT_TRUE(app.run_until([&] { return board(app) != nullptr; }, kDrawFrames));
        EXPECT_EQ(camera_0::jg_shu, drawn);
        auto* title = app.scene().find_any("/UI_S_over(Clone)/over_balls/title");
        ASSERT_TRUE(title);
        EXPECT_EQ(title->get<ui::Text>()->text, plk::txt("result"));
        ASSERT_TRUE(close_board(app));
    }
    // The record's result edited: the replay draws the tape's balls, and says
    // they are not the record's.
    store.set_string(std::string(player_names::li_shi_replay_date), tape);
    const std::string history_kept = history(app);
    store.set_string(std::string(player_names::li_shi_date), "1*2?0");
    ASSERT_NE(drawn, "1*2");
    EXPECT_EQ(replay_through_detail(app, 0, false), drawn);
    auto* title = app.scene().find_any("/UI_S_over(Clone)/over_balls/title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->get<ui::Text>()->text, plk::txt("replay_differs"));
    EXPECT_EQ(history(app), "1*2?0") << "nothing recorded";
}

}  // namespace

namespace {

// A replay entry is stored text like any other. One that no real draw can make
// is no replay: the record's button is off and a press does nothing, the app
// goes on. What a damaged entry used to do: freeze in the stream's skip, loop
// for ever in the frame's fixed steps, or hold a paused machine with no Stop.
TEST(ReplayHostile, EntriesNoDrawCanMakeOfferNoReplay) {
    const std::string plan = ";;1*10*1*1|1*2*3|0|0;";
    const std::string entries[] = {
        "r1;5;18446744073709551615;0x0p+0;0" + plan + ";v3",
        "r1;5;100000000000;0x0p+0;0" + plan + ";v3",
        "r1;5;0;inf;0" + plan + ";v3",
        "r1;5;0;1e300;0" + plan + ";v3",
        "r1;5;0;0x0p+0;0" + plan + "5:s:1e30;v3",
        "r1;5;0;0x0p+0;0" + plan + "5:p:inf;v3",
        "r1;5;0;0x0p+0;0" + plan + "5:s:0;v3",
        "r1;5;0;0x0p+0;0" + plan + "5:s:nan;v3",
        "r1;5;0;0x0p+0;0" + plan + "5:s:-5;v3",
        std::string("r1;5;0;0x0p+0;0;nan:0:0:0:1:0:0:0:1:0:0:0;1*10*1*1|1*2*3|0|0;;v3"),
    };
    AppConfig cfg = config_for({"1*10*1*1", "", "", ""}, 3);
    cfg.width = 270;
    cfg.height = 585;
    cfg.prefs.push_back({std::string(player_names::li_shi_date), "2?0"});
    cfg.prefs.push_back({std::string(player_names::li_shi_time_date), "2024*1*1*1*1*1"});
    HeadlessApp app(cfg);
    ASSERT_TRUE(app.run_until_state("BIAN_JI", 600));
    auto& store = app.rt().prefs();
    for (const std::string& e : entries) {
        SCOPED_TRACE(e);
        store.set_string(std::string(player_names::li_shi_replay_date), e);
        ASSERT_TRUE(app.run_until([&] { return app.press("kai_li_shi"); }, 60));
        app.frames(20);
        ASSERT_TRUE(app.press(kButtons + "0"));
        app.frames(2);
        EXPECT_FALSE(replay_button_on(app));
        app.press("kai_replay");
        app.frames(3);
        EXPECT_FALSE(plk::draw_tape::replaying() || plk::draw_tape::replay_waiting());
        EXPECT_FALSE(plk::draw_tape::replay(*plk::draw_tape_entry::decode(e))) << "refused however it comes";
        ASSERT_TRUE(app.press("back_to_list"));
        app.frames(2);
        ASSERT_TRUE(app.press("li_shi_close"));
        app.frames(30);
        EXPECT_EQ(camera_0::state_name(camera_0::zt_ti), std::string("BIAN_JI"));
    }
    // The app still draws.
    ASSERT_TRUE(draw_to_board(app));
    ASSERT_TRUE(close_board(app));
}

// A pause replays only where a draw can pause: while the draw controls show.
// One a tape places in the machine's growing (a real draw records none there)
// would hold it for the day the entry says, with no control on screen.
TEST(ReplayHostile, PauseWhereNoDrawCanPauseIsNotPlayed) {
    AppConfig cfg = config_for({"1*10*1*1", "", "", ""}, 3);
    cfg.width = 270;
    cfg.height = 585;
    cfg.prefs.push_back({std::string(player_names::li_shi_date), "2?0"});
    cfg.prefs.push_back({std::string(player_names::li_shi_time_date), "2024*1*1*1*1*1"});
    cfg.prefs.push_back({std::string(player_names::li_shi_replay_date),
                         "r1;5;0;0x0p+0;0;;1*10*1*1|1*2*3*4*5*6*7*8*9*10|0|0;5:s:0,5184000:s:0x1p+0;v3"});
    HeadlessApp app(cfg);
    ASSERT_TRUE(app.run_until_state("BIAN_JI", 600));
    ASSERT_TRUE(press_replay(app, 0));
    EXPECT_TRUE(app.run_until([&] { return board(app) != nullptr; }, kDrawFrames));
    EXPECT_EQ(eng::time().time_scale, 1.0f);
}

}  // namespace

namespace {

// The frame loop holds a time scale and step phase no input should set to what
// it can run: a few fixed steps a frame, never steps without end.
TEST(ReplayHostile, FrameLoopRunsAFewStepsWhateverTheScaleOrPhase) {
    AppConfig cfg = config_for({"1*10*1*1", "", "", ""}, 3);
    cfg.width = 270;
    cfg.height = 585;
    HeadlessApp app(cfg);
    ASSERT_TRUE(app.run_until_state("BIAN_JI", 600));
    for (const float scale : {1e30f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), -5.0f}) {
        SCOPED_TRACE(scale);
        eng::time().time_scale = scale;
        app.rt().set_fixed_accumulator(scale);
        const long steps = eng::time().fixed_steps;
        app.frames(3);
        EXPECT_LE(eng::time().fixed_steps - steps, 3 * 8);
        EXPECT_TRUE(std::isfinite(eng::time().time));
        EXPECT_TRUE(std::isfinite(app.rt().fixed_accumulator()));
    }
    eng::time().time_scale = 1.0f;
    ASSERT_TRUE(draw_to_board(app));
}

}  // namespace
