/*
 * Adds a drawn result to the stored history and keeps four companion lists aligned with it, all as
 * separator-joined text in the preference store. A save works out one removal code from the old
 * history, applies it to each companion list, and only then writes the history itself. That order
 * matters, because an empty companion list is backfilled by counting the records still in the old
 * history. Each step opens its own transaction inside the caller's, and a refusal is passed up so
 * that the outermost one is never committed.
 */
#include "results/li_shi_records.hpp"

#include <algorithm>
#include <functional>
#include <vector>

#include "appearance/ball_colors.hpp"
#include "appearance/ball_names.hpp"
#include "core/ball_numbers.hpp"
#include "core/player_names.hpp"
#include "core/text_util.hpp"
#include "engine/prefs/store.hpp"

namespace plk {

namespace {

// Start and end (exclusive) of entry i_index of a separated list, or nothing.
std::optional<std::pair<std::size_t, std::size_t>> entry_span(std::string_view list, char sep, std::size_t index) {
    // Skips one separator per index. For "a!b!c", index 1 gives start 2 and end 3, and index 3
    // runs out of separators and gives nothing. Empty entries count: "a!" has an empty entry at
    // index 1.
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i) {
        const std::size_t at = list.find(sep, start);
        if (at == std::string_view::npos) return std::nullopt;
        start = at + 1;
    }
    const std::size_t end = list.find(sep, start);
    return std::make_pair(start, end == std::string_view::npos ? list.size() : end);
}

}  // namespace

// The slots are views into entries, so entries must outlive them. The slot count is fixed whatever
// was drawn, which lets a reader find a ball's entry by the same ball_entry_index. A ball drawn
// twice fills its slot with the same text again, and a record too short for a ball leaves that
// slot empty.
std::string li_shi_records::huo_snapshot(std::string_view i_record, std::string_view i_jg) {
    if (i_record.empty()) return {};
    const std::vector<std::string> entries = split(i_record, slot_separator);
    std::vector<std::string_view> slots(static_cast<std::size_t>(ball_entry_count));
    for (const std::string& glass : split(i_jg, '_')) {
        for (const std::string& item : split(glass, '*')) {
            if (item.empty()) continue;  // a glass that drew nothing has no ball 0
            const int e = ball_entry_index(parse_int(item));
            if (e >= 0 && static_cast<std::size_t>(e) < entries.size())
                slots[static_cast<std::size_t>(e)] = entries[static_cast<std::size_t>(e)];
        }
    }
    std::string out;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (i) out += slot_separator;
        for (char c : slots[i])
            if (c != companion_separator) out += c;
    }
    return out;
}

// Anything other than exactly "0" after the first separator counts as locked. A deletion mark has
// no separator, so it counts as unlocked and may be dropped.
bool li_shi_records::is_unlocked(std::string_view i_record) {
    const std::size_t q = i_record.find(lock_separator);
    return q == std::string_view::npos || i_record.substr(q + 1) == "0";
}

std::size_t li_shi_records::record_count(std::string_view i_history) {
    return static_cast<std::size_t>(std::count(i_history.begin(), i_history.end(), record_separator)) + 1;
}

// Below the limit nothing is dropped: 998 records give remove_none and the list grows to 999. At
// 999 the search runs from the end, where the oldest record is; if record 998 is locked and 997 is
// not, the result is 997.
int li_shi_records::huo_remove_shu(std::string_view i_history) {
    if (i_history.empty()) return remove_first;
    const std::vector<std::string> records = split(i_history, record_separator);
    if (records.size() < static_cast<std::size_t>(li_shi_max)) return remove_none;
    for (std::size_t i = records.size(); i-- > 0;)
        if (is_unlocked(records[i])) return static_cast<int>(i);
    return remove_all_locked;
}

// For "a!b!c", index 1 cuts "b!" and leaves "a!c", while index 2 cuts "!c" and leaves "a!b". A
// sole entry has no separator to take along and leaves empty text.
std::string li_shi_records::without_entry(std::string_view i_list, char i_separator, std::size_t i_index) {
    const auto span = entry_span(i_list, i_separator, i_index);
    if (!span) return std::string(i_list);
    auto [start, end] = *span;
    // Take the entry with one of its separators: the one after it, or for the
    // last entry the one before it.
    if (end < i_list.size()) {
        ++end;
    } else if (start > 0) {
        --start;
    }
    std::string out;
    out.reserve(i_list.size() - (end - start));
    out.append(i_list.substr(0, start));
    out.append(i_list.substr(end));
    return out;
}

