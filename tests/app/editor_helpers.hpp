/*
 * Reads and drives the plan editor of a running HeadlessApp through scene paths, so a test sees
 * what a user could see and press. Lookups go from a path to an object, and from there to its
 * visibility, text or pressability, while the stored plan is read separately from the prefs to
 * compare with the screen. Multi-step helpers open a panel first and then press inside it,
 * stopping at the first press that fails. The random action builds on these lookups and picks only
 * from what is offered at that moment.
 */
#pragma once
// Driving the plan editor the way a user does: finders for its controls by name
// and one random user action among what the screen offers.
#include <random>
#include <string>

#include "core/stored_plan.hpp"
#include "editor/bian_ji_ui.hpp"
#include "engine/prefs/store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "machine_helpers.hpp"

namespace editor_tests {

using machine_tests::AppConfig;
using machine_tests::HeadlessApp;

// The paths below hang from this root, except kTips, which starts at the separate "/modal" root.
inline const std::string kEditor = "/UI_S/bian_ji_ui";
inline const std::string kChooserTabs = kEditor + "/jia_xuan_all_tran/ke_s_jia_xuan/";
inline const std::string kTips = "/modal/card/jian_xuan_sure_ke_tips/";

inline eng::GameObject* object(HeadlessApp& app, const std::string& path) { return app.scene().find_any(path); }

inline bool shown(HeadlessApp& app, const std::string& path) {
    auto* g = object(app, path);
    return g && g->active_in_hierarchy();
}

// A hidden control fails before its own state is asked for. An object with neither a Button nor a
// Toggle counts as not pressable.
inline bool can_press(HeadlessApp& app, const std::string& path) {
    auto* g = object(app, path);
    if (!g || !g->active_in_hierarchy()) return false;
    if (auto* b = g->get<ui::Button>()) return b->is_interactable();
    if (auto* t = g->get<ui::Toggle>()) return t->is_interactable();
    return false;
}

// A wrong path comes back as readable text instead of a null, so a failed comparison names the
// path.
inline std::string text_at(HeadlessApp& app, const std::string& path) {
    auto* g = object(app, path);
    auto* t = g ? g->get<ui::Text>() : nullptr;
    return t ? t->text : "<no text at " + path + ">";
}

inline plk::bian_ji_ui& editor(HeadlessApp& app) {
    auto* g = object(app, kEditor);
    if (!g || !g->get<plk::bian_ji_ui>()) throw std::runtime_error("no editor");
    return *g->get<plk::bian_ji_ui>();
}

// The result is a snapshot: call again after each action, since a list held from before does not
// follow the store.
inline plk::plan_lists stored(HeadlessApp& app) { return plk::read_plan_lists(app.rt().prefs()); }

// k is the number of picks and starts at 1, while tabs and markers count glasses from 0.
inline std::string pick_button(int k) { return kEditor + "/all_num/" + std::to_string(k); }
inline std::string tab(int i) { return kEditor + "/ke_s/ke_" + std::to_string(i); }
inline std::string marker_after(int i) { return kChooserTabs + std::to_string(i) + "/jia_xuan"; }

inline int tabs_shown(HeadlessApp& app) {
    int n = 0;
    for (int i = 0; i < plk::max_glasses; ++i) n += shown(app, tab(i)) ? 1 : 0;
    return n;
}

// Types a blow time on the keypad and confirms it.
inline bool type_blow_time(HeadlessApp& app, const std::string& digits) {
    // An empty string presses only the open and confirm keys. A failed digit press returns with
    // the keypad still open.
    if (!app.press("kai_bloom_time")) return false;
    for (char d : digits)
        if (!app.press(std::string("key_") + d)) return false;
    return app.press("key_ok");
}

// Inserts a new glass after glass i through the insert button and the chooser.
inline bool insert_after(HeadlessApp& app, int i) {
    return app.press("jia_obj") && app.press(marker_after(i));
}

// One user action, chosen at random among the controls on screen; false if a
// press found no control. No test assertions here: a forked child runs it too.
inline bool random_action(HeadlessApp& app, std::mt19937& rng) {
    // n must be above zero, as it is the divisor. The mt19937 sequence is fixed by the C++
    // standard, so a seed replays the same choices.
    const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const int n = tabs_shown(app);
    switch (pick(9)) {
        case 0:
        case 1: return app.press(tab(pick(n)));
        case 2:
        case 3: {
            std::vector<int> offered;
            for (int k = 1; k <= plk::pick_buttons; ++k)
                if (can_press(app, pick_button(k))) offered.push_back(k);
            return app.press(pick_button(offered[static_cast<std::size_t>(pick(static_cast<int>(offered.size())))]));
        }
        case 4: {
            if (!app.press("kai_bloom_time")) return false;
            // Zero to three keys, so an entry can be empty or run past two digits, and 10 stands
            // for the back key.
            const int keys = pick(4);
            for (int k = 0; k < keys; ++k) {
                const int key = pick(11);
                if (!app.press(key == 10 ? std::string("key_back") : "key_" + std::to_string(key))) return false;
            }
            return app.press(pick(5) == 0 ? "keypad_close" : "key_ok");
        }
        case 5:
            // An action that is not on offer still returns true, because false is kept for a press
            // that failed.
            if (!can_press(app, kEditor + "/time_row/is_shan_tog")) return true;
            return app.press("is_shan_tog");
        case 6:
        case 7: {
            const bool copy = pick(2) == 0;
            if (copy ? !can_press(app, kEditor + "/actions/jia_copy_btn") : !shown(app, kEditor + "/actions/jia_obj"))
                return true;
            if (!app.press(copy ? "jia_copy_btn" : "jia_obj")) return false;
            std::vector<std::string> offered;
            // Gathered only after the chooser is open, since its markers depend on the plan and on
            // which button opened it.
            for (int i = 0; i < plk::max_glasses; ++i)
                if (shown(app, marker_after(i))) offered.push_back(marker_after(i));
            if (shown(app, kChooserTabs + "ke_use_last_xuan"))
                offered.push_back("ke_use_last_xuan");
            // Added without a condition, so the list is never empty and some additions are
            // abandoned halfway.
            offered.push_back("jia_xuan_close");
            return app.press(offered[static_cast<std::size_t>(pick(static_cast<int>(offered.size())))]);
        }
        default:
            if (!shown(app, kEditor + "/actions/jian_obj")) return true;
            if (!app.press("jian_obj")) return false;
            return app.press(pick(4) == 0 ? "jian_ke_cancel" : "jian_ke");
    }
}

}  // namespace editor_tests
