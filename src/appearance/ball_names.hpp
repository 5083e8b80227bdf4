#pragma once
// The names record: a user-given name for each of the 152 balls, kept as text
// under "save_date_names_-1". Entries are joined by form feeds in entry order
// (a..z, A..Z, 0..99); an empty entry means the ball shows its label.
#include <string>
#include <string_view>
#include <vector>

namespace prefs {
class store;
}

namespace plk {

inline constexpr char kNameEntrySeparator = '\f';
// Separates records in the history and save-slot keys that copy this record
// whole, so a name must not hold it either.
inline constexpr char kNameRecordSeparator = '\v';

// The working copy's key; save slots keep theirs under other suffixes.
std::string names_record_key();

// 152 empty entries: 151 form feeds.
std::string empty_names_record();
// The record split into its entries (absent or empty text gives one empty entry).
std::vector<std::string> split_names_record(std::string_view record);
// The record padded with empty entries to 152; a record of 152 or more is
// returned unchanged.
std::string padded_names_record(std::string_view record);

// A name as it may be stored: every form feed and vertical tab taken out.
// Nothing else changes (no trimming).
std::string clean_ball_name(std::string_view name);

// A ball's entry, or empty text when the record has no element there or the
// number is no ball.
std::string_view name_for_ball(const std::vector<std::string>& entries, int ball);
// The record with one ball's entry replaced by the cleaned name, padded to 152
// entries first; entries past 151 are kept. A number that is no ball changes
// nothing.
std::string with_ball_name(std::string_view record, int ball, std::string_view name);

// Reads the working record afresh (absent reads as empty text).
std::string read_names_record(const prefs::store& store);
// One ball's stored name (empty: unnamed).
std::string read_ball_name(const prefs::store& store, int ball);
// Stores one ball's name (cleaned) in the working record; true once committed.
bool write_ball_name(prefs::store& store, int ball, std::string_view name);
// Stores 152 empty entries when the key is absent, pads a short record (saying
// "add_date" on stderr), and leaves one of 152 entries or more untouched.
void ensure_names_record(prefs::store& store);
// Clears every ball's name: 152 empty entries, as on a first start.
void reset_names_record(prefs::store& store);

}  // namespace plk
