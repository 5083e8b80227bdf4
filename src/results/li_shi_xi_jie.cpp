/*
 * Turns the stored history into a working list and shows one of its records at a time, with
 * locking, deleting, sorting, names and replay. `li_shi_ti` holds that list, and each entry
 * carries the index of its record in the store, which is also the index into the companion lists
 * of times, names, colours and replays. `on_enable` builds the list, and every change of record
 * goes through `sz_xi_jie`, which redraws the rows and refills the texts in `copy_jg_txt`. Edits
 * write to the store and to the working list together. Deleted records stay as marks until
 * `on_disable` tidies the store, so indexes hold while the detail is open.
 */
#include "results/li_shi_xi_jie.hpp"

#include <algorithm>
#include <cmath>

#include "appearance/ball_colors.hpp"
#include "appearance/ball_face.hpp"
#include "core/ball_numbers.hpp"
#include "core/player_names.hpp"
#include "core/text_util.hpp"
#include "machine/draw_tape.hpp"
#include "results/glass_labels.hpp"
#include "machine/tape_checks.hpp"
#include "engine/core/scene.hpp"
#include "engine/prefs/store.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/page_slider.hpp"
#include "engine/ui/ui_context.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/sheet.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/style.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "results/copy_jg_txt.hpp"
#include "results/huo_date_txt.hpp"
#include "results/li_shi_list.hpp"
#include "results/li_shi_records.hpp"
#include "results/over_ball_name.hpp"
#include "results/pai_xv.hpp"

namespace plk {

namespace {

// A stored record is its result, a '?' and a lock flag. Within the result '_' parts the glasses
// and '*' the balls of a glass, so "3*7_5?1" is two glasses, 3 and 7 then 5, locked.
constexpr char kSep = li_shi_records::record_separator;
constexpr std::string_view kShan = li_shi_list::shan_mark;
constexpr int kPlaces = 10;  // a glass makes at most eight picks

std::string read(const prefs::store& s, std::string_view key) { return s.get_string(std::string(key)); }

// `kSep` is a single char with no terminator after it, so the view is given its length of 1.
std::string join_items(const std::vector<std::string>& v) { return join(v, std::string_view(&kSep, 1)); }

std::string field(const std::vector<std::string>& f, std::size_t i) { return i < f.size() ? f[i] : std::string(); }

// Companion entry i (empty when the list is short or empty).
std::string companion(const prefs::store& s, std::string_view key, int i) {
    const std::string list = read(s, key);
    if (list.empty() || i < 0) return {};
    const auto v = split(list, li_shi_records::companion_separator);
    return static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : std::string();
}

}  // namespace

// Picks one to three columns for the largest ball, all measured in ball widths: a row is 1.15 high
// and its balls plus 1.3 wide. Five rows of five balls on an 800 by 200 card, largest 50: one
// column gives 200 / 5.75 = 34.8; two give three rows each and reach the cap of 50; three give 800
// / 18.9 = 42.3. Two columns win, 172.5 high, with no scrolling.
RecordRows fit_record_rows(glm::vec2 card, std::size_t rows, std::size_t most_balls, float largest, float least) {
    const std::size_t n = std::max<std::size_t>(rows, 1);
    // A row is its balls and the glass's disc before them, with a little air.
    const float row_w = static_cast<float>(std::max<std::size_t>(most_balls, 1)) + 1.3f;
    // Rounds up, so the last column may be shorter: seven rows in two columns are (7 + 1) / 2 = 4
    // in the first and 3 in the second.
    auto per_column = [n](int c) { return static_cast<int>((n + static_cast<std::size_t>(c) - 1) / static_cast<std::size_t>(c)); };
    RecordRows best;
    for (int c = 1; c <= 3 && static_cast<std::size_t>(c) <= n; ++c) {
        const int per = per_column(c);
        const float tall = card.y / (1.15f * static_cast<float>(per));
        const float wide = card.x / (static_cast<float>(c) * row_w);
        const float place = std::min({largest, tall, wide});
        // More columns only for clearly larger balls.
        if (place > best.place * 1.05f) best = {c, per, place, 0.0f, false};
    }
    // Too small to read: the height no longer counts because the rows can scroll, so the width
    // alone sets the columns. With `least` 48 and five balls a row takes 302.4, so a card 700 wide
    // gets two columns. The clamp keeps at least one column even on a card narrower than a row.
    if (best.place < least) {
        const int c = std::clamp(static_cast<int>(card.x / (least * row_w)), 1, static_cast<int>(std::min<std::size_t>(n, 3)));
        best = {c, per_column(c), std::min(least, largest), 0.0f, false};
    }
    best.height = 1.15f * best.place * static_cast<float>(best.per_column);
    // Half a unit of slack, so rounding in a height that just fits does not turn scrolling on.
    best.scrolls = best.height > card.y + 0.5f;
    return best;
}

// Builds the working list, whose entries read result?lock?stored index?list index. The full view
// keeps a deleted mark in its place, so positions match the store, but does not count it in the
// last field: records A, mark, C become "A?0?0?0", the mark, "C?0?2?1". The locked view leaves out
// everything not flagged "1" and numbers what remains from 0.
std::string li_shi_xi_jie::huo_li_shi_ti(std::string_view i_history, bool i_lock_only) {
    std::vector<std::string> out;
    const auto items = li_shi_list::items_of(i_history);
    int k = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string& item = items[i];
        const std::string idx = std::to_string(i);
        // An entry is the record's result and lock flag, whatever else a
        // damaged item holds, so its third field is always the stored index.
        const auto f = split(item, '?');
        if (i_lock_only) {
            if (f.size() < 2 || f[1] != "1") continue;
            out.push_back(f[0] + "?1?" + idx + "?" + std::to_string(k++));
            continue;
        }
        if (item == kShan) {
            out.emplace_back(kShan);
            continue;
        }
        out.push_back(f[0] + "?" + (f.size() > 1 ? f[1] : std::string("0")) + "?" + idx + "?" + std::to_string(k++));
    }
    return join_items(out);
}

