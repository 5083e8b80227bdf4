#pragma once
// The stored history: the history list ("!" between records, newest first; a
// record is the drawn result, "?" and its lock flag) and four companion lists
// in step with it (vertical tab between entries): a names snapshot, a colours
// snapshot, a time stamp and what it takes to replay the draw, per record. Entry k of each companion list belongs
// to record k; an empty companion key stands for one empty entry per record.
// Every change that rewrites these keys is one store transaction, so a crash
// never leaves them out of step.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace prefs {
class store;
}

namespace plk {

class li_shi_records {
public:
    li_shi_records() = delete;

    static constexpr int li_shi_max = 999;
    static constexpr char record_separator = '!';
    static constexpr char lock_separator = '?';
    static constexpr char companion_separator = '\v';
    static constexpr char slot_separator = '\f';

    // Removal codes: what appending does to each companion list.
    static constexpr int remove_first = -2;       // the history was empty: the entry alone
    static constexpr int remove_none = -1;        // the entry in front of the list
    static constexpr int remove_all_locked = -3;  // full of locked records: nothing recorded
    // 0 or more: the entry at that index is dropped, then the new one is put in front.

    // The 152 slots (form feeds between) of a per-ball record for the balls of a
    // drawn result: each drawn ball's slot holds its entry of the record, every
    // other slot is empty. An empty record gives empty text. Empty items and
    // numbers that are no ball fill no slot; vertical tabs in an entry are
    // dropped so the snapshot cannot split its companion list.
    static std::string huo_snapshot(std::string_view i_record, std::string_view i_jg);

    // A record with no lock part, or lock flag "0", may be dropped.
    static bool is_unlocked(std::string_view i_record);
    // The removal code that appending a record to this history list applies.
    static int huo_remove_shu(std::string_view i_history);
    // How many records the list holds ("" counts as one, as its companions do).
    static std::size_t record_count(std::string_view i_history);
    // The list without entry i_index (unchanged when it has no such entry).
    static std::string without_entry(std::string_view i_list, char i_separator, std::size_t i_index);

    // Appends the record of drawn result i_jg with time stamp i_time and replay
    // entry i_replay: the snapshots of the current names and colours records,
    // the time stamp, the replay entry and the record "i_jg?0", dropping the
    // oldest unlocked record with its companion entries at the limit. All five
    // keys in one commit. Returns the
    // removal code applied, or nothing when the store could not take the change
    // (then none of it landed).
    static std::optional<int> save_li_shi(prefs::store& store, std::string_view i_jg, std::string_view i_time,
                                          std::string_view i_replay = {});

    // save_li_shi with the names and colours snapshots given (a draw kept
    // elsewhere, such as a shared one) instead of taken from the records.
    static std::optional<int> save_li_shi_with(prefs::store& store, std::string_view i_jg, std::string_view i_time,
                                               std::string_view i_replay, std::string_view i_names,
                                               std::string_view i_colors);

    // The four companion entries of a new record with removal code i_remove_shu,
    // in one commit. False when the store refused (nothing changed).
    static bool sz_name_li_shi(prefs::store& store, std::string_view i_jg, std::string_view i_time,
                               int i_remove_shu, std::string_view i_replay = {});

    // Puts i_all_date in front of the companion list under i_player_name with
    // removal code i_remove_shu, backfilling an empty list to the record count
    // first; one commit. False when the store refused (nothing changed).
    static bool sz_all_date_to_player(prefs::store& store, std::string_view i_player_name, int i_remove_shu,
                                      std::string_view i_all_date);
};

}  // namespace plk
