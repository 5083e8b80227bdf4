// Reading a pasted or dropped name list: what becomes a name, what is
// skipped or cleaned, and that the stored record changes only on balls 1..N.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appearance/ball_names.hpp"
#include "appearance/name_list.hpp"
#include "core/text_util.hpp"

namespace {

using Lines = std::vector<int>;
using Names = std::vector<std::string>;

TEST(NameList, ReadsTheFirstColumnOfEachLine) {
    // The three lists hold line numbers counted from 1 in the pasted text. Skipped lines count
    // too, so a user can find the line in the source.
    struct Case {
        const char* what;
        std::string text;
        Names names;
        Lines empty, cleaned, cut;
    };
    // The UTF-8 byte order mark. It is dropped only at the very start of the text; further on it
    // stays in the name.
    const std::string bom = "\xEF\xBB\xBF";
    const Case cases[] = {
        {"one a line", "Ann\nBob\nCy", {"Ann", "Bob", "Cy"}, {}, {}, {}},
        {"final line break is no line", "Ann\nBob\n", {"Ann", "Bob"}, {}, {}, {}},
        {"BOM and CRLF", bom + "Ann\r\nBob\r\n", {"Ann", "Bob"}, {}, {}, {}},
        {"lone CR ends a line", "Ann\rBob", {"Ann", "Bob"}, {}, {}, {}},
        {"BOM only at the start", "Ann\n" + bom + "Bob", {"Ann", bom + "Bob"}, {}, {}, {}},
        {"empty and blank lines skipped, not counted", "Ann\n\n  \nBob\n\n", {"Ann", "Bob"}, {2, 3, 5}, {}, {}},
        {"comma columns", "Ann,7,x\nBob , 8", {"Ann", "Bob"}, {}, {}, {}},
        {"tab columns win over commas", "Smith, Ann\t1\nLee\t2", {"Smith, Ann", "Lee"}, {}, {}, {}},
        {"empty first column is an empty line", ",7\n\t8\nCy,9", {"Cy"}, {1, 2}, {}, {}},
        {"quoted first column", "\"Smith, Ann\",1\n\"say \"\"hi\"\"\"\t2\n \"Bo\" ,3", {"Smith, Ann", "say \"hi\"", "Bo"}, {}, {}, {}},
        {"unclosed quote takes the rest", "\"Ann, Bob", {"Ann, Bob"}, {}, {}, {}},
        {"record separators and controls taken out", "A\fnn\nB\vob\nC\x01y\x7F", {"Ann", "Bob", "Cy"}, {}, {1, 2, 3}, {}},
        {"broken UTF-8 taken out", "A\xFFnn\n\xE5\xB0\nok\xC0\xAF", {"Ann", "ok"}, {2}, {1, 3}, {}},
        {"a line of separators only is empty", "\f\v\nAnn", {"Ann"}, {1}, {}, {}},
        {"CJK names and ideographic spaces", "\xE5\xB0\x8F\xE6\x98\x8E\n\xE3\x80\x80\xE3\x81\x95\xE3\x81\x8F\xE3\x82\x89\xE3\x80\x80,x",
         {"\xE5\xB0\x8F\xE6\x98\x8E", "\xE3\x81\x95\xE3\x81\x8F\xE3\x82\x89"}, {}, {}, {}},
        {"cut to 26 characters, counted in code points",
         std::string(27, 'x') + "\n" + [] { std::string s; for (int i = 0; i < 26; ++i) s += "\xE5\xB0\x8F"; return s; }(),
         {std::string(26, 'x'), [] { std::string s; for (int i = 0; i < 26; ++i) s += "\xE5\xB0\x8F"; return s; }()}, {}, {}, {1}},
        {"no space left at the end of a cut name", std::string(25, 'x') + " yz", {std::string(25, 'x')}, {}, {}, {1}},
        {"nothing at all", "", {}, {}, {}, {}},
        {"BOM alone", bom, {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const plk::name_list got = plk::parse_name_list(c.text);
        // All four results are compared in every case, so a line reported in the wrong list fails
        // even when the names are right.
        EXPECT_EQ(got.names, c.names);
        EXPECT_EQ(got.empty_lines, c.empty);
        EXPECT_EQ(got.cleaned_lines, c.cleaned);
        EXPECT_EQ(got.cut_lines, c.cut);
    }
}

// The names go on balls 1 to 99, so a hundredth has no ball. An empty list is not too long, yet
// there is nothing in it to store.
TEST(NameList, MoreThan99NamesIsTooManyAnd99IsNot) {
    struct Case {
        int count;
        bool too_many, storable;
    };
    for (const Case c : {Case{0, false, false}, Case{1, false, true}, Case{99, false, true}, Case{100, true, false},
                         Case{120, true, false}}) {
        std::string text;
        // Every name ends in CRLF, the last one too, so a final line break counted as a line would
        // show up here.
        for (int i = 0; i < c.count; ++i) text += "n" + std::to_string(i) + "\r\n";
        const auto got = plk::parse_name_list(text);
        // A list that is too long still returns all its names, 120 of 120. The parser reports the
        // excess and does not cut the list, so callers must ask storable() before they write.
        EXPECT_EQ(static_cast<int>(got.names.size()), c.count);
        EXPECT_EQ(got.too_many(), c.too_many) << c.count;
        EXPECT_EQ(got.storable(), c.storable) << c.count;
    }
}

TEST(NameList, NamesGoOnBalls1ToNAndNothingElseChanges) {
    // Ball 0, ball 5, letter a and ball 99 named before.
    std::string record = plk::empty_names_record();
    record = plk::with_ball_name(record, 0, "zero");
    record = plk::with_ball_name(record, 5, "five");
    record = plk::with_ball_name(record, -1, "a-name");
    record = plk::with_ball_name(record, 99, "last");
    // Three names replace balls 1 to 3, which are entries 53 to 55. Ball 0 is the entry just
    // before them, -1 is the first entry of the record and 99 the last, so a shift in either
    // direction would show.
    const std::string out = plk::with_listed_names(record, {"Ann", "Bob", "Cy"});
    const auto e = plk::split_names_record(out);
    ASSERT_EQ(e.size(), 152u);
    EXPECT_EQ(plk::name_for_ball(e, 1), "Ann");
    EXPECT_EQ(plk::name_for_ball(e, 2), "Bob");
    EXPECT_EQ(plk::name_for_ball(e, 3), "Cy");
    EXPECT_EQ(plk::name_for_ball(e, 0), "zero");
    EXPECT_EQ(plk::name_for_ball(e, 5), "five");
    EXPECT_EQ(plk::name_for_ball(e, -1), "a-name");
    EXPECT_EQ(plk::name_for_ball(e, 99), "last");
    // An absent record and one of 100 entries come out as 152.
    EXPECT_EQ(plk::split_names_record(plk::with_listed_names("", {"Ann"})).size(), 152u);
    // 99 form feeds are 100 entries, enough for ball 1 at entry 53, so the padding has to happen
    // even when the write itself would fit.
    EXPECT_EQ(plk::split_names_record(plk::with_listed_names(std::string(99, '\f'), {"Ann"})).size(), 152u);
}

TEST(NameList, LineNumbersText) {
    EXPECT_EQ(plk::line_numbers_text({}), "");
    EXPECT_EQ(plk::line_numbers_text({3}), "3");
    EXPECT_EQ(plk::line_numbers_text({3, 7, 12}), "3, 7, 12");
    // The second argument limits how many numbers are shown. With four numbers and a limit of 3,
    // the rest become a space and an ellipsis, with no comma before it.
    EXPECT_EQ(plk::line_numbers_text({1, 2, 3, 4}, 3), "1, 2, 3 \xE2\x80\xA6");
}

}  // namespace
