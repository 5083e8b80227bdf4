/*
 * Parses script text into commands and plays them into the running game as injected input.
 * parse_script checks names, argument counts and numbers before anything runs; on_frame then works
 * through commands_ from pc_, calling step until a command needs another frame. A command that
 * spans frames keeps its progress in the runner's fields, of which on_frame resets only started_
 * and step_, so the others must be set on a command's first call or before they are read. An error
 * ends the whole run.
 */
#include "engine/automation/script_runner.hpp"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <fstream>
#include <sstream>

#include "engine/automation/scene_dump.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/gfx/png_io.hpp"
#include "platform/files.hpp"
#include "engine/prefs/store.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/event_system.hpp"
#include "platform/platform.hpp"

namespace eng {

namespace {

struct Arity {
    const char* name;
    int min, max;
};
// Argument counts are inclusive. A name added here also needs a branch in step, or it parses and
// then fails when it is reached.
constexpr Arity kCommands[] = {
    {"wait_frames", 1, 1}, {"wait_state", 1, 2}, {"press", 1, 1},      {"tap", 2, 2},
    {"drag", 4, 5},        {"key", 1, 1},        {"type", 1, 1000},    {"compose", 0, 1000},
    {"set_pref", 2, 2},    {"app", 1, 1},        {"drop", 1, 1},
    {"screenshot", 1, 1},  {"dump_scene", 1, 1},
};

// A number the runner can use: coordinates become floats and waits must end,
// so infinities, NaN and values beyond float are refused here.
bool is_number(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    const double d = std::strtod(s.c_str(), &end);
    // strtod stops at the first character it cannot use, so the end check is what refuses "12px".
    return end && *end == '\0' && std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
}

// Seconds of unscaled time that press waits for its target to become touchable.
constexpr double kPressPatience = 10.0;


}  // namespace

bool parse_script(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        ++line;
        // A carriage return from a Windows line ending would otherwise end up in rest and be
        // typed.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::size_t first = raw.find_first_not_of(" \t");
        // Only a # that comes first on the line starts a comment; further on it is part of an
        // argument.
        if (first == std::string::npos || raw[first] == '#') continue;
        ScriptCommand c;
        c.line = line;
        std::istringstream words(raw.substr(first));
        words >> c.name;
        std::size_t after = raw.find(c.name, first) + c.name.size();
        std::size_t rest_start = raw.find_first_not_of(" \t", after);
        // Keeps the spacing that splitting into args loses: with two spaces between a and b, args
        // holds "a" and "b" but rest still has both spaces.
        c.rest = rest_start == std::string::npos ? "" : raw.substr(rest_start);
        std::string w;
        while (words >> w) c.args.push_back(w);
        const Arity* a = nullptr;
        for (auto& k : kCommands)
            if (c.name == k.name) a = &k;
        if (!a) {
            error = "script line " + std::to_string(line) + ": unknown command '" + c.name + "'";
            return false;
        }
        int n = static_cast<int>(c.args.size());
        if (n < a->min || n > a->max) {
            error = "script line " + std::to_string(line) + ": wrong number of arguments for " + c.name;
            return false;
        }
        // Checked up front because step converts with atof and atol, which do not report bad
        // input.
        bool numeric = c.name == "wait_frames" || c.name == "tap" || c.name == "drag";
        if (numeric)
            for (auto& arg : c.args)
                if (!is_number(arg)) {
                    error = "script line " + std::to_string(line) + ": '" + arg + "' is not a number";
                    return false;
                }
        if (c.name == "wait_state" && n == 2 && !is_number(c.args[1])) {
            error = "script line " + std::to_string(line) + ": '" + c.args[1] + "' is not a number";
            return false;
        }
        // Appended line by line, so after a failed parse out still holds the commands before the
        // bad line.
        out.push_back(std::move(c));
    }
    return true;
}

void ScriptRunner::fail(const ScriptCommand& c, const std::string& why) {
    error_ = "script line " + std::to_string(c.line) + " (" + c.name + "): " + why;
    finished_ = true;
}

