/*
 * Converts delimited preference text to lists and numbers, and lists back to text. Both number
 * readers trim white space, take at most one sign and check the remaining characters before a
 * library call converts them. Malformed text therefore ends as 0 instead of a partly read value.
 */
#include "core/text_util.hpp"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <limits>
#include <system_error>

namespace plk {
namespace {

bool is_white(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string_view trim(std::string_view text) {
    while (!text.empty() && is_white(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_white(text.back())) text.remove_suffix(1);
    return text;
}

// Takes one leading sign; returns true for "-".
bool take_sign(std::string_view& text) {
    // Only one sign goes, so "+-5" leaves "-5", which the digit checks of both readers turn into
    // 0.
    if (text.empty() || (text.front() != '+' && text.front() != '-')) return false;
    const bool negative = text.front() == '-';
    text.remove_prefix(1);
    return negative;
}

std::size_t count_digits(std::string_view text, std::size_t from) {
    std::size_t n = 0;
    while (from + n < text.size() && is_digit(text[from + n])) ++n;
    return n;
}

// digits [ "." digits ] [ ("e"|"E") [sign] digits ], at least one digit before
// the exponent; "5." and ".5" count.
bool is_decimal_number(std::string_view text) {
    // i must land exactly on the end of the text. For "1.5e3" it moves 1, 3, 4, 5 and matches the
    // size; "1.5x" stops at 3 of 4 and fails. A lone "." has no mantissa digits.
    std::size_t i = count_digits(text, 0);
    std::size_t mantissa_digits = i;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fraction = count_digits(text, i + 1);
        mantissa_digits += fraction;
        i += 1 + fraction;
    }
    if (mantissa_digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t exponent = count_digits(text, i);
        if (exponent == 0) return false;
        i += exponent;
    }
    return i == text.size();
}

}  // namespace

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == separator) {
            parts.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // The last entry has no separator after it, so it is added here; "a_" ends with an empty
    // entry.
    parts.emplace_back(text.substr(start));
    return parts;
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

int parse_int(std::string_view text) {
    text = trim(text);
    const bool negative = take_sign(text);
    // from_chars accepts a minus itself, so without this check "--5" would read as 5.
    if (text.empty() || count_digits(text, 0) != text.size()) return 0;
    // Parse the magnitude wide so that -2147483648 fits before the sign.
    long long magnitude = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (ec != std::errc() || end != text.data() + text.size()) return 0;
    const long long value = negative ? -magnitude : magnitude;
    // 2147483648 fits the wide type but not int, so it gives 0, while -2147483648 passes.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return 0;
    return static_cast<int>(value);
}

float parse_float(std::string_view text) {
    text = trim(text);
    // Tested before the sign is taken, so "-NaN" matches neither word and falls through to 0.
    if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
    const bool negative = take_sign(text);
    if (text == "Infinity") return negative ? -std::numeric_limits<float>::infinity()
                                            : std::numeric_limits<float>::infinity();
    // strtof also reads forms such as "0x10" and "inf"; this keeps them out.
    if (!is_decimal_number(text)) return 0.0f;
    // strtof rounds correctly as from_chars does, and every build's library has it.
    const std::string digits(text);
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so an old ERANGE would
    // turn a good value into 0.
    errno = 0;
    const float value = std::strtof(digits.c_str(), &end);
    if (end != digits.c_str() + digits.size() || errno == ERANGE) return 0.0f;
    return negative ? -value : value;
}

}  // namespace plk
