// The app as a phone's system treats it: sent to the background mid-draw (a
// call, the home button) or, on a desktop, its window losing focus; warned that
// memory is short; killed while away.
#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "engine/gfx/font_cache.hpp"
#include "engine/runtime/render_system.hpp"
#include "engine/gfx/text_rasterizer.hpp"
#include "engine/ui/text.hpp"
#include "machine_helpers.hpp"
#include "platform/platform.hpp"

using namespace machine_tests;
using plat::AppEventKind;

namespace {

// The two controls take turns: Pause shows while a draw runs, Resume while it is held. The tests
// read the pause from this pair as well as from the time scale.
constexpr const char* kPause = "/UI_S/p_s_obj/pause_time";
constexpr const char* kPlay = "/UI_S/p_s_obj/play_time";

// Two glasses with real blowing, so the machine is busy (and loud) when it goes.
const Plan kPlan{"1*30*2*2_1*10*1*1", "", "", ""};

// A control that does not exist counts as not shown, and so does one whose parent is inactive.
bool shown(HeadlessApp& app, const char* path) {
    auto* g = app.scene().find_any(path);
    return g && g->active_in_hierarchy();
}

// A running count of sounds begun, so two equal readings mean that nothing started to play between
// them.
std::uint64_t sounds(HeadlessApp& app) { return app.rt().platform().audio().sounds_started(); }

// One way of leaving the app and coming back, each a list of events in the order the system sends
// them.
struct Away {
    const char* name;
    std::vector<AppEventKind> leave;
    std::vector<AppEventKind> back;
    bool stops_drawing;  // the system's background: phones allow no GL there
    // Found by GoogleTest when it prints the parameter, so a failure shows the case's name instead
    // of raw bytes.
    friend void PrintTo(const Away& a, std::ostream* os) { *os << a.name; }
};

class LifecycleAway : public ::testing::TestWithParam<Away> {};

// Only injects. The caller runs the frames that let the app act on the events, so a whole list
// arrives with no frame in between.
void send(HeadlessApp& app, const std::vector<AppEventKind>& kinds) {
    for (auto k : kinds) ASSERT_TRUE(app.rt().platform().inject().app_event(k));
}

TEST_P(LifecycleAway, PausesARunningDrawWhichWaitsForResumeAndEndsAsIfNeverLeft) {
    const std::uint64_t seed = 5;
    // Result of the same plan and seed without interruption. It is copied out because the second
    // draw writes to the same jg_shu, and the block ends the first app before the second one
    // starts.
    std::string uninterrupted;
    {
        HeadlessApp app(config_for(kPlan, seed));
        ASSERT_TRUE(draw_to_board(app)) << "stuck in " << app.state();
        uninterrupted = plk::camera_0::jg_shu;
    }

    AppConfig drawn_each_frame = config_for(kPlan, seed);
    // One rendering for each frame, so that the count of frames drawn can be compared with the
    // count of frames run.
    drawn_each_frame.render_every = 1;
    HeadlessApp app(drawn_each_frame);
    ASSERT_TRUE(app.press("create_balls"));
    ASSERT_TRUE(app.run_until_state("BLOOM", 60 * 10));
    app.frames(40);  // balls flying and hitting
    // Without sounds before leaving, the silence checked later would prove nothing.
    ASSERT_GT(sounds(app), 0u) << "the draw makes sounds before it is sent away";
    ASSERT_TRUE(shown(app, kPause));

    send(app, GetParam().leave);
    app.frames(1);
    EXPECT_TRUE(app.rt().in_background());
    EXPECT_EQ(eng::time().time_scale, 0.0f) << "paused as the pause control pauses";
    EXPECT_TRUE(shown(app, kPlay));
    EXPECT_FALSE(shown(app, kPause));
    // Baselines taken after the frame that handled the leaving, so whatever that frame still did
    // is not counted against the time away.
    const std::string state = app.state();
    const std::uint64_t before = sounds(app);
    const long drawn = app.rt().renderer().frames_drawn();
    app.frames(120);
    EXPECT_EQ(sounds(app), before) << "silent while away";
    EXPECT_EQ(app.state(), state);
    if (GetParam().stops_drawing)
        EXPECT_EQ(app.rt().renderer().frames_drawn(), drawn) << "no GL in the background";
    else
        EXPECT_EQ(app.rt().renderer().frames_drawn(), drawn + 120) << "a window without focus still shows";

    send(app, GetParam().back);
    // Where drawing had stopped, the count still stands at drawn here. More than 80 new pictures
    // out of 90 frames lets at most nine pass before drawing resumes.
    app.frames(90);
    EXPECT_FALSE(app.rt().in_background());
    EXPECT_EQ(eng::time().time_scale, 0.0f) << "coming back leaves the draw paused";
    EXPECT_TRUE(shown(app, kPlay)) << "with Resume showing";
    EXPECT_EQ(app.state(), state);
    EXPECT_EQ(sounds(app), before);
    EXPECT_GT(app.rt().renderer().frames_drawn(), drawn + 80) << "drawing again";

    ASSERT_TRUE(app.press("play_time"));
    EXPECT_EQ(eng::time().time_scale, 1.0f);
    ASSERT_TRUE(app.run_until([&] { return board(app) != nullptr; }, kDrawFrames)) << "stuck in " << app.state();
    EXPECT_GT(sounds(app), before) << "sounds play again once the user resumes";
    EXPECT_EQ(plk::camera_0::jg_shu, uninterrupted) << "the interruption changes nothing drawn";
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lifecycle, LifecycleAway,
    ::testing::Values(Away{"phone", {AppEventKind::WillBackground, AppEventKind::DidBackground},
                           {AppEventKind::WillForeground, AppEventKind::DidForeground}, true},
                      Away{"desktop_focus", {AppEventKind::FocusLost}, {AppEventKind::FocusGained}, false},
                      // A phone's background also takes the focus away, and gives it back first.
                      Away{"phone_with_focus",
                           {AppEventKind::FocusLost, AppEventKind::WillBackground, AppEventKind::DidBackground},
                           {AppEventKind::FocusGained, AppEventKind::WillForeground, AppEventKind::DidForeground},
                           true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Lifecycle, OutsideADrawNothingIsPressedAndHeadlessIgnoresTheSystemsFocus) {
    HeadlessApp app(config_for(kPlan));
    app.frames(5);
    // In the editor there is no pause control to press: time runs on.
    ASSERT_TRUE(app.rt().platform().inject().app_event(AppEventKind::WillBackground));
    // The first event of the pair is enough to count as being in the background, and below the
    // last one alone is enough to return.
    app.frames(2);
    EXPECT_TRUE(app.rt().in_background());
    EXPECT_EQ(eng::time().time_scale, 1.0f);
    ASSERT_TRUE(app.rt().platform().inject().app_event(AppEventKind::DidForeground));
    app.frames(2);
    EXPECT_FALSE(app.rt().in_background());

    // A focus loss that is the system's own (no injection mark) means nothing
    // to a headless run, which has no focus to lose.
    ASSERT_TRUE(app.press("create_balls"));
    // A draw is running now, so a focus loss that was wrongly obeyed would show as a stopped time
    // scale and a hidden Pause.
    ASSERT_TRUE(app.run_until_state("BLOOM", 60 * 10));
    // Pushed straight into SDL's queue instead of through inject(), so it carries no injection
    // mark. The window ID makes it an event of the app's own window, and SDL_PushEvent returns 1
    // only if the event was really queued.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    e.window.windowID = SDL_GetWindowID(app.rt().platform().window().sdl_window());
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    app.frames(3);
    EXPECT_FALSE(app.rt().in_background());
    EXPECT_EQ(eng::time().time_scale, 1.0f);
    EXPECT_TRUE(shown(app, kPause));
}

TEST(Lifecycle, FocusPauseTurnedOffLeavesTheDrawRunningButNotTheSystemsBackground) {
    AppConfig c = config_for(kPlan);
    c.focus_loss_backgrounds = false;  // --no-focus-pause
    HeadlessApp app(c);
    ASSERT_TRUE(app.press("create_balls"));
    ASSERT_TRUE(app.run_until_state("BLOOM", 60 * 10));
    // The setting covers focus alone: this event changes nothing, while the background event sent
    // to the same draw afterwards still pauses it.
    ASSERT_TRUE(app.rt().platform().inject().app_event(AppEventKind::FocusLost));
    app.frames(3);
    EXPECT_FALSE(app.rt().in_background());
    EXPECT_EQ(eng::time().time_scale, 1.0f);
    ASSERT_TRUE(app.rt().platform().inject().app_event(AppEventKind::WillBackground));
    app.frames(1);
    EXPECT_TRUE(app.rt().in_background());
    EXPECT_EQ(eng::time().time_scale, 0.0f);
}

// Walks the whole object tree with an explicit stack and collects texts on inactive objects too,
// since nothing here tests for activity. The pointers are borrowed from the scene, and their order
// is not the tree's order.
std::vector<ui::Text*> all_texts(eng::Scene& s) {
    std::vector<ui::Text*> out;
    std::vector<eng::GameObject*> stack;
    for (auto& r : s.roots()) stack.push_back(r.get());
    while (!stack.empty()) {
        auto* g = stack.back();
        stack.pop_back();
        for (auto& c : g->components())
            if (auto* t = dynamic_cast<ui::Text*>(c.get())) out.push_back(t);
        for (auto& k : g->children()) stack.push_back(k.get());
    }
    return out;
}

TEST(Lifecycle, LowMemoryDropsTextTexturesAndFontsWhichComeBackTheSame) {
    AppConfig c = config_for(kPlan);
    c.width = 540;
    c.height = 1170;
    HeadlessApp app(c);
    app.frames(5);
    const gfx::Image before = app.rt().capture_screen();
    auto texts = all_texts(app.scene());
    // Makes sure there are textures to lose; otherwise the check after the warning would pass with
    // nothing released.
    const auto textured = std::count_if(texts.begin(), texts.end(), [](ui::Text* t) { return t->has_texture(); });
    ASSERT_GE(textured, 3) << "the editor shows texts";
    ASSERT_GT(app.rt().text().fonts().open_font_count(), 0u);

    ASSERT_TRUE(app.rt().platform().inject().app_event(AppEventKind::LowMemory));
    app.frames(1);
    EXPECT_EQ(app.rt().memory_releases(), 1);
    // Must come before the second capture, because drawing the texts makes their textures and
    // opens their fonts again.
    for (auto* t : all_texts(app.scene())) EXPECT_FALSE(t->has_texture()) << t->text;
    EXPECT_EQ(app.rt().text().fonts().open_font_count(), 0u);
    EXPECT_FALSE(app.rt().in_background()) << "a warning is not a trip to the background";

    const gfx::Image after = app.rt().capture_screen();
    // The sizes are settled first because the loop below reads both pictures at the same
    // coordinates.
    ASSERT_EQ(after.width(), before.width());
    ASSERT_EQ(after.height(), before.height());
    long differ = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) differ += !(after.at(x, y) == before.at(x, y));
    EXPECT_EQ(differ, 0) << "the texts were made again, as they were";
}

// Killed while away: the system ends a backgrounded app without a word. What
// the user changed before is on disk already, since every change is written
// through.
TEST(Lifecycle, KilledInTheBackgroundLosesNothing) {
    std::random_device rd;
    // A random name keeps this run's store apart from that of a test running at the same time.
    auto dir = std::filesystem::temp_directory_path() / ("plinkora-bg-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    const auto prefs = dir / "prefs.sqlite3";
    const auto marker = dir / "away.png";
    {
        // The stream closes at the end of this block, so the script is complete on disk before the
        // child reads it. Its last wait is far longer than the test, which keeps the app alive
        // until it is killed.
        std::ofstream f(dir / "script.txt");
        // A draw finished (its history written), the camera locked, then away
        // for good: the screenshot says the background has been reached.
        f << "press create_balls\nwait_state OVER 120\npress close_over\nwait_state BIAN_JI 20\n"
             "press sz_tog_date\nwait_frames 2\napp background\nwait_frames 2\nscreenshot "
          << marker.string() << "\nwait_frames 100000000\n";
    }
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Named strings, so the pointers passed to execl stay valid until the call replaces the
        // process.
        const std::string prefs_arg = prefs.string(), script = (dir / "script.txt").string();
        std::freopen("/dev/null", "w", stdout);
        execl(PLINKORA_BINARY, PLINKORA_BINARY, "--headless", "--render-every", "0", "--seed", "3", "--prefs",
              prefs_arg.c_str(), "--set", "date_-1=1*10*1*1", "--script", script.c_str(),
              static_cast<char*>(nullptr));
        // Reached only if the program could not be started. _exit leaves without running the exit
        // handlers or flushing the buffers copied from the test process.
        _exit(127);
    }
    bool reached = false;
    // 6000 rounds of 50 ms allow about five minutes for the draw and the way to the background.
    for (int i = 0; i < 6000 && !reached; ++i) {
        int st = 0;
        if (waitpid(pid, &st, WNOHANG) == pid) break;  // ended early: the checks below fail
        // A file exists from the moment it is opened, so its size is checked as well.
        reached = std::filesystem::exists(marker) && std::filesystem::file_size(marker) > 0;
        if (!reached) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The screenshot is written whole before the next frame; a moment more and kill.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(pid, SIGKILL);
    int st = 0;
    waitpid(pid, &st, 0);
    ASSERT_TRUE(reached) << "the app never reached the background";
    // Proves that the kill ended the app, not an exit of its own that could have saved things on
    // the way out.
    EXPECT_TRUE(WIFSIGNALED(st) && WTERMSIG(st) == SIGKILL);

    // Reopened: the locked camera and the finished draw's record are there.
    std::string cmd = std::string("SDL_VIDEODRIVER=offscreen ") + PLINKORA_BINARY +
                      " --headless --render-every 0 --frames 2 --prefs " + prefs.string() + " 2>/dev/null";
    // The second start prints its stored values on standard output. It gets no --set, so the
    // date_-1 found below can only come from the store the killed app left.
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    // The output has been read to its end by now, so the child cannot be stuck on a full pipe, and
    // 0 means it exited normally.
    ASSERT_EQ(pclose(p), 0) << out;
    EXPECT_NE(out.find("\"store_mode\":\"normal\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"is_lock_camera\":\"1\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"date_-1\":\"1*10*1*1\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"jie_guo_li_shi\":"), std::string::npos) << "the draw's history record: " << out;
    std::filesystem::remove_all(dir);
}

// The pause control and a one-frame hold at the frame's start, each mid-blow:
// the draw ends as if never paused, since the frames without game time leave the
// balls alone.
TEST(MachinePause, APausedDrawEndsAsOneNeverPaused) {
    // Plays the same seeded draw up to the same frame, lets the caller interrupt it there, and
    // returns the final result for comparison. It uses EXPECT because ASSERT cannot stand in a
    // function that returns a value.
    auto draw = [](const std::function<void(HeadlessApp&)>& interrupt) {
        HeadlessApp app(config_for(kPlan, 5));
        EXPECT_TRUE(app.press("create_balls"));
        EXPECT_TRUE(app.run_until_state("BLOOM", 60 * 10));
        app.frames(40);
        interrupt(app);
        EXPECT_TRUE(app.run_until([&] { return board(app) != nullptr; }, kDrawFrames)) << app.state();
        return plk::camera_0::jg_shu;
    };
    const std::string plain = draw([](HeadlessApp&) {});
    // Stops time directly for a single frame, without the control, so the machine itself has to
    // cope with a frame in which no game time passes.
    EXPECT_EQ(draw([](HeadlessApp& app) {
                  eng::time().time_scale = 0.0f;
                  app.frames(1);
                  eng::time().time_scale = 1.0f;
              }),
              plain);
    // The same through the controls and for 100 frames, so the length of the pause must not matter
    // either.
    EXPECT_EQ(draw([](HeadlessApp& app) {
                  ASSERT_TRUE(app.press("pause_time"));
                  app.frames(100);
                  ASSERT_TRUE(app.press("play_time"));
              }),
              plain);
}

}  // namespace