GameObject* ScriptRunner::resolve(Runtime& rt, const std::string& what, std::string& why) {
    Scene& s = rt.scene();
    if (!what.empty() && what.front() == '/') {
        GameObject* g = s.find(what);
        if (!g) why = "no active object at " + what;
        return g;
    }
    auto all = s.find_all_named(what);
    std::vector<GameObject*> live;
    // Inactive namesakes do not count, so a hidden copy of a control does not make its name
    // ambiguous.
    for (auto* g : all)
        if (g->active_in_hierarchy()) live.push_back(g);
    if (live.empty()) {
        why = "no active object named " + what;
        return nullptr;
    }
    if (live.size() > 1) {
        why = std::to_string(live.size()) + " active objects are named " + what;
        return nullptr;
    }
    return live.front();
}

std::optional<glm::vec2> ScriptRunner::touch_point(Runtime& rt, const std::string& what, std::string& why) {
    GameObject* g = resolve(rt, what, why);
    if (!g) return std::nullopt;
    auto pt = rt.events().screen_point_of(rt.scene(), *g, rt.screen_size());
    if (!pt) {
        why = what + " is not a control on screen";
        return std::nullopt;
    }
    return rt.to_platform_pixels(*pt);
}

void ScriptRunner::on_frame(Runtime& rt) {
    // Commands that finish at once run one after another in the same frame; the loop leaves when
    // one has to wait.
    while (!finished_) {
        if (pc_ >= commands_.size()) {
            finished_ = true;
            return;
        }
        const ScriptCommand& c = commands_[pc_];
        if (!step(rt, c)) return;
        // A failed command may also return true from step, so this check keeps pc_ on it and stops
        // the run.
        if (finished_) return;
        ++pc_;
        started_ = false;
        step_ = 0;
    }
}