bool li_shi_records::sz_all_date_to_player(prefs::store& store, std::string_view i_player_name, int i_remove_shu,
                                           std::string_view i_all_date) {
    prefs::store::transaction t(store);
    const std::string key(i_player_name);
    const std::string old = store.get_string(key, "");
    std::string list = old;
    if (list.empty()) {
        // A history kept before this list existed: one empty entry per record.
        const std::size_t n = record_count(store.get_string(player_names::li_shi_date, ""));
        // The count is at least 1, so n - 1 cannot wrap. Three records give two separators, that
        // is three empty entries; putting x in front with remove_none then makes four, matching
        // the history after its own new record.
        list.assign(n - 1, companion_separator);
    }
    // With remove_all_locked the new entry is left out, but an empty list still receives its
    // backfill and is written below.
    if (i_remove_shu != remove_all_locked) {
        // Dropping the only entry leaves no list to put the new one in front of.
        const bool alone = i_remove_shu == remove_first ||
                           (i_remove_shu == 0 && list.find(companion_separator) == std::string::npos);
        std::string rest = i_remove_shu >= 0
                               ? without_entry(list, companion_separator, static_cast<std::size_t>(i_remove_shu))
                               : std::move(list);
        // The list may have been moved into rest, so it is given a new value before anything is
        // appended.
        list.assign(i_all_date);
        if (!alone) {
            list += companion_separator;
            list += rest;
        }
    }
    if (list != old && !store.set_string(key, list)) return false;
    return t.commit();
}

namespace {

// Only the replay entry is stripped of vertical tabs here. The names, colours and time go in as
// given and must not contain any, since one would add an entry and shift those behind it.
bool put_companions(prefs::store& store, int code, std::string_view names, std::string_view colors,
                    std::string_view time, std::string_view replay_entry) {
    prefs::store::transaction t(store);
    if (!li_shi_records::sz_all_date_to_player(store, player_names::li_shi_name_date, code, names)) return false;
    if (!li_shi_records::sz_all_date_to_player(store, player_names::li_shi_color_date, code, colors)) return false;
    if (!li_shi_records::sz_all_date_to_player(store, player_names::li_shi_time_date, code, time)) return false;
    std::string replay;
    for (char c : replay_entry)
        if (c != li_shi_records::companion_separator) replay += c;
    if (!li_shi_records::sz_all_date_to_player(store, player_names::li_shi_replay_date, code, replay)) return false;
    return t.commit();
}

// The companions first, in every case, then the list itself; one commit.
std::optional<int> save_record(prefs::store& store, std::string_view jg, const std::function<bool(int)>& companions) {
    prefs::store::transaction t(store);
    const std::string key(player_names::li_shi_date);
    const std::string history = store.get_string(key, "");
    // Worked out once from the old history and used for all five lists, so the same index is
    // dropped from each.
    const int code = li_shi_records::huo_remove_shu(history);
    if (!companions(code)) return std::nullopt;
    // A history full of locked records stays untouched, yet the call still commits and returns
    // remove_all_locked; an empty optional is kept for a refusal by the store.
    if (code != li_shi_records::remove_all_locked) {
        // A new record starts unlocked: "5*12" put before "a?0!b?1" gives "5*12?0!a?0!b?1".
        std::string list(jg);
        list += li_shi_records::lock_separator;
        list += '0';
        if (code != li_shi_records::remove_first) {
            list += li_shi_records::record_separator;
            list += code >= 0 ? li_shi_records::without_entry(history, li_shi_records::record_separator,
                                                              static_cast<std::size_t>(code))
                              : history;
        }
        if (!store.set_string(key, list)) return std::nullopt;
    }
    if (!t.commit()) return std::nullopt;
    return code;
}

}  // namespace

bool li_shi_records::sz_name_li_shi(prefs::store& store, std::string_view i_jg, std::string_view i_time,
                                    int i_remove_shu, std::string_view i_replay) {
    prefs::store::transaction t(store);
    // Both snapshots are taken from the records as they stand at saving, so later changes to names
    // or colours do not alter this history entry.
    const std::string names = huo_snapshot(read_names_record(store), i_jg);
    const std::string colors = huo_snapshot(read_colors_record(store), i_jg);
    if (!put_companions(store, i_remove_shu, names, colors, i_time, i_replay)) return false;
    return t.commit();
}

std::optional<int> li_shi_records::save_li_shi(prefs::store& store, std::string_view i_jg, std::string_view i_time,
                                               std::string_view i_replay) {
    // The references captured here stay valid because save_record calls the function before it
    // returns and does not keep it.
    return save_record(store, i_jg, [&](int code) { return sz_name_li_shi(store, i_jg, i_time, code, i_replay); });
}

std::optional<int> li_shi_records::save_li_shi_with(prefs::store& store, std::string_view i_jg,
                                                    std::string_view i_time, std::string_view i_replay,
                                                    std::string_view i_names, std::string_view i_colors) {
    // Goes straight to put_companions, so the player's current names and colours are not read.
    return save_record(store, i_jg,
                       [&](int code) { return put_companions(store, code, i_names, i_colors, i_time, i_replay); });
}

}  // namespace plk
