/*
 * Checks that a prefs store gives back exactly what was put into it, whether it is read through
 * the same store or through a second one opened on the same file. The fixture supplies a folder
 * and file path, and the tests open stores on that path, ending a store's scope first where the
 * values have to come from disk. Kinds count as much as values: a getter of another kind yields
 * its fallback. The last test opens no store and compares prefs::float_text with std::to_chars.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <random>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/prefs/store.hpp"
#include "prefs/temp_folder.hpp"

namespace {

using namespace std::string_literals;

// gtest constructs a new fixture for each test, so keys set in one test are not there in the next.
class StoreValues : public ::testing::Test {
protected:
    prefs_test::temp_folder dir;
    // Built from dir, so it must stay declared after it: members are initialised in order of
    // declaration.
    std::filesystem::path file = dir / "prefs.sqlite3";
};

// Bytes the app's records are made of, plus ones that trip up naive quoting,
// C strings and pattern matching.
const std::vector<std::string> tricky_texts = {
    ""s,
    "date_-1"s,
    "1*10*2*10_1*10*1*5"s,
    "a!b?c"s,
    "\v\f\n"s,
    "FF0000FF\n00FF00FF\n0000FFFF"s,
    "it's \"quoted\""s,
    "'); DROP TABLE prefs; --"s,
    "50% of _ matches"s,
    "结果历史 履歴 記錄"s,
    "nul\0inside"s,
    "\xff\xfe not utf-8"s,
    std::string(100000, 'x') + "end"s,
};

TEST_F(StoreValues, tricky_keys_and_values_survive_a_reopen) {
    {
        // This store ends with the block, so the reads further down can only be answered from the
        // file.
        prefs::store s(file);
        // The texts are all different, so no set overwrites an earlier one. The index wraps at the
        // end: the empty key holds "date_-1", and the 100003-byte key holds the empty string.
        for (std::size_t i = 0; i < tricky_texts.size(); ++i) {
            // Each text as a key, holding a different tricky text as its value.
            ASSERT_TRUE(s.set_string(tricky_texts[i], tricky_texts[(i + 1) % tricky_texts.size()]));
        }
    }
    prefs::store s(file);
    for (std::size_t i = 0; i < tricky_texts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(s.has_key(tricky_texts[i]));
        // "missing" is not among the texts, so a lost key cannot pass for a stored value.
        EXPECT_EQ(s.get_string(tricky_texts[i], "missing"), tricky_texts[(i + 1) % tricky_texts.size()]);
    }
    // A key is matched whole: a prefix or a key cut at its NUL is another key.
    EXPECT_FALSE(s.has_key("nul"));
    EXPECT_FALSE(s.has_key("date_"));
}

TEST_F(StoreValues, numbers_round_trip_exactly) {
    const std::vector<int> ints = {0, 1, -1, 152, INT_MAX, INT_MIN};
    const std::vector<float> floats = {0.0f, -0.0f, 0.1f, 10.0f, -2.5f, 1e-30f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::infinity()};
    {
        prefs::store s(file);
        // The "i" and "f" prefixes keep the two lists apart; with bare numbers as keys the floats
        // would replace the ints.
        for (std::size_t i = 0; i < ints.size(); ++i) ASSERT_TRUE(s.set_int("i" + std::to_string(i), ints[i]));
        for (std::size_t i = 0; i < floats.size(); ++i) ASSERT_TRUE(s.set_float("f" + std::to_string(i), floats[i]));
        // NaN is unequal even to itself, so it cannot go in the list compared with EXPECT_EQ and
        // gets its own isnan check.
        ASSERT_TRUE(s.set_float("nan", std::numeric_limits<float>::quiet_NaN()));
    }
    prefs::store s(file);
    for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(s.get_int("i" + std::to_string(i), 7), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) {
        const float got = s.get_float("f" + std::to_string(i), 7.0f);
        EXPECT_EQ(got, floats[i]) << i;
        // -0.0f == 0.0f is true, so the comparison above would miss a lost minus sign.
        EXPECT_EQ(std::signbit(got), std::signbit(floats[i])) << i;
    }
    EXPECT_TRUE(std::isnan(s.get_float("nan", 7.0f)));
}

TEST_F(StoreValues, missing_keys_and_other_kinds_give_the_fallback) {
    prefs::store s(file);
    ASSERT_TRUE(s.set_string("text", "5"));
    ASSERT_TRUE(s.set_int("int", 5));
    ASSERT_TRUE(s.set_float("float", 5.0f));

    EXPECT_EQ(s.get_string("none"), "");
    EXPECT_EQ(s.get_int("none"), 0);
    EXPECT_EQ(s.get_float("none"), 0.0f);
    EXPECT_EQ(s.get_string("none", "d"), "d");

    // Nothing is converted between kinds: the text "5" is not read as 5, nor the int 5 as 5.0f.
    // The fallback -9 differs from both the stored 5 and the default 0, so either would show up
    // here.
    EXPECT_EQ(s.get_int("text", -9), -9);
    EXPECT_EQ(s.get_float("text", -9.0f), -9.0f);
    EXPECT_EQ(s.get_string("int", "d"), "d");
    EXPECT_EQ(s.get_float("int", -9.0f), -9.0f);
    EXPECT_EQ(s.get_string("float", "d"), "d");
    EXPECT_EQ(s.get_int("float", -9), -9);
}

TEST_F(StoreValues, overwrite_replaces_value_and_kind) {
    prefs::store s(file);
    ASSERT_TRUE(s.set_string("k", "first"));
    ASSERT_TRUE(s.set_string("k", "second"));
    EXPECT_EQ(s.get_string("k"), "second");

    ASSERT_TRUE(s.set_int("k", 3));
    EXPECT_EQ(s.get_int("k"), 3);
    EXPECT_EQ(s.get_string("k", "d"), "d");
    // One entry is left after three sets, so a key has a single value and not one for each kind.
    ASSERT_EQ(s.all().size(), 1u);
}

TEST_F(StoreValues, delete_removes_only_that_key) {
    prefs::store s(file);
    ASSERT_TRUE(s.set_string("a", "1"));
    // Begins with the key deleted next, so a delete by prefix would take this one too.
    ASSERT_TRUE(s.set_string("a_", "2"));
    EXPECT_TRUE(s.delete_key("a"));
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(s.delete_key("never there"));
    EXPECT_FALSE(s.has_key("a"));
    EXPECT_EQ(s.get_string("a", "gone"), "gone");
    EXPECT_TRUE(s.has_key("a_"));
    // Deleting is written through like a set.
    prefs::store again(file);
    // The first store is still open here, so the delete has to be visible in the file before that
    // store closes.
    EXPECT_FALSE(again.has_key("a"));
}

TEST_F(StoreValues, all_lists_every_value_as_text_sorted_by_key) {
    prefs::store s(file);
    ASSERT_TRUE(s.set_string("yu_yan", "EN"));
    ASSERT_TRUE(s.set_int("open_time", -3));
    ASSERT_TRUE(s.set_float("sound_volume", 0.1f));
    ASSERT_TRUE(s.set_string("B", "\n"));
    ASSERT_TRUE(s.set_string("\xe7\xbb\x93", "cjk"));  // a byte above 0x7f sorts last

    const std::vector<prefs::entry> all = s.all();
    std::vector<std::string> keys;
    for (const auto& e : all) keys.push_back(e.key);
    // Keys are ordered by unsigned bytes: 'B' is 0x42, 'o' 0x6f and the last key starts with 0xe7.
    // Compared as signed chars, 0xe7 would be negative and come first. The indexes below rely on
    // this order.
    EXPECT_EQ(keys, (std::vector<std::string>{"B", "open_time", "sound_volume", "yu_yan", "\xe7\xbb\x93"}));
    EXPECT_EQ(all[0].value, "\n");
    EXPECT_EQ(all[1].kind, prefs::kind::integer);
    EXPECT_EQ(all[1].value, "-3");
    EXPECT_EQ(all[2].kind, prefs::kind::floating);
    EXPECT_EQ(all[2].value, "0.1");  // shortest text that reads back as the same float
    EXPECT_EQ(all[3].kind, prefs::kind::string);
}

}  // namespace

// Stored floats are listed as the shortest text that reads back the same, in
// whichever form is shorter; every build writes them alike, with or without a
// C++ library that has std::to_chars for floats.
TEST(StoreFloatText, IsTheShortestRoundTrip) {
    // On equal length the plain form wins: 0.001 and 1e-03 both take five characters. One more
    // zero tips it, as 0.0001 takes six and 1e-04 five.
    const std::pair<float, const char*> fixed[] = {
        {0.5f, "0.5"},     {0.1f, "0.1"},        {100.0f, "100"},  {1e10f, "1e+10"},   {1.5e-7f, "1.5e-07"},
        {-2.25f, "-2.25"}, {123456.0f, "123456"}, {0.0f, "0"},      {-0.0f, "-0"},      {3.4028235e38f, "3.4028235e+38"},
        {0.001f, "0.001"}, {0.0001f, "1e-04"},   {1e-5f, "1e-05"}, {12345678.0f, "12345678"}};
    for (auto [f, want] : fixed) EXPECT_EQ(prefs::float_text(f), want) << want;
    // Against the standard's own shortest form, over many floats.
    std::mt19937 gen(11);
    // The fixed seed gives the same floats on every run. Random bit patterns, rather than random
    // values, reach all magnitudes and both signs.
    for (int i = 0; i < 20000; ++i) {
        std::uint32_t bits = gen();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (!std::isfinite(f)) continue;
        std::array<char, 64> buf{};
        // to_chars writes no terminating NUL; the text ends at the pointer it returns.
        const auto end = std::to_chars(buf.data(), buf.data() + buf.size(), f).ptr;
        ASSERT_EQ(prefs::float_text(f), std::string(buf.data(), end)) << bits;
    }
}
