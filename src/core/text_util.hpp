#pragma once
// Text helpers for the delimited records kept in the stored preferences.
#include <string>
#include <string_view>
#include <vector>

namespace plk {

// Splits on one separator and keeps empty entries: "" gives {""} and
// "a__b" gives {"a", "", "b"}, so entry i of a list is always glass i.
std::vector<std::string> split(std::string_view text, char separator);

std::string join(const std::vector<std::string>& parts, std::string_view separator);

// Decimal integer with optional sign and surrounding white space (tab, line
// feed, vertical tab, form feed, carriage return, space). Anything else, and
// a value outside int, counts as 0: stored text that does not parse is 0.
int parse_int(std::string_view text);

// Decimal number with "." as the point and an optional exponent, with the same
// sign and white space rules; "NaN", "Infinity" and "-Infinity" are read as
// such. No group separators. Anything else, and a finite value too large or
// too small for float, counts as 0.
float parse_float(std::string_view text);

}  // namespace plk
