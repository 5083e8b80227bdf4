/*
 * Pages through the drawn-result history kept in the preference store and hands one record at a
 * time to the detail view. Opening the list first compacts the stored keys, then returns to the
 * full list at page 1; later page changes go through sz_list, which reads the store afresh and
 * renames the buttons to their list positions. Those names link the parts: a click parses the name
 * into the shared li_shi_xi_jie::li_shi_shu, and sz_xuan_bg looks the button up by that same
 * number.
 */
#include "results/li_shi_list.hpp"

#include <algorithm>
#include <cmath>

#include "appearance/ball_colors.hpp"
#include "appearance/color_text.hpp"
#include "core/ball_numbers.hpp"
#include "core/player_names.hpp"
#include "core/text_util.hpp"
#include "engine/core/scene.hpp"
#include "engine/prefs/store.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/modal.hpp"
#include "engine/ui/page_slider.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_context.hpp"
#include "results/li_shi_records.hpp"
#include "results/li_shi_xi_jie.hpp"
#include "results/record_card.hpp"
#include "settings/texts/texts.hpp"

namespace plk {

namespace {

constexpr char kSep = li_shi_records::record_separator;
constexpr char kVt = li_shi_records::companion_separator;

std::string read(const prefs::store& s, std::string_view key) { return s.get_string(std::string(key)); }

// Companion entries: an empty key stands for as many empty entries as needed.
std::vector<std::string> entries_of(std::string_view list) {
    if (list.empty()) return {};
    return split(list, kVt);
}

// The view covers the by-value parameter, so it is valid only until join returns, and it has no
// terminating null.
std::string join_entries(const std::vector<std::string>& v, char sep) { return join(v, std::string_view(&sep, 1)); }

}  // namespace

// An empty history means no records here, while li_shi_records::record_count counts the same text
// as one.
std::vector<std::string> li_shi_list::items_of(std::string_view i_list) {
    if (i_list.empty()) return {};
    return split(i_list, kSep);
}

// The stored index is added as a third field because the filtered list loses the original
// positions, and the companion lists can only be read by those. With "7?0!5*12?1" the result is
// "5*12?1?1": the record, its flag, then index 1. Records without a flag, deletion marks among
// them, are skipped.
std::string li_shi_list::huo_lock_only_date(std::string_view i_history) {
    std::string out;
    const auto items = items_of(i_history);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto f = split(items[i], '?');
        if (f.size() < 2 || f[1] != "1") continue;
        if (!out.empty()) out += kSep;
        out += items[i];
        out += '?';
        out += std::to_string(i);
    }
    return out;
}

// Only the part before the first "?" is drawn, so a plain record and one from the locked list give
// the same dots. "5*12_7?0" becomes two dots, a line break and one dot. An empty glass between two
// others still gets its line break, which keeps the rows in step with the glasses.
std::string li_shi_list::huo_dots(std::string_view i_record, std::string_view i_colors_snapshot) {
    const std::string drawn = split(i_record, '?')[0];
    const auto colors = i_colors_snapshot.empty() ? std::vector<std::string>{}
                                                  : split(i_colors_snapshot, li_shi_records::slot_separator);
    std::string out;
    const auto glasses = split(drawn, '_');
    for (std::size_t g = 0; g < glasses.size(); ++g) {
        // An empty glass (nothing left to draw) has no dot, not a ball 0.
        if (!glasses[g].empty())
            for (const auto& b : split(glasses[g], '*')) {
                const int e = ball_entry_index(parse_int(b));
                glm::vec4 c = kDefaultBallColor;
                // A ball with no slot, a slot beyond the snapshot or an empty slot keeps the
                // default colour, so a record without a snapshot still shows all its dots.
                if (e >= 0 && static_cast<std::size_t>(e) < colors.size() && !colors[static_cast<std::size_t>(e)].empty())
                    c = sz_ball_color::Huo_ball_c_by_date(colors[static_cast<std::size_t>(e)]);
                out += "<color=#";
                out += color_text(c);
                out += ">\u2022</color>";
            }
        if (g + 1 < glasses.size()) out += '\n';
    }
    return out;
}

