#pragma once
// A pasted or dropped list of names: one name a line, or a comma- or
// tab-separated table whose first column is the name. The k-th name names ball
// k. Reading it is pure, so the confirmation can say everything that would
// change, or what would not, before anything is stored.
#include <string>
#include <string_view>
#include <vector>

namespace plk {

// Balls 1..99 take the names; ball 0 and the letters keep theirs.
inline constexpr int kMaxListNames = 99;

struct name_list {
    std::vector<std::string> names;  // names[k - 1] names ball k, in list order
    std::vector<int> empty_lines;    // line numbers (from 1) that held no name: skipped
    std::vector<int> cleaned_lines;  // lost characters a name cannot hold (separators, controls, broken UTF-8)
    std::vector<int> cut_lines;      // longer than a name may be: cut to its first 26 characters
    bool too_many() const { return static_cast<int>(names.size()) > kMaxListNames; }
    // Something can be stored: at least one name and no more than fit.
    bool storable() const { return !names.empty() && !too_many(); }
};

// Reads UTF-8 text (a leading BOM is dropped; CRLF, LF and CR all end a line;
// the empty piece after a final line break is no line). Spaces around a name
// go. A first column in double quotes may hold commas, tabs and "" for a quote.
name_list parse_name_list(std::string_view text);

// The names record with ball k's entry set to names[k - 1]; every other entry
// as it was (the record padded to 152 entries first).
std::string with_listed_names(std::string_view record, const std::vector<std::string>& names);

// "3, 7, 12" with at most `shown` numbers and " …" after them when there are more.
std::string line_numbers_text(const std::vector<int>& lines, std::size_t shown = 6);

}  // namespace plk
