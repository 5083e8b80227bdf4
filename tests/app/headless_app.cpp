/*
 * Starts a headless runtime on its own scratch folder, loads one scene and drives it with injected
 * mouse events. A press ends in a tap, and an answered dialog is a wait followed by a press, so
 * these helpers run frames of their own that a test counting frames must include. The shared
 * values and the engine clock outlive an app, so one is reset on construction and the other on
 * destruction.
 */
#include "headless_app.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "app/scenes/scenes.hpp"
#include "engine/automation/script_runner.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/event_system.hpp"
#include "machine/ball_bloom.hpp"
#include "machine/ball_cs.hpp"
#include "machine/camera_0.hpp"
#include "app/shared_values.hpp"
#include "platform/platform.hpp"

namespace testing_app {

namespace {
// An existing folder is no error to create_directories, so only the random name keeps test
// processes running side by side apart.
std::filesystem::path fresh_dir() {
    std::random_device rd;
    auto d = std::filesystem::temp_directory_path() / ("plinkora-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(d);
    return d;
}

}  // namespace

HeadlessApp::HeadlessApp(AppConfig config) {
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    dir_ = fresh_dir();
    // A store passed in by the caller outlives the app, since the destructor removes only dir_.
    prefs_path_ = config.prefs_path.empty() ? dir_ / "prefs.sqlite3" : config.prefs_path;
    plk::reset_shared_values();
    eng::RuntimeOptions o;
    o.headless = true;
    o.width = config.width;
    o.height = config.height;
    o.prefs_path = prefs_path_;
    o.lang = config.lang;
    o.seed = config.seed;
    o.preset_strings = config.prefs;
    o.render_every = config.render_every;
    o.focus_loss_backgrounds = config.focus_loss_backgrounds;
    rt_ = std::make_unique<eng::Runtime>(o);
    if (!rt_->init()) throw std::runtime_error("headless runtime did not start");
    app::register_scenes(*rt_);
    rt_->load_scene(config.start_in_play_scene ? app::kPlayScene : app::kLoadingScene);
    rt_->frame();
}

HeadlessApp::~HeadlessApp() {
    // Whatever a test drives, the machine never tries a change its table lacks.
    EXPECT_EQ(plk::camera_0::refused_zt_count(), 0) << "the machine refused a state change (see stderr)";
    // The runtime goes first, while the folder it was given still exists.
    rt_.reset();
    eng::time() = eng::Time{};
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void HeadlessApp::frames(int n) {
    for (int i = 0; i < n; ++i) rt_->frame();
}

// The last check follows the last frame, so max_frames 0 still tests pred once.
bool HeadlessApp::run_until(const std::function<bool()>& pred, int max_frames) {
    for (int i = 0; i < max_frames; ++i) {
        if (pred()) return true;
        rt_->frame();
    }
    return pred();
}

bool HeadlessApp::run_until_state(const char* s, int max_frames) {
    return run_until([&] { return state() == s; }, max_frames);
}

std::string HeadlessApp::state() const { return plk::camera_0::state_name(plk::camera_0::zt_ti); }

bool HeadlessApp::press(const std::string& what) {
    std::string why;
    auto at = eng::ScriptRunner::touch_point(*rt_, what, why);
    if (!at) return false;
    tap(*at);
    return true;
}

bool HeadlessApp::answer_dialog(std::size_t button) {
    const std::string name = "modal_button_" + std::to_string(button);
    auto& d = rt_->platform().dialogs();
    // Waits up to 10 frames for both the record and its drawn button.
    if (!run_until([&] { return d.has_pending() && rt_->scene().find_any("/modal/card/buttons/" + name); }, 10))
        return false;
    if (!press(name)) return false;
    rt_->frame();
    return true;
}

// Down and up go into separate frames, so the button is held across one.
void HeadlessApp::tap(glm::vec2 at) {
    auto& in = rt_->platform().inject();
    in.mouse_move(at);
    in.mouse_button(plat::MouseButton::Left, true, at);
    rt_->frame();
    in.mouse_button(plat::MouseButton::Left, false, at);
    rt_->frame();
}

void HeadlessApp::drag(glm::vec2 from, glm::vec2 to, int steps) {
    auto& in = rt_->platform().inject();
    in.mouse_move(from);
    in.mouse_button(plat::MouseButton::Left, true, from);
    rt_->frame();
    // Counting from 1 ends exactly on `to`: 0 to 100 in 4 steps gives 25, 50, 75, 100.
    for (int i = 1; i <= steps; ++i) {
        in.mouse_move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        rt_->frame();
    }
    in.mouse_button(plat::MouseButton::Left, false, to);
    rt_->frame();
}

}  // namespace testing_app