bool ScriptRunner::step(Runtime& rt, const ScriptCommand& c) {
    auto& inject = rt.platform().inject();
    const bool first = !started_;
    started_ = true;
    // Returns false so that the release comes in a later frame than the press; from_ remembers the
    // place for it.
    auto press_at = [&](glm::vec2 at) {
        from_ = at;
        inject.mouse_move(at);
        inject.mouse_button(plat::MouseButton::Left, true, at);
        step_ = 1;
        return false;
    };
    auto point_arg = [&](std::size_t i) {
        return glm::vec2(std::atof(c.args[i].c_str()), std::atof(c.args[i + 1].c_str()));
    };
    if (c.name == "wait_frames") {
        if (first) frames_left_ = std::atol(c.args[0].c_str());
        // With N = 2 the calls see 2, 1 and 0, and the third returns true, so two frames pass.
        // Zero or less is done at once.
        return frames_left_-- <= 0;
    }
    if (c.name == "wait_state") {
        // The limit defaults to 60 seconds and is counted in unscaled time, so it still runs out
        // while game time is slowed or stopped.
        if (first) seconds_left_ = c.args.size() > 1 ? std::atof(c.args[1].c_str()) : 60.0;
        std::string now = state_name ? state_name() : "";
        if (now == c.args[0]) return true;
        seconds_left_ -= time().unscaled_delta;
        if (seconds_left_ < 0.0) fail(c, "timed out waiting for state " + c.args[0] + " (state is " + now + ")");
        // True only after the timeout above, when fail has set finished_; otherwise the command is
        // tried again next frame.
        return finished_;
    }
    if (c.name == "press") {
        if (step_ == 0) {
            // Like a user, wait a moment for the control to appear and be uncovered.
            if (first) seconds_left_ = kPressPatience;
            std::string why;
            GameObject* g = resolve(rt, c.args[0], why);
            std::optional<glm::vec2> pt;
            if (g) {
                pt = rt.events().screen_point_of(rt.scene(), *g, rt.screen_size());
                if (!pt) why = c.args[0] + " is not a control on screen";
            }
            if (pt) {
                GameObject* hit = rt.events().object_at(rt.scene(), *pt, rt.screen_size());
                bool over = false;
                // A hit on a descendant counts as the control itself, so a label on top of its
                // button does not block the press.
                for (GameObject* h = hit; h; h = h->parent())
                    if (h == g) over = true;
                if (!over) {
                    why = c.args[0] + " is covered by " + (hit ? hit->path() : std::string("nothing"));
                    pt.reset();
                }
            }
            if (!pt) {
                // A target that is missing, off screen or covered is looked for again each frame;
                // when patience runs out, the latest reason is reported.
                seconds_left_ -= time().unscaled_delta;
                if (seconds_left_ < 0.0) fail(c, why);
                return finished_;
            }
            return press_at(rt.to_platform_pixels(*pt));
        }
        // Released where it was pressed, even if the control has moved since.
        inject.mouse_button(plat::MouseButton::Left, false, from_);
        return true;
    }
    if (c.name == "tap") {
        if (step_ == 0) return press_at(point_arg(0));
        inject.mouse_button(plat::MouseButton::Left, false, from_);
        return true;
    }
    if (c.name == "drag") {
        if (step_ == 0) {
            to_ = point_arg(2);
            return press_at(point_arg(0));
        }
        // The press leaves step_ at 1, so with 10 moves t runs 0.1, 0.2 up to 1.0, one move a
        // frame, and the release follows a frame later. The minimum of 1 keeps the division valid.
        long total = c.args.size() > 4 ? std::max(1L, std::atol(c.args[4].c_str())) : 10;
        if (step_ <= total) {
            float t = static_cast<float>(step_) / static_cast<float>(total);
            inject.mouse_move(from_ + (to_ - from_) * t);
            ++step_;
            return false;
        }
        inject.mouse_button(plat::MouseButton::Left, false, to_);
        return true;
    }
    if (c.name == "key") {
        plat::KeyMods mods;
        std::string_view name = plat::InputInjector::split_mods(c.args[0], mods);
        if (!inject.key_tap(name, mods)) fail(c, "unknown key " + c.args[0]);
        return true;
    }
    // Text events are only queued while some field has text input on.
    if (c.name == "type") {
        // Sends rest and not args, so the spaces inside the text survive.
        if (!inject.text(c.rest)) fail(c, "no text field is taking text");
        return true;
    }
    if (c.name == "compose") {
        if (!inject.composition(c.rest)) fail(c, "no text field is taking text");
        return true;
    }
    // What a phone's system sends: both background events (or both foreground
    // ones) in the order SDL delivers them, or a low-memory warning; on a
    // desktop, the window's focus.
    if (c.name == "app") {
        using K = plat::AppEventKind;
        const std::string& what = c.args[0];
        bool ok = true;
        if (what == "background")
            ok = inject.app_event(K::WillBackground) && inject.app_event(K::DidBackground);
        else if (what == "foreground")
            ok = inject.app_event(K::WillForeground) && inject.app_event(K::DidForeground);
        else if (what == "low_memory")
            ok = inject.app_event(K::LowMemory);
        else if (what == "focus_lost")
            ok = inject.app_event(K::FocusLost);
        else if (what == "focus_gained")
            ok = inject.app_event(K::FocusGained);
        else
            fail(c, "app takes background, foreground, low_memory, focus_lost or focus_gained");
        // An unknown argument leaves ok true, so the message set for it above is not replaced.
        if (!ok) fail(c, "SDL refused the event");
        return true;
    }
    if (c.name == "drop") {
        if (!inject.drop_file(c.args[0])) fail(c, "SDL refused the event");
        return true;
    }
    if (c.name == "set_pref") {
        // The value is stored as text even when it looks like a number, so readers of the key must
        // accept that.
        rt.prefs().set_string(c.args[0], c.args[1]);
        return true;
    }
    if (c.name == "screenshot") {
        // An empty string means the file was written; otherwise it holds what went wrong.
        if (const std::string why = gfx::write_png_file(c.args[0], rt.capture_screen()); !why.empty())
            fail(c, "cannot write " + why);
        return true;
    }
    if (c.name == "dump_scene") {
        if (const std::string why = plat::write_whole_file(c.args[0], dump_scene_json(rt.scene())); !why.empty())
            fail(c, "cannot write " + why);
        return true;
    }
    // Reached only by a command that has no branch above, which parse_script does not let through.
    fail(c, "unknown command");
    return true;
}

}  // namespace eng
