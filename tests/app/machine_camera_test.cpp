// The camera rig under real drags (turning within its limits, the lock, the states
// that fix the view) and taps on the glass that push the balls.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/automation/script_runner.hpp"
#include "engine/scene/camera.hpp"
#include "engine/prefs/store.hpp"
#include "machine_helpers.hpp"
#include "platform/platform.hpp"

using namespace machine_tests;

namespace {

// Big enough for drags of a few hundred pixels; the machine view has no panel over
// y 60..400 on this screen.
AppConfig camera_config(const Plan& p = {"1*10*1*3", "", "", ""}) {
    AppConfig c = config_for(p);
    c.width = 270;
    c.height = 585;
    return c;
}

float angle_about(const glm::quat& q, int axis) {
    float s = axis == 0 ? q.x : q.y;
    float a = std::fmod(glm::degrees(2.0f * std::atan2(s, q.w)), 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

struct Rig {
    eng::GameObject& y;
    eng::GameObject& x;
    float tilt() const { return angle_about(x.local_rotation, 0); }
    float turn() const { return angle_about(y.local_rotation, 1); }
    bool front() const {
        return x.local_rotation == glm::quat(1, 0, 0, 0) && y.local_rotation == glm::quat(1, 0, 0, 0);
    }
};

// Puts the rig back to the front view by hand; the machine view's touch surface
// follows the camera at the end of the next frame.
void to_front(HeadlessApp& app, Rig& r) {
    r.x.local_rotation = r.y.local_rotation = glm::quat(1, 0, 0, 0);
    app.frames(1);
}

Rig rig(HeadlessApp& app) {
    return {*app.scene().find_any("/zhou_y"), *app.scene().find_any("/zhou_y/zhou_x")};
}

eng::Camera& main_camera(HeadlessApp& app) {
    return *app.scene().find_any("/zhou_y/zhou_x/Main Camera")->get<eng::Camera>();
}

// Window pixels where a world point appears.
glm::vec2 window_point_of(HeadlessApp& app, glm::vec3 world) {
    glm::vec3 s = main_camera(app).world_to_screen(world, app.rt().screen_size());
    return app.rt().to_platform_pixels(glm::vec2(s));
}

// Where the view ray through a window point first meets the glass's tap surface.
std::optional<glm::vec3> glass_hit(HeadlessApp& app, glm::vec2 window) {
    auto ray = main_camera(app).screen_point_to_ray(app.rt().to_screen_point(window), app.rt().screen_size());
    const float r = 3.52f;
    glm::vec3 d = glm::normalize(ray.dir);
    float b = glm::dot(ray.origin, d);
    float c = glm::dot(ray.origin, ray.origin) - r * r;
    float disc = b * b - c;
    if (disc < 0.0f) return std::nullopt;
    return ray.origin + d * (-b - std::sqrt(disc));
}

void set_lock(HeadlessApp& app, int v) { app.rt().prefs().set_int("is_lock_camera", v); }

constexpr float kDeg = 0.05f;

}  // namespace

struct DragCase {
    const char* name;
    glm::vec2 from, to;
    float tilt, turn;
};

// 0.26 degrees per pixel; dragging down tilts the view up from the front.
const DragCase kDrags[] = {
    {"Right", {60, 200}, {160, 200}, 0.0f, 26.0f},
    {"Left", {160, 200}, {60, 200}, 0.0f, 334.0f},
    {"FarRightStopsAt58", {10, 200}, {260, 200}, 0.0f, 58.0f},
    {"FarLeftStopsAt302", {260, 200}, {10, 200}, 0.0f, 302.0f},
    {"Down", {135, 100}, {135, 200}, 26.0f, 0.0f},
    {"FarDownStopsAt36_8", {135, 60}, {135, 400}, 36.8f, 0.0f},
    {"UpStopsAtFront", {135, 300}, {135, 200}, 0.0f, 0.0f},
    {"Diagonal", {60, 100}, {160, 200}, 26.0f, 26.0f},
};

TEST(MachineCamera, DragsTurnTheRigWithinItsLimits) {
    HeadlessApp app(camera_config());
    Rig r = rig(app);
    for (const DragCase& c : kDrags) {
        SCOPED_TRACE(c.name);
        to_front(app, r);
        app.drag(c.from, c.to);
        EXPECT_NEAR(r.tilt(), c.tilt, kDeg);
        EXPECT_NEAR(r.turn(), c.turn, kDeg);
        // Only the two rig axes turn: no roll creeps in.
        EXPECT_NEAR(r.x.local_rotation.y, 0.0f, 1e-6f);
        EXPECT_NEAR(r.x.local_rotation.z, 0.0f, 1e-6f);
        EXPECT_NEAR(r.y.local_rotation.x, 0.0f, 1e-6f);
        EXPECT_NEAR(r.y.local_rotation.z, 0.0f, 1e-6f);
    }
}

TEST(MachineCamera, ViewIsFixedOnlyWhileAPickIsMade) {
    HeadlessApp app(camera_config({"1*10*1*1", "", "", ""}));
    Rig r = rig(app);
    ASSERT_TRUE(app.press("create_balls"));
    struct Step {
        const char* state;
        bool turns;
    };
    for (Step s : {Step{"BLOOM", true}, Step{"GET_BALL", false}, Step{"OUT_BALL", false}, Step{"OVER", true}}) {
        SCOPED_TRACE(s.state);
        ASSERT_TRUE(app.run_until_state(s.state));
        to_front(app, r);
        StateRuns runs(app);
        app.drag({60, 200}, {100, 200}, 4);
        ASSERT_EQ(runs.runs().size(), 1u) << "the drag must fall within one state: " << runs.text();
        if (s.turns) {
            EXPECT_NEAR(r.turn(), 40 * 0.26f, kDeg);
        } else {
            EXPECT_TRUE(r.front());
        }
    }
}

TEST(MachineCamera, LockButtonSnapsToFrontAndDragsDoNothing) {
    HeadlessApp app(camera_config());
    Rig r = rig(app);
    app.drag({60, 100}, {160, 200});
    ASSERT_NEAR(r.turn(), 26.0f, kDeg);

    ASSERT_TRUE(app.press("sz_tog_date"));
    EXPECT_EQ(app.rt().prefs().get_int("is_lock_camera", 0), 1);
    app.frames(1);
    EXPECT_TRUE(r.front());
    app.drag({60, 100}, {160, 200});
    EXPECT_TRUE(r.front()) << "a locked camera stays at the front view";

    ASSERT_TRUE(app.press("sz_tog_date"));
    EXPECT_EQ(app.rt().prefs().get_int("is_lock_camera", 0), 0);
    app.drag({60, 100}, {160, 200});
    EXPECT_NEAR(r.turn(), 26.0f, kDeg) << "unlocked, drags turn again";
}

// Any stored value but 0 blocks drags; only 1 also pulls the view back to the front.
struct LockCase {
    int stored;
    bool snaps;
    friend void PrintTo(const LockCase& c, std::ostream* os) { *os << "stored " << c.stored; }
};

class MachineCameraLock : public ::testing::TestWithParam<LockCase> {};

TEST_P(MachineCameraLock, StoredLockBlocksDrags) {
    HeadlessApp app(camera_config());
    Rig r = rig(app);
    app.drag({60, 100}, {160, 200});
    set_lock(app, GetParam().stored);
    app.frames(2);
    EXPECT_EQ(r.front(), GetParam().snaps);
    const glm::quat x = r.x.local_rotation, y = r.y.local_rotation;
    app.drag({160, 100}, {60, 300});
    EXPECT_EQ(r.x.local_rotation, x);
    EXPECT_EQ(r.y.local_rotation, y);
}

INSTANTIATE_TEST_SUITE_P(MachineCamera, MachineCameraLock,
                         ::testing::Values(LockCase{1, true}, LockCase{2, false}),
                         [](const auto& info) { return "Stored" + std::to_string(info.param.stored); });

// A tap on the glass while the balls blow: the marker shows at the hit, and for two
// frames the tap force runs instead of the blow impulses while the timer goes on.
struct TapCase {
    const char* name;
    const char* state;
    bool on_glass;
    bool drag;
    bool taps;
    friend void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }
};

class MachineTap : public ::testing::TestWithParam<TapCase> {};

TEST_P(MachineTap, TapsOnlyOnTheGlassWhileBlowing) {
    const TapCase& c = GetParam();
    HeadlessApp app(camera_config());
    if (std::string(c.state) != "BIAN_JI") {
        ASSERT_TRUE(app.press("create_balls"));
        ASSERT_TRUE(app.run_until_state(c.state));
        app.frames(10);
    }
    const glm::vec2 at = c.on_glass ? window_point_of(app, {0.0f, 0.0f, 0.0f}) : glm::vec2{20.0f, 100.0f};
    ASSERT_EQ(glass_hit(app, at).has_value(), c.on_glass) << "the chosen point must be on or off the glass";
    auto* tip = app.scene().find_any("/force_ball_tip");
    ASSERT_NE(tip, nullptr);
    ASSERT_FALSE(tip->active_self());
    auto& b = bloom(app);

    struct Seen {
        bool dian_ke;
        int kind;
        float jg, time;
    };
    std::vector<Seen> seen;
    {
        FrameWatch watch(app, [&] { seen.push_back({b.is_dian_ke, b.force_time, b.jg_time, plk::ball_bloom::time}); });
        if (c.drag) {
            app.drag(at, at + glm::vec2(30.0f, 0.0f), 3);
        } else {
            app.tap(at);
        }
        app.frames(3);
    }
    if (!c.taps) {
        EXPECT_FALSE(tip->active_self());
        for (auto& s : seen) EXPECT_FALSE(s.dian_ke);
        return;
    }
    ASSERT_TRUE(tip->active_self());
    auto hit = glass_hit(app, at);
    EXPECT_LT(glm::distance(tip->position(), *hit), 1e-2f) << "the marker sits where the tap met the glass";
    EXPECT_GT(glm::dot(tip->forward(), glm::normalize(-tip->position())), 0.999f) << "and faces the centre";
    EXPECT_EQ(b.dian_ke_dian, tip->position());

    // Frames: press, release (the tap), two more; the force runs in the release frame and the next.
    ASSERT_EQ(seen.size(), 5u);
    std::vector<bool> running;
    for (auto& s : seen) running.push_back(s.dian_ke);
    EXPECT_EQ(running, (std::vector<bool>{false, true, true, false, false}));
    for (std::size_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(seen[i].kind, seen[0].kind) << "no blow impulse during the tap, frame " << i;
        EXPECT_LE(seen[i].jg, seen[i - 1].jg) << "frame " << i;
        EXPECT_LT(seen[i].time, seen[i - 1].time) << "the blow timer keeps running, frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    MachineCamera, MachineTap,
    ::testing::Values(TapCase{"GlassWhileBlowing", "BLOOM", true, false, true},
                      TapCase{"OutsideTheGlass", "BLOOM", false, false, false},
                      TapCase{"DragOverTheGlass", "BLOOM", true, true, false},
                      TapCase{"GlassWhileEditing", "BIAN_JI", true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Real fingers on the glass while the balls blow, one frame per row of touches.
struct FingerStep {
    std::int64_t finger;
    bool down;
};
struct FingerGesture {
    const char* name;
    std::vector<std::vector<FingerStep>> frames;
    bool taps;
};

TEST(MachineCamera, TwoFingerGesturesNeverTap) {
    HeadlessApp app(camera_config());
    ASSERT_TRUE(app.press("create_balls"));
    ASSERT_TRUE(app.run_until_state("BLOOM"));
    app.frames(10);
    auto& b = bloom(app);
    const glm::vec2 at = window_point_of(app, {0.0f, 0.0f, 0.0f});
    auto& inject = app.rt().platform().inject();
    // Fingers 1 and 2 on the glass, finger 3 on the lock button.
    std::string why;
    auto lock = eng::ScriptRunner::touch_point(app.rt(), "sz_tog_date", why);
    ASSERT_TRUE(lock) << why;
    auto finger_at = [&](std::int64_t f) {
        return f == 3 ? *lock : at + glm::vec2(20.0f * static_cast<float>(f - 1), 0.0f);
    };

    // In order on one machine: each gesture must start from a clean slate.
    const FingerGesture gestures[] = {
        {"OneFinger", {{{1, true}}, {{1, false}}}, true},
        {"TwoFingersFirstLiftedFirst", {{{1, true}}, {{2, true}}, {{1, false}}, {{2, false}}}, false},
        {"OneFingerAfterTwo", {{{1, true}}, {{1, false}}}, true},
        {"TwoFingersSecondLiftedFirst", {{{1, true}}, {{2, true}}, {{2, false}}, {{1, false}}}, false},
        {"TwoFingersTogether", {{{1, true}, {2, true}}, {{1, false}}, {{2, false}}}, false},
        {"OneFingerWithinAFrame", {{{1, true}, {1, false}}}, true},
        {"SecondFingerOnAControl", {{{1, true}}, {{3, true}}, {{3, false}}, {{1, false}}}, false},
        {"SecondFingerAfterTheFirstLifted", {{{1, true}}, {{1, false}}, {}, {}, {{2, true}}, {{2, false}}}, true},
    };
    for (const FingerGesture& g : gestures) {
        SCOPED_TRACE(g.name);
        ASSERT_FALSE(b.is_dian_ke);
        int taps = 0;
        bool was = false;
        {
            FrameWatch watch(app, [&] {
                if (b.is_dian_ke && !was) ++taps;
                was = b.is_dian_ke;
            });
            for (const auto& frame : g.frames) {
                for (const FingerStep& s : frame) {
                    if (s.down) {
                        inject.finger_down(s.finger, finger_at(s.finger));
                    } else {
                        inject.finger_up(s.finger, finger_at(s.finger));
                    }
                }
                app.frames(1);
            }
            app.frames(4);
        }
        // The last gesture is two taps in a row.
        const int expected = !g.taps ? 0 : (std::string(g.name) == "SecondFingerAfterTheFirstLifted" ? 2 : 1);
        EXPECT_EQ(taps, expected);
    }
    ASSERT_GT(plk::ball_bloom::time, 0.0f) << "every gesture fell within the blow time";
}

// A script's lines take effect even when one line's release and the next line's
// press reach the app in the same frame.
TEST(MachineCamera, ScriptTapThenPressBothAct) {
    HeadlessApp app(camera_config());
    std::string why;
    auto lock = eng::ScriptRunner::touch_point(app.rt(), "sz_tog_date", why);
    ASSERT_TRUE(lock) << why;
    const std::string text = "tap " + std::to_string(lock->x) + " " + std::to_string(lock->y) +
                             "\npress create_balls\n";
    std::vector<eng::ScriptCommand> commands;
    ASSERT_TRUE(eng::parse_script(text, commands, why)) << why;
    eng::ScriptRunner script(std::move(commands));
    {
        FrameWatch watch(app, [&] { script.on_frame(app.rt()); });
        ASSERT_TRUE(app.run_until([&] { return script.finished(); }, 60));
        app.frames(1);
    }
    EXPECT_FALSE(script.failed()) << script.error();
    EXPECT_EQ(app.rt().prefs().get_int("is_lock_camera", 0), 1) << "the tap on the lock button";
    EXPECT_TRUE(app.run_until([&] { return app.state() != "BIAN_JI"; }, 120)) << "the press of Start";
}