// Filters the history and the four companion lists by the same index, which keeps entry k of each
// with record k. "a?0!shan!b?1" with the times t0, t1, t2 becomes "a?0!b?1" with t0, t2. When no
// item is exactly the mark, k is left as it was and the caller has nothing to write.
bool li_shi_list::compact(li_shi_keys& k) {
    if (k.li_shi.empty()) return false;
    const auto items = items_of(k.li_shi);
    if (std::find(items.begin(), items.end(), shan_mark) == items.end()) return false;
    const auto n = entries_of(k.names), c = entries_of(k.colors), t = entries_of(k.times),
               r = entries_of(k.replays);
    std::vector<std::string> ki, kn, kc, kt, kr;
    // A companion list may be empty or shorter than the history; the gaps read as empty entries,
    // so after compaction each list has one entry per kept record.
    auto at = [](const std::vector<std::string>& v, std::size_t i) { return i < v.size() ? v[i] : std::string(); };
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] == shan_mark) continue;
        ki.push_back(items[i]);
        kn.push_back(at(n, i));
        kc.push_back(at(c, i));
        kt.push_back(at(t, i));
        kr.push_back(at(r, i));
    }
    k.li_shi = join_entries(ki, kSep);
    k.names = join_entries(kn, kVt);
    k.colors = join_entries(kc, kVt);
    k.times = join_entries(kt, kVt);
    k.replays = join_entries(kr, kVt);
    return true;
}

void li_shi_list::sz_lishi_dates(prefs::store& store) {
    li_shi_keys k{read(store, player_names::li_shi_date), read(store, player_names::li_shi_name_date),
                  read(store, player_names::li_shi_color_date), read(store, player_names::li_shi_time_date),
                  read(store, player_names::li_shi_replay_date)};
    if (!compact(k)) return;
    // The five lists are rewritten under one transaction, since a history shortened without its
    // companions would pair records with the wrong names, colours and times.
    prefs::store::transaction t(store);
    store.set_string(std::string(player_names::li_shi_date), k.li_shi);
    store.set_string(std::string(player_names::li_shi_name_date), k.names);
    store.set_string(std::string(player_names::li_shi_color_date), k.colors);
    store.set_string(std::string(player_names::li_shi_time_date), k.times);
    store.set_string(std::string(player_names::li_shi_replay_date), k.replays);
    t.commit();
}

void li_shi_list::awake() {
    // Both controls also report changes made by code, so the handlers check is_sz and
    // is_sz_lock_only before acting.
    if (hua_tiao) hua_tiao->on_value_changed.add_listener([this](float v) { sz_slider(v); });
    if (lock_only_tog) lock_only_tog->on_value_changed.add_listener([this](bool b) { sz_show_lock_only(b); });
}

void li_shi_list::on_enable() { da_kai_ui(); }

void li_shi_list::da_kai_ui() {
    // Compaction has to come before reset_view reads the history, or deletion marks would take up
    // buttons and be counted in the pages.
    sz_lishi_dates(eng::rt().prefs());
    if (auto* d = eng::get(xi_jie_all)) d->set_active(false);
    if (auto* u = eng::get(xi_jie_uis)) u->set_active(false);
    if (auto* u = eng::get(xi_jie_ui_back)) u->set_active(true);
    if (auto* l = eng::get(all_list_obj)) l->set_active(true);
    if (on_view) on_view(false);
    // The flag is down while the switch is put back, so sz_show_lock_only returns at once instead
    // of resetting the view and playing its sound. It stays up afterwards for real clicks.
    is_sz_lock_only = false;
    if (lock_only_tog) lock_only_tog->set_is_on(false);
    is_sz_lock_only = true;
    // This is a static member, so it keeps its value from an earlier showing; it must be cleared
    // before reset_view picks the list to show.
    is_lock_only = false;
    reset_view();
}

void li_shi_list::reset_view() {
    // -1 means no record is selected. The number is a position in the list being shown, so it
    // would point at another record once the list is switched or emptied.
    li_shi_xi_jie::li_shi_shu = -1;
    if (auto* x = eng::get(xuan_bg)) x->set_active(false);
    if (jia_btn) jia_btn->interactable = true;
    if (jian_btn) jian_btn->interactable = false;
    sz_list(1);
    ui::set_slider_silently(*this, 1.0f);
}

