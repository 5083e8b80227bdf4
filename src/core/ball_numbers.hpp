#pragma once
// Ball numbers: 0..99 are number balls, -1..-26 the letters a..z and
// -27..-52 the letters A..Z.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/player_names.hpp"

namespace plk {

inline constexpr int letter_ball_count = 52;
// Entries of the per-ball names and colours records.
inline constexpr int ball_entry_count = player_names::shu_zhong_shu + letter_ball_count;

constexpr bool is_ball_number(int n) { return n >= -letter_ball_count && n < player_names::shu_zhong_shu; }

// What the ball shows: its decimal number, or its letter. A number outside
// the balls gives its decimal text, as a number ball would.
std::string ball_label(int n);

// Position in the 152-entry records: |n| - 1 for a letter (0..51), n + 52 for
// a number (52..151); -1 for a number that is no ball.
constexpr int ball_entry_index(int n) {
    if (!is_ball_number(n)) return -1;
    return n < 0 ? -n - 1 : n + letter_ball_count;
}

// The ball at an entry index; the inverse of ball_entry_index.
constexpr int ball_at_entry(int index) { return index < letter_ball_count ? -(index + 1) : index - letter_ball_count; }

// The labels of the balls of one "*"-joined entry, two spaces apart.
std::string ball_labels(std::string_view entry);

// A ball set in short form: runs of three or more as "first-last", shorter runs
// ball by ball, `sep` between them; numbers first, then the letters in
// alphabetical order (lower case first). Expects the set in ascending numeric
// order, as sets are stored; a letter run never crosses from "A" to "z".
std::string ball_set_summary(const std::vector<int>& balls, std::string_view sep);
// The same for a stored "*"-joined set; empty entries are no balls.
std::string ball_set_summary(std::string_view set, std::string_view sep);

// Every ball in entry order: a..z, A..Z, then 0..99.
const std::array<int, ball_entry_count>& all_ball_numbers();

}  // namespace plk
