/*
 * Checks the text helpers that work on strings alone, with nothing drawn. Tables of inputs go
 * through parse_markup, which turns a tagged string into runs of text with one style each, and
 * through parse_color, which reads colour names and hex forms. The last test covers the UTF-8
 * conversions and the character classes that matter for line breaking.
 */
#include <gtest/gtest.h>

#include "engine/gfx/text_markup.hpp"
#include "engine/gfx/utf8.hpp"

namespace {

struct Expect {
    std::string text;
    int size;
    gfx::Color color;
    bool bold;
};

const gfx::Color W{1, 1, 1, 1}, R{1, 0, 0, 1};

struct Case {
    const char* input;
    std::vector<Expect> runs;
};

TEST(TextMarkup, ParsesNestedAndMalformedTags) {
    // Every case starts from size 20, white and not bold. A percentage scales that base, so 50%
    // gives 10, and the last two hex digits of a colour are alpha, so 80 becomes 128 / 255.
    // Closing a tag brings back the style from before it.
    const Case cases[] = {
        {"plain", {{"plain", 20, W, false}}},
        {"a<color=red>b</color>c", {{"a", 20, W, false}, {"b", 20, R, false}, {"c", 20, W, false}}},
        {"<size=40>big <color=#00FF0080>g<b>B</b></color></size>",
         {{"big ", 40, W, false}, {"g", 40, {0, 1, 0, 128 / 255.0f}, false}, {"B", 40, {0, 1, 0, 128 / 255.0f}, true}}},
        {"<size=50%>half</size>", {{"half", 10, W, false}}},
        {"<COLOR=\"Red\">q</COLOR>", {{"q", 20, R, false}}},
        // Unknown, malformed and unmatched tags stay as text.
        {"<i>x</i>", {{"<i>x</i>", 20, W, false}}},
        {"a</b>c", {{"a</b>c", 20, W, false}}},
        {"<size=big>x</size>", {{"<size=big>x</size>", 20, W, false}}},
        {"<color=nope>x", {{"<color=nope>x", 20, W, false}}},
        {"1 < 2", {{"1 < 2", 20, W, false}}},
        // Overlapping closes: </size> ends the size but keeps the colour open.
        {"<size=30><color=red>a</size>b</color>c",
         {{"a", 30, R, false}, {"b", 20, R, false}, {"c", 20, W, false}}},
        {"line1\nline2", {{"line1\nline2", 20, W, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        auto runs = gfx::parse_markup(c.input, {20, W, false});
        // The run count matters as much as the text: a rejected tag must not split its
        // surroundings, so "a</b>c" is one run and not three. Stopping here on a mismatch also
        // keeps the loop below inside both lists.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text);
            EXPECT_EQ(runs[i].style.size_px, c.runs[i].size);
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(runs[i].style.color[k], c.runs[i].color[k], 1e-3f);
            EXPECT_EQ(runs[i].style.bold, c.runs[i].bold);
        }
    }
}

TEST(TextMarkup, ColourNamesAndHexForms) {
    struct C {
        const char* text;
        gfx::Color want;
    };
    // Names and six-digit or three-digit hex give alpha 1, and hex digits may be in either case.
    const C cases[] = {{"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},
                       {"yellow", {1, 1, 0, 1}},     {"grey", {0.5f, 0.5f, 0.5f, 1}},
                       {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"cyan", {0, 1, 1, 1}},
                       {"magenta", {1, 0, 1, 1}},    {"#FF8000", {1, 128 / 255.0f, 0, 1}},
                       {"#ff800040", {1, 128 / 255.0f, 0, 64 / 255.0f}}, {"#0f0", {0, 1, 0, 1}}};
    for (const C& c : cases) {
        auto got = gfx::parse_color(c.text);
        ASSERT_TRUE(got.has_value()) << c.text;
        for (int k = 0; k < 4; ++k) EXPECT_NEAR((*got)[k], c.want[k], 1e-3f) << c.text;
    }
    for (const char* bad : {"", "#12345", "#GG0000", "reddish"}) EXPECT_FALSE(gfx::parse_color(bad)) << bad;
    for (const char* name : {"red", "green", "blue", "orange", "purple"}) EXPECT_TRUE(gfx::parse_color(name)) << name;
}

TEST(Utf8, DecodesAndReplacesBrokenBytes) {
    EXPECT_EQ(gfx::utf8::decode("A\xE5\x8A\xA0\xF0\x9F\x8E\xB2"), (std::u32string{U'A', U'\u52A0', U'\U0001F3B2'}));
    // The literal is split after \xFF because a hex escape takes in every hex digit that follows,
    // and "b" is one. The cut-off sequence at the end yields two replacement characters, one for
    // each of its bytes.
    EXPECT_EQ(gfx::utf8::decode("a\xFF" "b\xE5\x8A"), (std::u32string{U'a', U'\uFFFD', U'b', U'\uFFFD', U'\uFFFD'}));
    EXPECT_EQ(gfx::utf8::encode(gfx::utf8::decode("読み込み中 ok")), "読み込み中 ok");
    EXPECT_TRUE(gfx::utf8::is_cjk(U'中'));
    EXPECT_TRUE(gfx::utf8::is_cjk(U'み'));
    EXPECT_FALSE(gfx::utf8::is_cjk(U'a'));
    EXPECT_TRUE(gfx::utf8::no_break_before(U'。'));
    EXPECT_TRUE(gfx::utf8::no_break_after(U'「'));
}

}  // namespace
