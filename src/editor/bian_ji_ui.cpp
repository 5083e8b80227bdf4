/*
 * Drives the plan editor, with a row of glass tabs and the settings of one selected glass. The
 * store holds the plan: handlers read it afresh, edit it inside one_edit and then redraw, with
 * load_ui for the row and load_ke_set for the selected glass. ci_shu_ti says which glass is
 * selected, while picks_ and seconds_ hold its editable values until sz_date_txt writes them back.
 * Adding and removing go through split entries and write_all, so the four lists change together.
 * Other parts of the editor reach it by messages.
 */
#include "editor/bian_ji_ui.hpp"

#include <algorithm>

#include "core/player_names.hpp"
#include "core/stored_plan.hpp"
#include "editor/input_int_only_ui.hpp"
#include "editor/messages.hpp"
#include "editor/removal_confirm.hpp"
#include "engine/core/scene.hpp"
#include "engine/prefs/store.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/style.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "settings/texts/texts.hpp"

namespace plk {

namespace {
// "1 pick", "2 picks": English counts one apart.
std::string picks_text(int n) { return n == 1 ? txt("picks_one") : txt_n("picks_n", n); }
}  // namespace

// Zero-based index of the selected glass, shared by all instances; load_ke_set brings it back into
// range when the plan shrinks.
int bian_ji_ui::ci_shu_ti = 0;

namespace {

prefs::store& store() { return eng::rt().prefs(); }

// Without a stored glass list, mr_date replaces the general fallback, so display and edits start
// from the same default that ensure_lists builds from. A stored but empty list is kept as it is.
plan_lists read_lists(const std::string& mr_date) {
    plan_lists l = read_plan_lists(store());
    if (!store().has_key(glass_list_key)) l.glasses = mr_date;
    return l;
}

// Accepts null, so optional parts of the layout need no test at the call, and skips objects
// already in the wanted state.
void set_active(eng::GameObject* g, bool on) {
    if (g && g->active_self() != on) g->set_active(on);
}

void move_x(eng::GameObject* g, float x) {
    if (!g) return;
    if (auto* r = g->get<ui::RectTransform>()) r->anchored_position.x = x;
}

// The separator between runs of the summary; the line may break at its space.
constexpr std::string_view summary_sep = ", ";

}  // namespace

void glass_tab::show_connectors(bool tip, bool tip_bu, bool zi) const {
    set_active(lian_tip, tip);
    set_active(lian_tip_bu, tip_bu);
    set_active(lian_zi, zi);
}

// A return inside fn leaves only fn, so the commit still runs; an exception passes it by.
template <typename Fn>
void bian_ji_ui::one_edit(Fn&& fn) {
    // An inner scope joins the action's own, so nested steps land together.
    prefs::store::transaction t(store());
    fn();
    t.commit();
}

void bian_ji_ui::awake() {
    on_message(editor_msg::load_date_hou_sz, [this] { load_date_hou_sz(); });
    on_message(editor_msg::sz_add_ball_text, [this] { sz_add_ball_text(); });
    on_message_int(editor_msg::load_ke_set, [this](int i) { load_ke_set(i); });
}

// The chooser and keypad may still be open from the last time, so they are closed first. The lists
// must exist before load_ui reads the plan, and load_ke_set(0) then selects the first glass.
void bian_ji_ui::on_enable() {
    set_active(jia_xuan_all_tran, false);
    if (keypad) set_active(&keypad->game_object(), false);
    one_edit([&] {
        ensure_lists(false);
        load_ui();
        load_ke_set(0);
    });
}

// Runs after a plan was loaded into the working copy. Unlike on_enable, it also rebuilds lists
// that are present but empty.
void bian_ji_ui::load_date_hou_sz() {
    one_edit([&] {
        ensure_lists(true);
        load_ui();
        load_ke_set(0);
    });
}

void bian_ji_ui::ensure_lists(bool rebuild_empty) { ensure_plan_lists(store(), mr_date, rebuild_empty); }

void bian_ji_ui::write_all(const plan_entries& e) {
    const plan_lists l = join_entries(e);
    auto& s = store();
    // Glass list first, then the pop, set and link lists, all in the one
    // transaction of the action.
    s.set_string(glass_list_key, l.glasses);
    s.set_string(pop_list_key, l.pops);
    s.set_string(player_names::mr_all_ball_date_name, l.ball_sets);
    s.set_string(player_names::mr_is_use_last_glass_ball_name, l.links);
    // dates mirrors the stored glass list, so it changes with each write.
    dates = l.glasses;
}

void bian_ji_ui::set_tab(const glass_tab& tab, const plan_view& v, int i, bool selected) const {
    const int n = v.glass_count();
    const bool linked = v.is_linked(i);
    // The bound is tested first, as the last glass has no follower to ask about.
    const bool next_linked = i + 1 < n && v.is_linked(i + 1);
    if (tab.shu) {
        tab.shu->text = std::to_string(v.glass_number(i));
        // The outline marks a glass that is not linked to the one before it.
        tab.shu->outline = !linked;
        tab.shu->color = selected ? ui::style::kWhite : ui::style::kInk;
    }
    if (tab.bg) tab.bg->color = selected ? ui::style::kSecondary : ui::style::kNeutral;
    // In a chain of three, the head shows all three connector parts, the middle glass the first
    // and third, and the last glass the first alone. A glass outside a chain shows none.
    tab.show_connectors(linked || next_linked, !linked && next_linked, next_linked);
}

// Refreshes the tab row and the add and remove buttons by glass count alone. The selection may be
// out of date here, for example after a removal, so the callers follow with load_ke_set.
void bian_ji_ui::load_ui() {
    const plan_view v(read_lists(mr_date));
    dates = v.lists().glasses;
    const int n = v.glass_count();
    for (int i = 0; i < max_glasses; ++i) {
        const glass_tab& tab = ke_s[static_cast<std::size_t>(i)];
        set_active(tab.obj, i < n);
        if (i < n) set_tab(tab, v, i, i == ci_shu_ti);
    }
    set_active(jia_obj, n < max_glasses);
    if (jia_copy_btn) jia_copy_btn->interactable = n < max_glasses;
    set_active(jian_obj, n > 1);
}

void bian_ji_ui::load_ke_set(int i_ke_shu) {
    one_edit([&] {
        const plan_view v(read_lists(mr_date));
        const int n = v.glass_count();
        // The inner max keeps the upper bound at 0 for an empty plan, since clamp needs low <=
        // high. With 3 glasses, index 5 becomes 2.
        ci_shu_ti = std::clamp(i_ke_shu, 0, std::max(n - 1, 0));
        const int ci = ci_shu_ti;
        dates = v.lists().glasses;
        move_x(zhi_xiang, tab_x0 + tab_step * static_cast<float>(std::min(ci, max_glasses - 1)));
        for (int i = 0; i < max_glasses && i < n; ++i) set_tab(ke_s[static_cast<std::size_t>(i)], v, i, i == ci);

        // Both values must come from the glass just selected, because sz_date_txt later writes
        // them back as a pair.
        picks_ = v.picks(ci);
        seconds_ = plk::shown_seconds(v.record(ci).blow_time);
        if (xuan_shu) xuan_shu->text = picks_text(picks_);
        if (bloom_time) bloom_time->text = std::to_string(seconds_);

        if (is_shan_tog) {
            // Setting the toggle can call its listener, sz_is_shan. The flag makes that call
            // return at once, so merely selecting a glass does not store a pop flag or play a
            // sound.
            is_sz_shan = false;
            is_shan_tog->set_is_on(v.pops(ci));
            is_sz_shan = true;
        }
        const bool linked = v.is_linked(ci);
        set_active(jia_obj, n < max_glasses);
        // Tighter than load_ui: a linked glass cannot be copied, even when there is room.
        if (jia_copy_btn) jia_copy_btn->interactable = n < max_glasses && !linked;
        if (sz_add_ball_btn) {
            // The button appears only when a handler for opening the ball set editor has been set.
            set_active(&sz_add_ball_btn->game_object(), static_cast<bool>(open_ball_set));
            sz_add_ball_btn->interactable = !linked;
        }
        // Must follow the toggle update above, as it takes the pop state from the toggle and would
        // otherwise apply the previous glass's limits.
        xian_xuan_shu_2();
        if (!linked) {
            sz_add_ball_text();
            set_active(all_add_ball_txt ? &all_add_ball_txt->game_object() : nullptr, true);
            set_active(use_last_glass_txt ? &use_last_glass_txt->game_object() : nullptr, false);
        } else {
            set_active(all_add_ball_txt ? &all_add_ball_txt->game_object() : nullptr, false);
            if (use_last_glass_txt) {
                // A linked glass draws from its chain, so it shows what is left over instead of a
                // set. A negative leftover is shown as 0.
                use_last_glass_txt->text =
                    txt_n("leftover_n", std::max(v.leftover_count(ci), 0)) + "  <color=#8A90A8>" +
                    txt_n("linked_to_n", v.glass_number(ci)) + "</color>";
                set_active(&use_last_glass_txt->game_object(), true);
            }
        }
        // A count above 1 is not enough here: removal can take a range of glasses, and that range
        // may be the whole plan.
        set_active(jian_obj, !removal_empties_plan(v, ci));
        show_picks();
    });
}

void bian_ji_ui::show_picks() {
    if (xuan_shu) xuan_shu->text = picks_text(picks_);
    if (!all_num) return;
    // The pick buttons are matched by name, so the child for 3 picks must be called "3".
    for (const auto& child : all_num->children()) {
        const bool chosen = child->name == std::to_string(picks_);
        if (auto* bg = child->find("bg")) {
            if (auto* img = bg->get<ui::Image>()) img->color = chosen ? ui::style::kSecondary : ui::style::kNeutral;
        }
        if (auto* l = child->find("label")) {
            if (auto* t = l->get<ui::Text>()) t->color = chosen ? ui::style::kWhite : ui::style::kInk;
        }
    }
}

// Fits the pick buttons, the pop toggle and the current pick count to what the chain can supply.
void bian_ji_ui::xian_xuan_shu_2() {
    one_edit([&] {
        const plan_view v(read_lists(mr_date));
        const int ci = ci_shu_ti;
        // The toggle wins over the stored flag because sz_is_shan calls this before it stores the
        // new state.
        const bool pop_on = is_shan_tog ? is_shan_tog->is_on() : v.pops(ci);
        const pick_limits lim =
            plk::xian_xuan_shu_2(v, ci, pop_on, store().has_key(player_names::mr_all_ball_date_name));
        if (is_shan_tog) is_shan_tog->interactable = lim.toggle_enabled;
        if (all_num) {
            for (int k = 1; k <= pick_buttons; ++k) set_active(all_num->find(std::to_string(k)), k <= lim.buttons);
        }
        // With pop on, 5 picks and 3 buttons become 3, and the lower count is stored. With pop off
        // the count is left alone.
        if (pop_on && picks_ > lim.buttons) {
            picks_ = lim.buttons;
            sz_date_txt();
        }
        show_picks();
    });
}

// Writes picks_ and seconds_ together into the selected glass's record, so both must be current
// even when only one was edited.
void bian_ji_ui::sz_date_txt() {
    dates = plk::sz_date_txt(store().get_string(glass_list_key, mr_date), ci_shu_ti, picks_, seconds_);
    store().set_string(glass_list_key, dates);
}

void bian_ji_ui::sz_xuan_shu_2(int picks) {
    one_edit([&] {
        picks_ = std::clamp(picks, min_picks, max_picks);
        // Stored before the limits are applied, because these are worked out from the plan in the
        // store. The shared transaction makes both writes land as one.
        sz_date_txt();
        // A pick the chain cannot supply is lowered again at once.
        xian_xuan_shu_2();
        play_sound();
    });
}

// Shows the accepted value in place of the typed text and keeps it in seconds_, without storing
// it; sz_2_bloom_time adds the write.
int bian_ji_ui::xian_bloom_time(const std::string& i_txt) {
    seconds_ = plk::xian_bloom_time(i_txt);
    if (bloom_time) bloom_time->text = std::to_string(seconds_);
    return seconds_;
}

void bian_ji_ui::sz_2_bloom_time(const std::string& i_txt) {
    one_edit([&] {
        xian_bloom_time(i_txt);
        sz_date_txt();
    });
}

void bian_ji_ui::sz_is_shan(bool i_b) {
    if (!is_sz_shan) return;
    one_edit([&] {
        // Reads the new state from the toggle and not from i_b, so the toggle must already have
        // changed when this handler runs. Switching pop on may lower the picks before the flag is
        // stored.
        xian_xuan_shu_2();
        auto& s = store();
        const int n = glass_count(s.get_string(glass_list_key, mr_date));
        s.set_string(pop_list_key, plk::sz_is_shan(s.get_string(pop_list_key, fallback_flag_list), n, ci_shu_ti, i_b));
        play_sound();
    });
}

void bian_ji_ui::sz_jia_ke_xuan() {
    const plan_view v(read_lists(mr_date));
    const int n = v.glass_count();
    // A full plan has no room for another glass, so the chooser stays closed.
    if (n >= max_glasses) return;
    for (int i = 0; i < max_glasses; ++i) {
        const glass_tab& tab = ke_s_jia_xuan[static_cast<std::size_t>(i)];
        set_active(tab.obj, i < n);
        if (i >= n) continue;
        if (tab.shu) {
            tab.shu->text = std::to_string(v.glass_number(i));
            tab.shu->outline = !v.is_linked(i);
        }
        // Shows an insert marker only where insert_marker_after allows a new glass behind glass i.
        set_active(tab.jia_xuan, insert_marker_after(v, i));
    }
    set_active(ke_use_last_xuan, false);
    set_active(ball_ke_tip, false);
    set_active(jia_xuan_all_tran, true);
    // -1 means a new glass is added; an index of 0 or more names the glass to copy.
    copy_date_shu = -1;
    play_sound();
}

void bian_ji_ui::sz_copy_jia_ke_xuan() {
    const plan_view v(read_lists(mr_date));
    const int ci = ci_shu_ti;
    if (v.glass_count() >= max_glasses || v.is_linked(ci)) return;
    // Must come first: it resets copy_date_shu and hides the copy tip and the linked marker, which
    // the lines below then set for a copy.
    sz_jia_ke_xuan();
    set_active(ball_ke_tip, true);
    if (ball_ke_txt) ball_ke_txt->text = txt_n("copy_of_n", v.glass_number(ci));
    jia_use_last_ke_shu = linked_copy_position(v, ci);
    const int e = jia_use_last_ke_shu - 1;
    // A position of 0 or less means that no linked copy is offered. Otherwise the marker sits half
    // a step past the glass before it: position 3 gives e = 2 and an x of tab_x0 plus 2.5 steps.
    const bool offered = jia_use_last_ke_shu > 0 && e < max_glasses;
    if (offered) move_x(ke_use_last_xuan, tab_x0 + tab_step * static_cast<float>(e) + tab_step * 0.5f);
    set_active(ke_use_last_xuan, offered);
    copy_date_shu = ci;
}

void bian_ji_ui::close_chooser() { set_active(jia_xuan_all_tran, false); }

void bian_ji_ui::jia_ke_xuan(int i_xuan) {
    one_edit([&] { jia_ke_xuan_sz(i_xuan, false); });
    close_chooser();
    play_sound();
}

void bian_ji_ui::jia_use_last_ke_xuan() {
    // The position may be left from an earlier copy, but opening the chooser for a plain add sets
    // copy_date_shu to -1, which stops it from being used.
    if (jia_use_last_ke_shu > 0 && copy_date_shu >= 0) one_edit([&] { jia_ke_xuan_sz(jia_use_last_ke_shu, true); });
    close_chooser();
    play_sound();
}

void bian_ji_ui::jia_ke_xuan_sz(int at, bool linked) {
    plan_entries e = split_for_edit(read_lists(mr_date));
    // A refused insertion returns before anything is written or redrawn.
    if (!plk::jia_ke_xuan_sz(e, at, copy_date_shu, linked, mr_date)) return;
    write_all(e);
    load_ui();
    // Selects the new glass, after load_ui has shown its tab.
    load_ke_set(at);
}

void bian_ji_ui::sz_jian_ke_ui() {
    const plan_view v(read_lists(mr_date));
    const int ci = ci_shu_ti;
    if (removal_empties_plan(v, ci)) return;
    removal_ = removal_range(v, ci);
    play_sound();
    // The range is worked out for the dialog; jian_ke finds it again on confirmation. The callback
    // holds this, so the editor must outlive the dialog.
    open_removal_confirm(scene(), v, removal_, [this] { jian_ke(); });
}

void bian_ji_ui::jian_ke() {
    one_edit([&] {
        // Read again: what goes is what the plan holds now.
        const plan_view v(read_lists(mr_date));
        const int ci = ci_shu_ti;
        if (removal_empties_plan(v, ci)) return;
        const glass_range r = removal_range(v, ci);
        // The range is measured once, before the first removal changes the plan. Each removal
        // moves the next glass down to ci, so with ci = 1 and size 3 the same index takes glasses
        // 1, 2 and 3.
        for (int k = 0; k < r.size(); ++k) jian_by_ci_shu(ci);
        load_ui();
        // load_ui has just refreshed dates, so this counts the glasses that remain. If ci was 4
        // and 4 glasses are left, glass 3 is selected.
        load_ke_set(std::min(ci, glass_count(dates) - 1));
    });
    play_sound();
}

void bian_ji_ui::jian_by_ci_shu(int i_ci_ti) {
    // A removal reads a missing set list as the numbers 1 to 10.
    plan_lists l = read_lists(mr_date);
    if (!store().has_key(player_names::mr_all_ball_date_name)) l.ball_sets = std::string(removal_fallback_ball_set_list);
    plan_entries e = split_for_edit(l);
    // A failed removal leaves the stored lists as they were.
    if (!plk::jian_by_ci_shu(e, i_ci_ti)) return;
    write_all(e);
}

void bian_ji_ui::sz_add_ball_text() {
    one_edit([&] {
        if (!store().has_key(player_names::mr_all_ball_date_name)) return;
        // Runs first because a changed set can change the pick limits and even the stored glass
        // list; the plan is read after it to see the result.
        xian_xuan_shu_2();
        const plan_view v(read_lists(mr_date));
        if (all_add_ball_txt) {
            // The summary comes from the chain's head, whose set the linked glasses share.
            const std::string summary = ball_set_summary(v.ball_set(v.chain_head(ci_shu_ti)), summary_sep);
            all_add_ball_txt->text = summary.empty() ? txt("no_balls") : summary;
        }
    });
}

void bian_ji_ui::kai_add_ball() {
    const plan_view v(read_lists(mr_date));
    // A linked glass takes its balls from the chain, so the set editor opens only for a glass that
    // is not linked.
    if (v.is_linked(ci_shu_ti) || !open_ball_set) return;
    play_sound();
    open_ball_set();
}

void bian_ji_ui::kai_bloom_time() {
    if (!keypad) return;
    play_sound();
    keypad->game_object().set_active(true);
}

void bian_ji_ui::play_sound() {
    if (ui_sound) scene().instantiate(ui_sound);
}

}  // namespace plk
