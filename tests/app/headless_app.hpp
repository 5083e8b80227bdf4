#pragma once
// A real app in headless mode for behaviour tests: the play scene (or the loading
// scene) built from the app's own scene code, a fresh prefs file, a fixed seed,
// and helpers to step frames and press controls through real input events.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/runtime.hpp"

namespace testing_app {

struct AppConfig {
    std::vector<std::pair<std::string, std::string>> prefs;  // stored before the scene starts
    std::string lang = "en_US";
    int width = 540;
    int height = 1170;
    std::uint64_t seed = 7;
    bool start_in_play_scene = true;  // false: start from the loading scene
    int render_every = 0;             // 0: draw only for rt().capture_screen()
    std::filesystem::path prefs_path; // empty: a fresh file in the app's own folder
    bool focus_loss_backgrounds = true;
};

class HeadlessApp {
public:
    explicit HeadlessApp(AppConfig config = {});
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    eng::Runtime& rt() { return *rt_; }
    eng::Scene& scene() { return rt_->scene(); }
    const std::filesystem::path& prefs_path() const { return prefs_path_; }

    void frames(int n);
    // Steps until pred() holds; false if it did not within max_frames.
    bool run_until(const std::function<bool()>& pred, int max_frames = 60 * 120);
    bool run_until_state(const char* state, int max_frames = 60 * 120);
    // Presses a control by name or path with real mouse events (down, then up next frame).
    bool press(const std::string& name_or_path);
    // Presses button `button` of the question or notice on screen, as a user
    // does; false when none came within a few frames.
    bool answer_dialog(std::size_t button = 0);
    // Left-button tap or drag at window pixels (top-left origin).
    void tap(glm::vec2 at);
    void drag(glm::vec2 from, glm::vec2 to, int steps = 10);
    std::string state() const;

private:
    std::filesystem::path dir_;
    std::filesystem::path prefs_path_;
    std::unique_ptr<eng::Runtime> rt_;
};

}  // namespace testing_app