// Changes one flag inside the locked view without dropping the entry, so the pager does not shift
// under the user and the lock can be put back. An unlocked entry gets list index -1 and the others
// close up: "A?1?3?0", "B?1?5?1" with the first unlocked become "A?0?3?-1", "B?1?5?0".
std::string li_shi_xi_jie::huo_li_shi_ti_lock(std::string_view i_ti, int i_shu, bool i_b) {
    auto v = li_shi_list::items_of(i_ti);
    int k = 0;
    for (std::size_t j = 0; j < v.size(); ++j) {
        if (v[j] == kShan) continue;
        const auto f = split(v[j], '?');
        const std::string head = field(f, 0);
        const std::string d = field(f, 2);
        if (static_cast<int>(j) == i_shu) {
            v[j] = i_b ? head + "?1?" + d + "?" + std::to_string(k++) : head + "?0?" + d + "?-1";
        } else {
            const std::string lock = field(f, 1);
            v[j] = head + "?" + lock + "?" + d + (lock == "1" ? "?" + std::to_string(k++) : std::string("?-1"));
        }
    }
    return join_items(v);
}

// Replaces the entry by the mark and renumbers the list indexes after it; the stored index in the
// third field stays as it was. Entries already at -1, unlocked in the locked view, keep it and use
// up no number.
std::string li_shi_xi_jie::huo_li_shi_ti_shan(std::string_view i_ti, int i_shu) {
    auto v = li_shi_list::items_of(i_ti);
    int k = 0;
    for (std::size_t j = 0; j < v.size(); ++j) {
        if (static_cast<int>(j) == i_shu) v[j] = std::string(kShan);
        if (v[j] == kShan) continue;
        const auto f = split(v[j], '?');
        const std::string base = field(f, 0) + "?" + field(f, 1) + "?" + field(f, 2);
        v[j] = base + (field(f, 3) == "-1" ? std::string("?-1") : "?" + std::to_string(k++));
    }
    return join_items(v);
}

// `i_d` is an index in the store, not a position in the working list. An index out of range (-1
// included) or a deleted record gives the history back unchanged. The item is rewritten as result
// and flag only, so further fields in it are dropped.
std::string li_shi_xi_jie::with_lock(std::string_view i_history, int i_d, bool i_b) {
    auto v = li_shi_list::items_of(i_history);
    if (i_d < 0 || static_cast<std::size_t>(i_d) >= v.size() || v[static_cast<std::size_t>(i_d)] == kShan)
        return std::string(i_history);
    auto& item = v[static_cast<std::size_t>(i_d)];
    item = split(item, '?')[0] + (i_b ? "?1" : "?0");
    return join_items(v);
}

