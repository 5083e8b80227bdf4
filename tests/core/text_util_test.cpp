/*
 * Exercises the text helpers that the plan lists rest on: splitting at a separator, joining again,
 * and reading whole and decimal numbers. Text that is no valid number gives 0 rather than an
 * error, so a caller cannot tell a stored 0 from unreadable text. Each test walks a table of
 * inputs with their expected results.
 */
#include "core/text_util.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using strings = std::vector<std::string>;

struct split_case {
    std::string text;
    char separator;
    strings parts;
};

// Empty text gives one empty entry, and n separators give n + 1 entries. That makes join an exact
// inverse and keeps an entry's position equal to its glass.
TEST(Split, keeps_every_empty_entry_and_joins_back) {
    const std::vector<split_case> cases = {
        {"", '_', {""}},
        {"a", '_', {"a"}},
        {"a__b", '_', {"a", "", "b"}},
        {"_", '_', {"", ""}},
        {"1*2_", '_', {"1*2", ""}},
        {"1*10*2*10_1*10*1*5", '_', {"1*10*2*10", "1*10*1*5"}},
        {"0*0*1", '*', {"0", "0", "1"}},
        {"\v\va", '\v', {"", "", "a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(plk::split(c.text, c.separator), c.parts);
        EXPECT_EQ(plk::join(c.parts, std::string(1, c.separator)), c.text);
    }
}

struct int_case {
    const char* text;
    int value;
};

// A number outside int becomes 0, not the nearest limit: 2147483647 is read, 2147483648 is not.
// Blanks around a number are skipped, but a blank inside spoils it.
TEST(ParseInt, reads_plain_integers_and_counts_the_rest_as_zero) {
    const std::vector<int_case> cases = {
        {"0", 0},
        {"42", 42},
        {"-7", -7},
        {"+7", 7},
        {"007", 7},
        {"  12 ", 12},
        {"\t5\r\n", 5},
        {"\v3\f", 3},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", 0},
        {"-2147483649", 0},
        {"99999999999999999999999", 0},
        {"", 0},
        {" ", 0},
        {"-", 0},
        {"+-1", 0},
        {"- 1", 0},
        {"1 2", 0},
        {"1.0", 0},
        {"1e3", 0},
        {"0x10", 0},
        {"12a", 0},
        {"\xef\xbc\x91", 0},  // a full-width digit is no digit here
    };
    for (const auto& c : cases) EXPECT_EQ(plk::parse_int(c.text), c.value) << '"' << c.text << '"';
}

struct float_case {
    const char* text;
    float value;
};

// 1e39 overflows to 0, yet the spelled-out Infinity is accepted. Exact comparison works because
// the expected literals are floats too, rounded to the nearest one.
TEST(ParseFloat, reads_invariant_decimals_and_counts_the_rest_as_zero) {
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<float_case> cases = {
        {"10", 10.0f},
        {"8.5", 8.5f},
        {"-2.5", -2.5f},
        {"+1.5", 1.5f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"1e3", 1000.0f},
        {"1E-2", 0.01f},
        {"2.5e+1", 25.0f},
        {" 3 \n", 3.0f},
        {"0.1", 0.1f},
        {"16777217", 16777216.0f},  // rounds to the nearest float
        {"Infinity", inf},
        {"-Infinity", -inf},
        {"1e39", 0.0f},  // beyond float
        {"1,5", 0.0f},
        {"1 000", 0.0f},
        {"", 0.0f},
        {".", 0.0f},
        {"e5", 0.0f},
        {"1e", 0.0f},
        {"0x1p3", 0.0f},
        {"inf", 0.0f},
        {"- 1", 0.0f},
    };
    for (const auto& c : cases) EXPECT_EQ(plk::parse_float(c.text), c.value) << '"' << c.text << '"';
    // NaN is unequal even to itself, so it cannot stand in the table above.
    EXPECT_TRUE(std::isnan(plk::parse_float("NaN")));
}

}  // namespace