void li_shi_list::sz_list(int i_ye_shu) {
    auto& store = eng::rt().prefs();
    const std::string history = read(store, player_names::li_shi_date);
    if (is_lock_only) lock_only_date = huo_lock_only_date(history);
    const auto entries = items_of(is_lock_only ? std::string_view(lock_only_date) : std::string_view(history));
    // Goes by the whole history, not the filtered entries: deleting everything stays possible when
    // the locked list is empty.
    if (shan_all_btn) shan_all_btn->interactable = !history.empty();
    const int b = static_cast<int>(buttons.size());
    // The range follows the list, so no page of nothing but empty buttons is offered.
    const int pages = b > 0 ? std::max<int>(1, (static_cast<int>(entries.size()) + b - 1) / b) : 1;
    ui::set_slider_range_silently(*this, 1.0f, static_cast<float>(pages));
    ye_shu = ui::show_page(ui::parts_of(*this), i_ye_shu, ui::page_range(hua_tiao, {1, pages}));

    const auto colors = entries_of(read(store, player_names::li_shi_color_date));
    const auto times = entries_of(read(store, player_names::li_shi_time_date));
    auto set_text = [](eng::GameObject& g, const char* child, const std::string& text) {
        if (auto* c = g.find(child))
            if (auto* t = c->get<ui::Text>()) t->text = text;
    };
    for (int a = 0; a < b; ++a) {
        ui::Button* btn = buttons[static_cast<std::size_t>(a)];
        if (!btn) continue;
        auto& g = btn->game_object();
        // Position in the shown list, counted from 0. With 10 buttons and 23 entries there are (23
        // + 9) / 10 = 3 pages; on page 3 button 2 gets 22, the last record, and button 3 gets 23
        // and is blanked below.
        const int l = b * (ye_shu - 1) + a;
        g.name = std::to_string(l);
        auto* cap_obj = g.find("label");
        auto* cap = cap_obj ? cap_obj->get<ui::Text>() : nullptr;
        auto* lock = g.find("lock");
        if (l >= static_cast<int>(entries.size())) {
            btn->interactable = false;
            if (cap) cap->text.clear();
            if (lock) lock->set_active(false);
            set_text(g, "when", "");
            set_text(g, "first", "");
            continue;
        }
        const std::string& entry = entries[static_cast<std::size_t>(l)];
        const auto f = split(entry, '?');
        std::size_t stored = static_cast<std::size_t>(l);
        // In the locked list l is not the stored position, so the third field supplies it. If that
        // field is absent, colors.size() lies just past the end and the snapshot comes out empty.
        if (is_lock_only) stored = f.size() > 2 ? static_cast<std::size_t>(std::max(0, parse_int(f[2]))) : colors.size();
        const std::string_view snapshot = stored < colors.size() ? std::string_view(colors[stored]) : std::string_view();
        btn->interactable = true;
        if (cap) cap->text = huo_dots(entry, snapshot);
        set_text(g, "when", stored < times.size() ? record_when(times[stored]) : std::string());
        set_text(g, "first", record_first_balls(f[0]));
        if (lock) lock->set_active(f.size() > 1 && f[1] != "0");
    }
    sz_xuan_bg();
}

// Relies on the names given by sz_list, so it runs after the page is filled. With record 3
// selected and page 2 showing buttons 10 to 19, no name matches. The frame is hidden first, so
// each early return leaves it off.
void li_shi_list::sz_xuan_bg() {
    auto* frame = eng::get(xuan_bg);
    if (!frame) return;
    frame->set_active(false);
    auto* root = eng::get(btn_root);
    if (!root || li_shi_xi_jie::li_shi_shu < 0) return;
    auto* b = root->find(std::to_string(li_shi_xi_jie::li_shi_shu));
    if (!b) return;
    auto* br = b->get<ui::RectTransform>();
    auto* fr = frame->get<ui::RectTransform>();
    if (!br || !fr) return;
    // The frame is a sibling of the buttons: take the button's placement.
    static_cast<ui::RectLayout&>(*fr) = static_cast<const ui::RectLayout&>(*br);
    frame->set_active(true);
}