// Leaves a mark instead of erasing the item: erasing would shift the later records away from their
// entries in the companion lists.
std::string li_shi_xi_jie::with_shan(std::string_view i_history, int i_d) {
    auto v = li_shi_list::items_of(i_history);
    if (i_d < 0 || static_cast<std::size_t>(i_d) >= v.size()) return std::string(i_history);
    v[static_cast<std::size_t>(i_d)] = std::string(kShan);
    return join_items(v);
}

std::vector<std::string> li_shi_xi_jie::entries() const { return li_shi_list::items_of(li_shi_ti); }

std::string li_shi_xi_jie::shown_entry() const {
    const auto v = entries();
    if (li_shi_shu < 0 || static_cast<std::size_t>(li_shi_shu) >= v.size()) return {};
    return v[static_cast<std::size_t>(li_shi_shu)];
}

// The link from a position in the working list to the store. They differ in the locked view, where
// position 0 may be stored record 3. The -1 for a deleted or missing entry is harmless to pass on:
// `companion` returns an empty string for it, and `with_lock` and `with_shan` change nothing.
int li_shi_xi_jie::stored_index_of(std::string_view i_ti, int i_shu) {
    const auto v = li_shi_list::items_of(i_ti);
    if (i_shu < 0 || static_cast<std::size_t>(i_shu) >= v.size()) return -1;
    const std::string& e = v[static_cast<std::size_t>(i_shu)];
    if (e == kShan) return -1;
    const auto f = split(e, '?');
    return f.size() > 2 ? parse_int(f[2]) : -1;
}

// Writes the flag to the store, then renews the working list. The full view can be rebuilt from
// the history because every item keeps its position there; the locked view is edited in place,
// since a rebuild would drop the record just unlocked and move the next one under `i_shu`.
li_shi_xi_jie::edit li_shi_xi_jie::lock_entry(prefs::store& store, std::string_view i_ti, int i_shu, bool i_lock_only,
                                              bool i_b) {
    edit out;
    std::string history = read(store, player_names::li_shi_date);
    if (!history.empty()) {
        history = with_lock(history, stored_index_of(i_ti, i_shu), i_b);
        out.stored = store.set_string(std::string(player_names::li_shi_date), history);
    }
    out.ti = i_lock_only ? huo_li_shi_ti_lock(i_ti, i_shu, i_b) : huo_li_shi_ti(history, false);
    return out;
}

// An empty history is not written, yet the entry is still marked in the working list. The stored
// index is looked up in `i_ti` as it was before the mark, because a marked entry no longer carries
// one.
li_shi_xi_jie::edit li_shi_xi_jie::shan_entry(prefs::store& store, std::string_view i_ti, int i_shu) {
    edit out;
    const std::string history = read(store, player_names::li_shi_date);
    if (!history.empty())
        out.stored = store.set_string(std::string(player_names::li_shi_date), with_shan(history, stored_index_of(i_ti, i_shu)));
    out.ti = huo_li_shi_ti_shan(i_ti, i_shu);
    return out;
}

// Where the record stands in the list once deleted records, and in the locked view unlocked ones,
// are gone. Returns -1 for a record that is itself gone; an empty list or a negative `i_shu`
// passes through unchanged.
int li_shi_xi_jie::list_index_back(std::string_view i_ti, int i_shu) {
    const auto v = li_shi_list::items_of(i_ti);
    if (v.empty() || i_shu < 0) return i_shu;
    if (static_cast<std::size_t>(i_shu) >= v.size() || v[static_cast<std::size_t>(i_shu)] == kShan) return -1;
    const auto f = split(v[static_cast<std::size_t>(i_shu)], '?');
    return f.size() > 3 ? parse_int(f[3]) : -1;
}

void li_shi_xi_jie::awake() {
    if (hua_tiao) hua_tiao->on_value_changed.add_listener([this](float v) { sz_slider(v); });
    if (lock_tog) lock_tog->on_value_changed.add_listener([this](bool b) { sz_is_lock(b); });
    if (pai_xv_tog) pai_xv_tog->on_value_changed.add_listener([this](bool b) { sz_pai_xv(b); });
}

