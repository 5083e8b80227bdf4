#pragma once
// The stored draw history as the results board keeps it, for timing at scale: the
// history list ("!" between records, newest first), three companion lists in step
// with it (U+000B between entries) whose names and colours entries have 152 slots
// (U+000C between them), and appending a record with the oldest unlocked one dropped
// once the limit is reached. The app has no results code yet; this is the work it
// will do on the store.
#include <string>
#include <string_view>
#include <vector>

namespace prefs {
class store;
}

namespace bench {

inline constexpr int kHistoryLimit = 999;
inline constexpr char kRecordSeparator = '!';
inline constexpr char kCompanionSeparator = '\v';
inline constexpr char kSlotSeparator = '\f';

// Stored keys of the per-ball names and colours records (the working copies).
std::string names_record_key();
std::string colours_record_key();

// A per-ball record with every slot filled: "Ball name N" names, or three colours.
std::string full_names_record();
std::string full_colours_record();
// A one-glass result of `balls` distinct balls, starting at entry `first` (wrapping).
std::string drawn_result(int balls, int first);
// The 152 slots of a per-ball record, filled only for the balls of a drawn result.
std::string snapshot(std::string_view record, std::string_view drawn);

// Fills the store with `records` unlocked history records of `balls` drawn balls each,
// their snapshots and time stamps, plus the names and colours records.
void store_history(prefs::store& store, int records, int balls);

// Appends one record with its snapshots. Returns the index of the record dropped to
// make room, -1 if none was dropped, -3 if every record is locked (nothing stored).
int append_history(prefs::store& store, std::string_view drawn, std::string_view time_stamp);

// The drop alone, in memory: the list without entry `index`.
std::string without_entry(std::string_view list, char separator, std::size_t index);

}  // namespace bench
