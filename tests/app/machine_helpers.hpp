#pragma once
// Shared pieces of the draw machine's behaviour tests: plan presets, finders for
// the machine's objects, a per-frame observer and a whole draw from start to close.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/text_util.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/rigid_body.hpp"
#include "engine/runtime/runtime.hpp"
#include "headless_app.hpp"
#include "machine/ball_bloom.hpp"
#include "machine/ball_cs.hpp"
#include "machine/camera_0.hpp"
#include "ads/full_ad_receiver.hpp"

namespace machine_tests {

using testing_app::AppConfig;
using testing_app::HeadlessApp;

// The four plan keys; an empty text leaves that key to the machine's default.
struct Plan {
    std::string glasses;
    std::string sets;
    std::string links;
    std::string pops;
};

// The software renderer's cost grows with the pixels; the machine does not care
// about them, so tests that need no screen geometry run on a small tall screen.
inline constexpr int kSmallWidth = 108;
inline constexpr int kSmallHeight = 234;

inline AppConfig config_for(const Plan& p, std::uint64_t seed = 7) {
    AppConfig c;
    c.seed = seed;
    c.width = kSmallWidth;
    c.height = kSmallHeight;
    c.prefs.push_back({"date_-1", p.glasses});
    if (!p.sets.empty()) c.prefs.push_back({"date_all_ball_-1", p.sets});
    if (!p.links.empty()) c.prefs.push_back({"is_use_last_glass_ball_-1", p.links});
    if (!p.pops.empty()) c.prefs.push_back({"date_shan_-1", p.pops});
    return c;
}

// "a*b*c" -> {a, b, c}; "" -> {}.
inline std::vector<int> numbers_of(const std::string& text) {
    std::vector<int> out;
    if (text.empty()) return out;
    for (auto& s : plk::split(text, '*')) out.push_back(plk::parse_int(s));
    return out;
}

inline std::string ball_range(int from, int to) {
    std::string out;
    for (int n = from; n <= to; ++n) out += (out.empty() ? "" : "*") + std::to_string(n);
    return out;
}

inline plk::ball_bloom& bloom(HeadlessApp& app) {
    auto* k = app.scene().find_any("/kuang");
    if (!k || !k->get<plk::ball_bloom>()) throw std::runtime_error("no machine at /kuang");
    return *k->get<plk::ball_bloom>();
}

inline eng::GameObject& ball_container(HeadlessApp& app) {
    auto* all = app.scene().find_any("/kuang/ball_all");
    if (!all) throw std::runtime_error("no ball container");
    return *all;
}

inline std::vector<eng::GameObject*> balls(HeadlessApp& app) {
    std::vector<eng::GameObject*> out;
    for (auto& c : ball_container(app).children())
        if (!c->destroyed()) out.push_back(c.get());
    return out;
}

inline std::multiset<int> ball_numbers(HeadlessApp& app) {
    std::multiset<int> out;
    for (auto* b : balls(app)) out.insert(plk::parse_int(b->name));
    return out;
}

inline plk::full_ad_receiver& ads(HeadlessApp& app) {
    auto* a = app.scene().find_any("/ads_obj");
    if (!a || !a->get<plk::full_ad_receiver>()) throw std::runtime_error("no ads receiver");
    return *a->get<plk::full_ad_receiver>();
}

inline eng::GameObject* board(HeadlessApp& app) { return app.scene().find_any("/UI_S_over(Clone)"); }

inline std::size_t live_named(HeadlessApp& app, const char* name) {
    return app.scene().find_all_named(name).size();
}

// Calls fn after every frame while it lives; the runtime's own hook is restored after.
class FrameWatch {
public:
    FrameWatch(HeadlessApp& app, std::function<void()> fn) : app_(app), before_(app.rt().after_frame) {
        app.rt().after_frame = [this, fn = std::move(fn)] {
            if (before_) before_();
            fn();
        };
    }
    ~FrameWatch() { app_.rt().after_frame = before_; }
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

private:
    HeadlessApp& app_;
    std::function<void()> before_;
};

// Generous frame budget for one draw of a few short glasses.
inline constexpr int kDrawFrames = 60 * 90;

// Presses a control, giving it a few frames to come on screen.
inline bool press_when_shown(HeadlessApp& app, const char* name) {
    return app.run_until([&] { return app.press(name); }, 30);
}

// From the editor to the board: presses start and waits for the result board.
inline bool draw_to_board(HeadlessApp& app, int max_frames = kDrawFrames) {
    if (!press_when_shown(app, "create_balls")) return false;
    return app.run_until([&] { return board(app) != nullptr; }, max_frames);
}

// Closes the board and waits until the machine is back in editing.
inline bool close_board(HeadlessApp& app) {
    if (!press_when_shown(app, "close_over")) return false;
    return app.run_until_state("BIAN_JI", 60 * 5);
}

// The machine states seen at the end of each frame, with repeats folded.
class StateRuns {
public:
    explicit StateRuns(HeadlessApp& app) : app_(app), watch_(app, [this] { note(); }) { note(); }
    const std::vector<std::string>& runs() const { return runs_; }
    std::string text() const {
        std::string out;
        for (auto& r : runs_) out += (out.empty() ? "" : " ") + r;
        return out;
    }

private:
    void note() {
        auto s = app_.state();
        if (runs_.empty() || runs_.back() != s) runs_.push_back(s);
    }
    HeadlessApp& app_;
    std::vector<std::string> runs_;
    FrameWatch watch_;
};

}  // namespace machine_tests