// Starts afresh from the store each time the detail is shown, as the stored indexes of an earlier
// list no longer hold after `on_disable`.
void li_shi_xi_jie::on_enable() {
    if (name_bg) name_bg->game_object().set_active(false);
    li_shi_ti = huo_li_shi_ti(read(eng::rt().prefs(), player_names::li_shi_date), li_shi_list::is_lock_only);
    // Holds off `sz_pai_xv` while the switch is reset; it would otherwise draw a record against
    // the old slider range and play the click.
    is_sz_px = false;
    if (pai_xv_tog) pai_xv_tog->set_is_on(false);
    is_sz_px = true;
    const int n = static_cast<int>(entries().size());
    // The range comes before `sz_xi_jie`, which reads it to settle `li_shi_shu`; the slider's
    // value comes after, once that index is settled.
    ui::set_slider_range_silently(*this, 0.0f, static_cast<float>(std::max(0, n - 1)));
    sz_xi_jie();
    ui::set_slider_silently(*this, static_cast<float>(li_shi_shu));
    for (auto& r : step_objs)
        if (auto* g = eng::get(r)) g->set_active(n > 1);
}

void li_shi_xi_jie::on_disable() {
    ask_full_width(false);
    if (name_bg) name_bg->game_object().set_active(false);
    li_shi_list::sz_lishi_dates(eng::rt().prefs());
}

void li_shi_xi_jie::show_lock(bool on) {
    if (auto* f = eng::get(lock_bian)) f->set_active(on);
}

void li_shi_xi_jie::show_deleted() {
    // Switching the toggle off here only shows a state. With `is_sz_lock` false the listener
    // returns at once, so no store write and no click follow.
    is_sz_lock = false;
    show_lock(false);
    if (lock_tog) {
        lock_tog->set_is_on(false);
        lock_tog->game_object().set_active(false);
    }
    is_sz_lock = true;
    if (shan_btn) shan_btn->game_object().set_active(false);
    if (ball_name_btn) ball_name_btn->game_object().set_active(false);
    if (share_btn) share_btn->game_object().set_active(false);  // nothing left to share
    if (replay_btn) replay_btn->game_object().set_active(false);
    if (auto* w = eng::get(replay_why)) w->set_active(false);
    if (auto* t = eng::get(shan_tip)) t->set_active(true);
    for (auto& r : all_tiao)
        if (auto* g = eng::get(r)) g->set_active(false);
    if (time_txt) time_txt->text.clear();
}

