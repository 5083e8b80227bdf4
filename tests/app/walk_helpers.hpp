#pragma once
// A random-touch walk over the whole headless app: seeded taps on the
// controls on screen and anywhere else, drags, typed text, keys and app
// events, with the store's rules checked after every event.
#include <random>
#include <set>
#include <string>

#include "engine/automation/script_runner.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/selectable.hpp"
#include "machine_helpers.hpp"
#include "platform/platform.hpp"
#include "store_checks.hpp"

namespace walk_tests {

using machine_tests::AppConfig;
using machine_tests::HeadlessApp;

// Paths of the controls a user could press now.
inline std::vector<std::string> controls(HeadlessApp& app) {
    std::vector<std::string> out;
    for (const auto& c : app.scene().active_components()) {
        auto* s = dynamic_cast<ui::Selectable*>(c.get());
        if (s && s->is_interactable()) out.push_back(c->game_object().path());
    }
    return out;
}

// One random event and the frames after it. No assertions (a forked child may run it).
inline void random_event(HeadlessApp& app, std::mt19937& rng, const AppConfig& c) {
    const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const auto point = [&] {
        return glm::vec2(static_cast<float>(pick(c.width)), static_cast<float>(pick(c.height)));
    };
    auto& inject = app.rt().platform().inject();
    // Stop and pause are a third of what a draw shows: wait often enough
    // that draws also reach their board.
    if (app.state() != "BIAN_JI" && machine_tests::board(app) == nullptr && pick(3) == 0) {
        app.run_until([&] { return machine_tests::board(app) != nullptr || app.state() == "BIAN_JI"; }, 60 * 40);
        return;
    }
    switch (pick(20)) {
        case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7: {
            // A control on screen, pressed where a finger would.
            const auto all = controls(app);
            if (all.empty()) break;
            std::string why;
            const auto at = eng::ScriptRunner::touch_point(app.rt(), all[static_cast<std::size_t>(pick(static_cast<int>(all.size())))], why);
            if (at) app.tap(*at);
            break;
        }
        case 8: case 9: case 10: app.tap(point()); break;
        case 11: case 12: app.drag(point(), point(), 2 + pick(12)); break;
        case 13: case 14: {
            static const char* texts[] = {"7", "42", "Anna", "漢字かな", "a\fb\vc", "🎱", "x*y_z!?", " ", "99999",
                                          "<b>bold</b>", "\x7f", "1e300"};
            inject.text(texts[pick(12)]);
            app.frames(1);
            break;
        }
        case 15: case 16: {
            static const char* keys[] = {"Backspace", "Return", "Escape", "Left", "Right", "Delete", "Tab", "Home", "End",
                                         "AC Back"};
            plat::KeyMods mods;
            mods.ctrl = pick(6) == 0;
            mods.shift = pick(6) == 0;
            const char* k = pick(8) == 0 ? (pick(2) ? "V" : "A") : keys[pick(10)];
            inject.key_tap(k, mods);
            app.frames(1);
            break;
        }
        case 17: {
            static const plat::AppEventKind kinds[] = {plat::AppEventKind::DidBackground, plat::AppEventKind::DidForeground,
                                                       plat::AppEventKind::LowMemory, plat::AppEventKind::FocusLost,
                                                       plat::AppEventKind::FocusGained};
            inject.app_event(kinds[pick(5)]);
            app.frames(1);
            break;
        }
        case 18:
            // Patience: a running draw goes on to its board (or whatever stops it).
            app.run_until([&] { return machine_tests::board(app) != nullptr || app.state() == "BIAN_JI"; }, 60 * 40);
            break;
        default: app.frames(10 + pick(90)); break;  // let a draw go on
    }
    app.frames(1 + pick(2));
}

// Walks `events` events from seed; the first broken rule, with the event it
// followed, or empty.
inline std::string walk(std::uint32_t seed, int events, int* draws_seen = nullptr, std::set<std::string>* states = nullptr) {
    AppConfig c = machine_tests::config_for({"1*10*2*2_1*10*1*1", "1*2*3*4*5*6*7*8*9*10_", "0_1", "0*0"}, seed);
    c.width = 270;
    c.height = 585;
    HeadlessApp app(c);
    app.frames(2);
    std::mt19937 rng(seed);
    bool on_board = false;
    for (int e = 0; e < events; ++e) {
        random_event(app, rng, c);
        const std::string fault = store_checks::store_fault(app.rt().prefs());
        if (!fault.empty()) return "after event " + std::to_string(e) + ": " + fault;
        const bool board = machine_tests::board(app) != nullptr;
        if (board && !on_board && draws_seen) ++*draws_seen;
        on_board = board;
        if (states) states->insert(app.state());
    }
    return "";
}

}  // namespace walk_tests