void li_shi_list::sz_slider(float i_shu) {
    if (!is_sz) return;
    // A slider between two pages counts as the lower one: 2.7 shows page 2.
    sz_list(static_cast<int>(std::floor(i_shu)));
}

void li_shi_list::jia_jian_ye_shu(int i_shu) {
    if (auto* l = eng::get(all_list_obj)) l->set_active(true);
    const int p = ye_shu + i_shu;
    sz_list(p);
    ui::set_slider_silently(*this, static_cast<float>(p));
}

void li_shi_list::yx_chu_xi_jie(eng::GameObject& i_obj) {
    if (ui_sound) scene().instantiate(ui_sound);
    if (auto* l = eng::get(all_list_obj)) l->set_active(false);
    auto* detail = eng::get(xi_jie_all);
    // The detail is switched off before the selection changes and on again as the last step. An
    // already open detail is thereby enabled anew, with li_shi_shu already pointing at the clicked
    // record.
    if (detail) detail->set_active(false);
    li_shi_xi_jie::li_shi_shu = parse_int(i_obj.name);
    sz_xuan_bg();
    if (auto* u = eng::get(xi_jie_uis)) u->set_active(true);
    if (auto* u = eng::get(xi_jie_ui_back)) u->set_active(false);
    if (on_view) on_view(true);
    if (detail) detail->set_active(true);
}

void li_shi_list::sz_show_lock_only(bool i_b) {
    if (!is_sz_lock_only) return;
    // Set before reset_view, which reads it to choose the list and drops the selection, as
    // positions differ between the two lists.
    is_lock_only = i_b;
    reset_view();
    if (ui_sound) scene().instantiate(ui_sound);
}

void li_shi_list::shan_all() {
    if (ui_sound) scene().instantiate(ui_sound);
    // Counts the full history even while only locked records are listed, because the deletion
    // takes locked and unlocked records alike.
    const auto n = items_of(read(eng::rt().prefs(), player_names::li_shi_date)).size();
    ui::ModalContent q;
    q.title = txt("history_delete_all");
    q.message = shan_all_li_shi_txt_by_lang(current_language(), n);
    q.buttons = {{txt("names_cancel"), ui::ModalButtonStyle::Neutral, {}, "shan_all_no"},
                 {txt("history_delete_all_yes"), ui::ModalButtonStyle::Destructive, [this] { sz_shan_all(); },
                  "shan_all_yes", false}};
    // The app's canvases turn with the screen; the question follows them.
    const glm::vec2 screen = ui::context().screen;
    if (screen.x > screen.y) q.reference_resolution = {2340.0f, 1080.0f};
    ui::Modal::open(scene(), q);
}

bool li_shi_list::shan_all_keys(prefs::store& store) {
    prefs::store::transaction t(store);
    for (auto key : {player_names::li_shi_date, player_names::li_shi_name_date, player_names::li_shi_color_date,
                     player_names::li_shi_time_date, player_names::li_shi_replay_date})
        store.set_string(std::string(key), "");
    return t.commit();
}

void li_shi_list::sz_shan_all() {
    shan_all_keys(eng::rt().prefs());
    // Reads the store again, so the page, its range and the delete button show what the store
    // holds after the attempt.
    reset_view();
    if (ui_sound) scene().instantiate(ui_sound);
}

std::string shan_all_li_shi_txt_by_lang(Language i_lang, std::size_t i_n) {
    const std::string n = std::to_string(i_n);
    switch (i_lang) {
    case Language::CN_S:
        return "确定要删除全部\n<size=38><color=grey>" + n + "</color></size> 个\n历史记录吗？";
    case Language::CN_T:
        return "確定要刪除全部\n<size=38><color=grey>" + n + "</color></size> 個\n歷史記錄嗎？";
    case Language::JA:
        return "<size=38><color=grey>" + n + "</color></size>つの履歴をすべて削除してもよろしいですか?";
    // English leaves the switch for the final return, which also serves a language value not
    // listed here.
    case Language::EN:
        break;
    }
    return "Are you sure you want to delete all <size=36><color=grey>" + n + "</color></size> history?";
}

}  // namespace plk