// Redraws everything for `li_shi_shu`, which may arrive out of range and is replaced by what
// `show_page` returns. The copy text is cleared first, so an empty list or a deleted record leaves
// no result of the record shown before.
void li_shi_xi_jie::sz_xi_jie() {
    // Records count from 0; the strip shows them from 1.
    li_shi_shu = ui::show_page(ui::parts_of(*this), li_shi_shu, ui::page_range(hua_tiao, {0, 0}), 1);
    copy_jg_txt::ball_jg_txt.clear();
    const auto v = entries();
    if (!v.empty()) {
        const std::string entry = shown_entry();
        if (entry == kShan) {
            show_deleted();
        } else {
            // From here to the end of the switch's update the listener is held off; otherwise
            // merely paging from a locked record to an unlocked one would write to the store.
            is_sz_lock = false;
            if (lock_tog) lock_tog->game_object().set_active(true);
            if (shan_btn) shan_btn->game_object().set_active(true);
            if (ball_name_btn) ball_name_btn->game_object().set_active(true);
            if (share_btn) share_btn->game_object().set_active(true);
            if (replay_btn) {
                replay_btn->game_object().set_active(true);
                const auto tape = read_replay_entry(
                    companion(eng::rt().prefs(), player_names::li_shi_replay_date, stored_index_of(li_shi_ti, li_shi_shu)));
                // A tape that exists but cannot be replayed leaves the button tappable and only
                // dimmed, so that a tap can bring up the explanation in `kai_replay`. With no tape
                // the button is disabled.
                replay_btn->interactable = tape.has_value();
                dim_replay(tape && !tape->replayable());
            }
            if (auto* w = eng::get(replay_why)) w->set_active(false);
            if (auto* t = eng::get(shan_tip)) t->set_active(false);
            const auto f = split(entry, '?');
            const bool locked = f.size() > 1 && f[1] != "0";
            show_lock(locked);
            if (lock_tog) lock_tog->set_is_on(locked);
            is_sz_lock = true;
            auto& store = eng::rt().prefs();
            const int d = stored_index_of(li_shi_ti, li_shi_shu);
            const auto colors = split_colors_record(companion(store, player_names::li_shi_color_date, d));
            for (auto& r : all_tiao)
                if (auto* g = eng::get(r)) g->set_active(false);
            const auto glasses = split(f[0], '_');
            const auto numbers = glass_numbers(record_links(companion(store, player_names::li_shi_replay_date, d)),
                                               static_cast<int>(glasses.size()));
            // The rows fit their card: one column of rows where the card is tall,
            // two or three side by side where it is short and wide (a phone on
            // its side, a wide screen), whichever gives the larger balls.
            std::size_t most = 1;
            // An empty glass counts as two places wide, since its row shows the "none" object
            // instead of balls.
            for (const auto& g : glasses) most = std::max<std::size_t>(most, g.empty() ? 2 : split(g, '*').size());
            const RecordRows grid = place_rows(glasses.size(), most);
            const float place = grid.place;
            const float row_h = place * 1.15f;
            for (std::size_t b = 0; b < glasses.size() && b < all_tiao.size(); ++b) {
                // Comes before the check for a missing row, so each glass keeps its own line in
                // the copied text.
                if (b > 0) copy_jg_txt::ball_jg_txt += copy_jg_txt::huan_hang_txt;
                auto* row = eng::get(all_tiao[b]);
                if (!row) continue;
                row->set_active(true);
                const std::string sorted = pai_xv_txt(glasses[b]);
                const auto balls = sorted.empty() ? std::vector<std::string>{} : split(sorted, '*');
                // Rows are reused from record to record, so places left from a longer glass are
                // hidden first.
                for (int j = 0; j < kPlaces; ++j)
                    if (auto* p = row->find(std::to_string(j))) p->set_active(false);
                std::string glass_text;
                int shown = 0;
                for (std::size_t j = 0; j < balls.size(); ++j) {
                    auto* p = row->find(std::to_string(j));
                    if (!p) continue;
                    p->set_active(true);
                    const int n = parse_int(balls[j]);
                    const std::string label = ball_label(n);
                    if (j > 0) glass_text += copy_jg_txt::jg_jg_txt;
                    glass_text += label;
                    if (auto* face = p->get<ball_face>()) face->show(label, colors_of_entry(entry_for_ball(colors, n)));
                    ++shown;
                }
                copy_jg_txt::ball_jg_txt += glass_text;
                if (auto* none = row->find("none")) none->set_active(shown == 0);
                if (auto* t = row->find("glass_txt/Text"))
                    if (auto* tx = t->get<ui::Text>()) tx->text = std::to_string(numbers[b]);
                // The glass's disc as large as the row lets it be.
                if (auto* disc = row->find("glass_txt"))
                    if (auto* dr = disc->get<ui::RectTransform>()) {
                        dr->size_delta = glm::vec2(place * 0.82f);
                        dr->anchored_position = {-place * 0.7f, 0.0f};
                    }
                // The row as wide as its balls, centred in its column; rows
                // stacked down from the top, a column filled before the next.
                const float w = place * static_cast<float>(std::max(shown, 1));
                const float col = static_cast<float>(b / grid.per_column), r = static_cast<float>(b % grid.per_column);
                const float cx = (col + 0.5f) / static_cast<float>(grid.columns);
                if (auto* rr = row->get<ui::RectTransform>()) {
                    // With five glasses in two columns of three, glass 4 lands in column 1, row 1:
                    // anchor x is 0.75 and, for a place of 40 and a row height of 46, y is -46 -
                    // 20 = -66. The shift right by 0.35 of a place is half the disc's offset to
                    // the left, so disc and balls look centred together.
                    rr->set_fixed({cx, 1.0f}, {w, place}, {place * 0.35f, -row_h * r - place * 0.5f});
                    rr->pivot.x = 0.5f;
                }
                for (int j = 0; j < shown; ++j)
                    if (auto* p = row->find(std::to_string(j)))
                        if (auto* pr = p->get<ui::RectTransform>())
                            pr->set_fixed({0.0f, 0.5f}, {place * 0.9f, place * 0.9f}, {place * (static_cast<float>(j) + 0.5f), 0.0f});
            }
            if (time_txt) time_txt->text = huo_date_txt::huo_txt(companion(store, player_names::li_shi_time_date, d));
        }
    }
    copy_jg_txt::date_txt = time_txt ? time_txt->text : std::string();
}

