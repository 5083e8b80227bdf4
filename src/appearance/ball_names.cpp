/*
 * Keeps the balls' names in one text record. Writing a name reads the whole record, pads it,
 * replaces one entry and stores everything again; reading splits the record and picks the entry by
 * ball_entry_index. Names are cleaned on the way in, because a form feed inside one would push
 * every later entry on to the next ball.
 */
#include "appearance/ball_names.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "core/ball_numbers.hpp"
#include "core/player_names.hpp"
#include "core/text_util.hpp"
#include "engine/prefs/store.hpp"

namespace plk {

namespace {

std::size_t entry_count(std::string_view record) {
    // Text without a separator, even empty text, counts as one entry.
    return static_cast<std::size_t>(std::count(record.begin(), record.end(), kNameEntrySeparator)) + 1;
}

}  // namespace

std::string names_record_key() { return std::string(player_names::save_date_names) + "-1"; }

std::string empty_names_record() {
    return std::string(static_cast<std::size_t>(ball_entry_count - 1), kNameEntrySeparator);
}

std::vector<std::string> split_names_record(std::string_view record) { return split(record, kNameEntrySeparator); }

std::string padded_names_record(std::string_view record) {
    std::string out(record);
    const auto want = static_cast<std::size_t>(ball_entry_count);
    // Starts from the entries present: a record of 150 gets two separators, one of 152 none.
    for (std::size_t n = entry_count(record); n < want; ++n) out += kNameEntrySeparator;
    return out;
}

std::string clean_ball_name(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    // Both separators are ASCII control bytes, which never occur inside a multi-byte UTF-8
    // character, so filtering byte by byte leaves the other characters whole.
    for (char c : name)
        if (c != kNameEntrySeparator && c != kNameRecordSeparator) out += c;
    return out;
}

// The view refers to a string in entries and must not outlive that vector.
std::string_view name_for_ball(const std::vector<std::string>& entries, int ball) {
    const int i = ball_entry_index(ball);
    if (i < 0 || static_cast<std::size_t>(i) >= entries.size()) return {};
    return entries[static_cast<std::size_t>(i)];
}

std::string with_ball_name(std::string_view record, int ball, std::string_view name) {
    const int i = ball_entry_index(ball);
    if (i < 0) return std::string(record);
    // Padding comes first so that a ball beyond the end of a short record has an element to write
    // to. Only a negative index is turned away above, so this relies on ball_entry_index staying
    // below ball_entry_count.
    auto entries = split_names_record(padded_names_record(record));
    entries[static_cast<std::size_t>(i)] = clean_ball_name(name);
    return join(entries, std::string_view(&kNameEntrySeparator, 1));
}

std::string read_names_record(const prefs::store& store) { return store.get_string(names_record_key(), ""); }

std::string read_ball_name(const prefs::store& store, int ball) {
    // The split vector is a temporary that ends with this statement, so the view is copied into a
    // string before returning.
    return std::string(name_for_ball(split_names_record(read_names_record(store)), ball));
}

bool write_ball_name(prefs::store& store, int ball, std::string_view name) {
    // Checked before the store is touched: with_ball_name would return the record unchanged, and
    // storing that could report success for a number that is no ball.
    if (ball_entry_index(ball) < 0) return false;
    return store.set_string(names_record_key(), with_ball_name(read_names_record(store), ball, name));
}

void ensure_names_record(prefs::store& store) {
    const std::string key = names_record_key();
    if (!store.has_key(key)) {
        store.set_string(key, empty_names_record());
        return;
    }
    const std::string record = store.get_string(key, "");
    // Leaves before the message, so "add_date" appears only when entries are really added.
    if (entry_count(record) >= static_cast<std::size_t>(ball_entry_count)) return;
    std::fputs("add_date\n", stderr);
    store.set_string(key, padded_names_record(record));
}

void reset_names_record(prefs::store& store) { store.set_string(names_record_key(), empty_names_record()); }

}  // namespace plk
