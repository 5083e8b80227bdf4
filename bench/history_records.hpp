#pragma once
// A stored draw history at scale for timing the app's own history code
// (plk::li_shi_records): a full names and colours record, and a history of up
// to 999 records with their names and colours snapshots and time stamps.
#include <string>
#include <string_view>

#include "results/li_shi_records.hpp"

namespace prefs {
class store;
}

namespace bench {

inline constexpr int kHistoryLimit = plk::li_shi_records::li_shi_max;
inline constexpr char kRecordSeparator = plk::li_shi_records::record_separator;
inline constexpr char kCompanionSeparator = plk::li_shi_records::companion_separator;
inline constexpr char kSlotSeparator = plk::li_shi_records::slot_separator;

// Stored keys of the per-ball names and colours records (the working copies).
std::string names_record_key();
std::string colours_record_key();

// A per-ball record with every slot filled: "Ball name N" names, or three colours.
std::string full_names_record();
std::string full_colours_record();
// A one-glass result of `balls` distinct balls, starting at entry `first` (wrapping).
std::string drawn_result(int balls, int first);

// A names record whose every name is `chars` characters long, CJK (three bytes
// each in UTF-8, the most bytes a name can take).
std::string long_names_record(int chars);

// Fills the store with `records` unlocked history records of `balls` drawn balls each,
// their snapshots and time stamps, plus the names (`names`) and colours records.
void store_history(prefs::store& store, int records, int balls, const std::string& names = full_names_record());

// Appends one record through the app's writer. Returns its removal code: the index
// of the record dropped to make room, -1 if none was dropped, -2 for a first record,
// -3 if every record is locked (nothing stored); -4 if the store refused.
int append_history(prefs::store& store, std::string_view drawn, std::string_view time_stamp);

}  // namespace bench