// Remembers the last request, so the sheet is told only when the answer changes.
void li_shi_xi_jie::ask_full_width(bool ask) {
    if (ask == full_asked_ || !sheet) return;
    full_asked_ = ask;
    sheet->set_full_width(ask);
}

RecordRows li_shi_xi_jie::place_rows(std::size_t rows, std::size_t most_balls) {
    // The least ball whose label still reads at three quarters of the body size.
    const float least = ui::style::px(48.0f);
    // Each record is first measured at the normal width; without this reset one wide record would
    // leave the following ones wide too.
    ask_full_width(false);
    RecordRows grid = fit_record_rows(card_size(), rows, most_balls, ball_kuan, least);
    const glm::vec2 screen = ui::context().screen;
    // Only a screen wider than tall asks for the full width, and only when the rows would scroll.
    // The card is then measured again, as its size follows the sheet's.
    if (grid.scrolls && screen.x > screen.y) {
        ask_full_width(true);
        grid = fit_record_rows(card_size(), rows, most_balls, ball_kuan, least);
    }
    // The rows' strip: the card's height, or taller and scrolling, from the top.
    const glm::vec2 card = card_size();
    if (auto* box = eng::get(tiao_all))
        if (auto* r = box->get<ui::RectTransform>()) {
            r->size_delta = {card.x, std::max(card.y, grid.height)};
            r->anchored_position = glm::vec2(0.0f);
        }
    if (auto* v = eng::get(tiao_view))
        if (auto* sv = v->get<ui::ScrollView>()) {
            // Stops any scrolling still under way from the last record, so the new one stays at
            // its top.
            sv->set_velocity(glm::vec2(0.0f));
            sv->set_enabled(grid.scrolls);
        }
    return grid;
}

// Worked out from the layout at the moment of the call, so it can be read straight after a width
// change. Zero when the view is gone.
glm::vec2 li_shi_xi_jie::card_size() const {
    if (auto* v = eng::get(tiao_view))
        if (auto el = ui::element_of(*v, ui::context().screen)) return el->rect.size;
    return glm::vec2(0.0f);
}

std::string li_shi_xi_jie::pai_xv_txt(const std::string& i_s) const {
    return pai_xv::pai_xv_txt_over(i_s, pai_xv_tog && pai_xv_tog->is_on());
}

// Keeps the hidden list on the page of the shown record. Records count from 0 and pages from 1:
// with four buttons a page, record 5 is on page 5 / 4 + 1 = 2.
void li_shi_xi_jie::follow_in_list() {
    if (!list_cs) return;
    const int page = static_cast<int>(std::floor(static_cast<double>(li_shi_shu) / li_shi_list::buttons_per_page)) + 1;
    list_cs->sz_list(page);
    ui::set_slider_silently(*list_cs, static_cast<float>(list_cs->ye_shu));
}

void li_shi_xi_jie::sz_slider(float i_shu) {
    if (!is_sz) return;
    li_shi_shu = static_cast<int>(std::floor(i_shu));
    sz_xi_jie();
    follow_in_list();
}

// The step may leave the range; `sz_xi_jie` settles the index before the slider takes it. The
// slider is moved silently because the record is already drawn.
void li_shi_xi_jie::jia_jian_ye_shu(int i_shu) {
    if (ui_sound) scene().instantiate(ui_sound);
    li_shi_shu += i_shu;
    sz_xi_jie();
    ui::set_slider_silently(*this, static_cast<float>(li_shi_shu));
    follow_in_list();
}

// While the names panel is open it follows the new order as well; its switch is set without notice
// so that it does not answer with a change of its own.
void li_shi_xi_jie::sz_pai_xv(bool i_b) {
    if (!is_sz_px) return;
    sz_xi_jie();
    if (name_bg && name_bg->game_object().active_self()) {
        if (auto* t = eng::get(name_bg->pai_xv_tog))
            if (auto* tog = t->get<ui::Toggle>()) tog->set_is_on_without_notify(i_b);
        name_bg->sz_name_list(name_bg->name_ke_shu);
    }
    if (ui_sound) scene().instantiate(ui_sound);
}

// Reached by the user's tap only, as updates from code clear `is_sz_lock` first. The frame and the
// click wait for the store to accept the change.
void li_shi_xi_jie::sz_is_lock(bool i_b) {
    if (!is_sz_lock) return;
    edit e = lock_entry(eng::rt().prefs(), li_shi_ti, li_shi_shu, li_shi_list::is_lock_only, i_b);
    if (e.stored) {
        show_lock(i_b);
        if (ui_sound) scene().instantiate(ui_sound);
    }
    li_shi_ti = std::move(e.ti);
}

// The copy texts are emptied too, so the deleted record can no longer be shared from them.
void li_shi_xi_jie::sz_shan() {
    edit e = shan_entry(eng::rt().prefs(), li_shi_ti, li_shi_shu);
    if (e.stored && ui_sound) scene().instantiate(ui_sound);
    li_shi_ti = std::move(e.ti);
    show_deleted();
    copy_jg_txt::ball_jg_txt.clear();
    copy_jg_txt::ball_names_txt.clear();
    copy_jg_txt::date_txt.clear();
}

void li_shi_xi_jie::back_to_list() {
    if (ui_sound) scene().instantiate(ui_sound);
    // The index is taken in the list as it will be after the tidying that hiding the detail sets
    // off, so the page chosen below matches the new order. For a deleted record it is -1, and the
    // floor makes that page 0.
    const int back = list_index_back(li_shi_ti, li_shi_shu);
    game_object().set_active(false);  // compacts
    li_shi_shu = back;
    if (!list_cs) return;
    if (auto* u = eng::get(list_cs->xi_jie_uis)) u->set_active(false);
    if (auto* u = eng::get(list_cs->xi_jie_ui_back)) u->set_active(true);
    if (list_cs->on_view) list_cs->on_view(false);
    // Below the first page's index (nothing selected) shows the first page.
    const int page = static_cast<int>(std::floor(static_cast<double>(li_shi_shu) / li_shi_list::buttons_per_page)) + 1;
    list_cs->ye_shu = page;
    list_cs->jia_jian_ye_shu(0);
}

// The record's data and the order switch are set before the panel is activated, so it opens on
// this record in the order of the detail.
void li_shi_xi_jie::kai_name_bg() {
    if (!name_bg) return;
    const std::string entry = shown_entry();
    if (entry.empty() || entry == kShan) return;
    auto& store = eng::rt().prefs();
    const int d = stored_index_of(li_shi_ti, li_shi_shu);
    name_bg->li_shi = over_ball_name::record_source{split(entry, '?')[0],
                                                    companion(store, player_names::li_shi_name_date, d),
                                                    companion(store, player_names::li_shi_color_date, d),
                                                    record_links(companion(store, player_names::li_shi_replay_date, d))};
    if (auto* t = eng::get(name_bg->pai_xv_tog))
        if (auto* tog = t->get<ui::Toggle>()) tog->set_is_on_without_notify(pai_xv_tog && pai_xv_tog->is_on());
    name_bg->game_object().set_active(true);
    name_bg->kai_name_bg();
}

// No tape: nothing happens. A tape that cannot be replayed brings up the explanation. If `replay`
// refuses, the sheet stays open, because `on_replay`, which closes it, runs only after a
// successful start.
void li_shi_xi_jie::kai_replay() {
    const std::string entry = shown_entry();
    if (entry.empty() || entry == kShan) return;
    auto& store = eng::rt().prefs();
    const int d = stored_index_of(li_shi_ti, li_shi_shu);
    const auto tape = read_replay_entry(companion(store, player_names::li_shi_replay_date, d));
    if (!tape) return;
    if (ui_sound) scene().instantiate(ui_sound);
    if (!tape->replayable()) {
        if (auto* w = eng::get(replay_why)) w->set_active(true);
        return;
    }
    if (!draw_tape::replay(*tape, companion(store, player_names::li_shi_name_date, d),
                           companion(store, player_names::li_shi_color_date, d), split(entry, '?')[0],
                           companion(store, player_names::li_shi_time_date, d)))
        return;
    if (on_replay) on_replay();
}

// Paints the disabled colour into the normal states, since the button stays interactable and would
// not take it by itself. The colours come from a fresh `ColorBlock`, so dimming twice or undoing
// it loses nothing.
void li_shi_xi_jie::dim_replay(bool dim) {
    if (!replay_btn) return;
    const ui::ColorBlock lit;
    ui::ColorBlock& c = replay_btn->colors;
    c.normal = c.highlighted = dim ? lit.disabled : lit.normal;
    c.pressed = dim ? lit.disabled : lit.pressed;
}

}  // namespace plk
