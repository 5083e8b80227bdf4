/*
 * Checks the texts made from a finished draw: the balls by glass, the balls with their names, the
 * shared text, the dated line and the dialog words. Most checks run a table of inputs through a
 * function that works from its arguments alone. The shared text is different: it is put together
 * from static texts in copy_jg_txt, which have to be filled before the call and are cleared
 * afterwards. Broken or short input is expected to give a usable text, not a failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/copy_jg_txt.hpp"
#include "results/huo_date_txt.hpp"
#include "results/xinxi_txt.hpp"

namespace {

using plk::copy_jg_txt;
using plk::huo_date_txt;
using plk::Language;

TEST(BallsText, GlassesAsParagraphsOfLabels) {
    // Glasses are joined by a blank line and balls by " - ". In "7__3" the middle glass is empty
    // but still joined on both sides, which gives four line breaks in a row. Letters run from -1
    // (a) to -26 (z), then from -27 (A) to -52 (Z).
    struct Case {
        const char* jg;
        const char* want;
    } cases[] = {
        {"5", "5"},
        {"-26*-27", "z - A"},
        {"0*99", "0 - 99"},
        {"7*3*12_-1*-27", "7 - 3 - 12\n\na - A"},
        {"-1*-26*-27*-52", "a - z - A - Z"},
        {"x*4", "0 - 4"},          // an item that does not parse is ball 0
        {"-53*100", "-53 - 100"},  // numbers that are no ball keep their digits
        // Empty items are no balls: no phantom 0, and an empty glass keeps its place.
        {"", ""},
        {"7*3*", "7 - 3"},
        {"7**3", "7 - 3"},
        {"7__3", "7\n\n\n\n3"},
        {"_5", "\n\n5"},
    };
    for (auto& c : cases) EXPECT_EQ(copy_jg_txt::huo_jg_txt(c.jg), c.want) << '"' << c.jg << '"';
}

TEST(NamesText, EachBallWithItsNameOrItsLabel) {
    // A name is found by entry index: a letter -k is entry k - 1 and a ball n is entry 52 + n, so
    // ball 99 needs the last of the 152.
    std::vector<std::string> names(152);
    names[59] = "Alpha";   // ball 7
    names[0] = "Team A";   // letter a
    names[151] = "张三";   // ball 99
    const std::vector<std::string> short_record = {"Team A", "", "c name"};  // entries 0..2 only
    const std::vector<std::string> no_record = {""};                        // an empty record split
    // A ball shows its label in place of a name when its entry is empty, when the record is too
    // short to reach it, or when the number is no ball. With the short record ball 7 would be
    // entry 59, so it reads "7 : 7".
    struct Case {
        const char* balls;
        const std::vector<std::string>* names;
        const char* want;
    } cases[] = {
        {"7*3*12", &names, "7 : Alpha\n\n3 : 3\n\n12 : 12"},
        {"-1", &names, "a : Team A"},
        {"99*-27", &names, "99 : 张三\n\nA : A"},
        {"-3*-1*7", &short_record, "c : c name\n\na : Team A\n\n7 : 7"},
        {"7*-1", &no_record, "7 : 7\n\na : a"},
        {"-53", &names, "-53 : -53"},
        {"", &names, ""},
        {"7**-1*", &names, "7 : Alpha\n\na : Team A"},
    };
    for (auto& c : cases) EXPECT_EQ(copy_jg_txt::huo_names_txt(c.balls, *c.names), c.want) << '"' << c.balls << '"';
}

TEST(ShareText, NamesWhileThePanelShowsElseBallsThenTheDate) {
    // The two ball texts differ, so the result shows which one was chosen.
    copy_jg_txt::ball_jg_txt = "7 - 3";
    copy_jg_txt::ball_names_txt = "7 : Alpha\n\n3 : 3";
    copy_jg_txt::date_txt = "2024 - March - 5 - 09:07:02";
    EXPECT_EQ(copy_jg_txt::huo_share_txt(false), "7 - 3\n\n2024 - March - 5 - 09:07:02");
    EXPECT_EQ(copy_jg_txt::huo_share_txt(true), "7 : Alpha\n\n3 : 3\n\n2024 - March - 5 - 09:07:02");
    // These texts are static and would otherwise still be set for tests that run later.
    copy_jg_txt::ball_jg_txt.clear();
    copy_jg_txt::ball_names_txt.clear();
    copy_jg_txt::date_txt.clear();
}

TEST(DateText, StampsInTheFourLanguages) {
    // Year, month and day are kept as text, while the time parts are read as numbers and padded to
    // two digits. So day 5 stays "5" but hour 9 becomes "09", and -3 becomes "-03". 99999999999
    // does not fit an int and counts as 0.
    struct Case {
        const char* stamp;
        Language lang;
        const char* want;
    } cases[] = {
        {"2024*3*5*9*7*2", Language::CN_S, "2024年 - 3月 - 5日 - 09:07:02"},
        {"2024*3*5*9*7*2", Language::CN_T, "2024年 - 3月 - 5日 - 09:07:02"},
        {"2024*3*5*9*7*2", Language::JA, "2024年 - 3月 - 5日 - 09:07:02"},
        {"2024*3*5*9*7*2", Language::EN, "2024 - March - 5 - 09:07:02"},
        // Midnight.
        {"2025*1*1*0*0*5", Language::CN_S, "2025年 - 1月 - 1日 - 00:00:05"},
        {"2024*12*31*0*0*5", Language::EN, "2024 - December - 31 - 00:00:05"},
        {"2024*11*30*23*59*59", Language::JA, "2024年 - 11月 - 30日 - 23:59:59"},
        // Short stamps stop where they end; one part or none is no date.
        {"2024*3", Language::CN_T, "2024年 - 3月"},
        {"2024*3", Language::EN, "2024 - March"},
        {"2024*3*5", Language::EN, "2024 - March - 5"},
        {"2024*3*5*9", Language::JA, "2024年 - 3月 - 5日 - 09"},
        {"2024*3*5*9*7", Language::EN, "2024 - March - 5 - 09:07"},
        {"2024", Language::CN_S, ""},
        {"", Language::EN, ""},
        // Parts after the sixth are ignored.
        {"2024*3*5*9*7*2*99", Language::EN, "2024 - March - 5 - 09:07:02"},
        // A month out of range stays as it is.
        {"2024*13*5*9*7*2", Language::EN, "2024 - 13 - 5 - 09:07:02"},
        {"2024*0*5", Language::EN, "2024 - 0 - 5"},
        {"2024*13*5", Language::CN_S, "2024年 - 13月 - 5日"},
        {"2024*03*5", Language::EN, "2024 - 03 - 5"},
        // A time part that does not parse is 0, not a failure.
        {"2024*3*5*x*7*", Language::EN, "2024 - March - 5 - 00:07:00"},
        {"2024*3*5*9*99999999999*2", Language::CN_S, "2024年 - 3月 - 5日 - 09:00:02"},
        {"2024*3*5*-3*7*2", Language::EN, "2024 - March - 5 - -03:07:02"},
    };
    for (auto& c : cases)
        EXPECT_EQ(huo_date_txt::huo_txt(c.stamp, c.lang), c.want)
            << '"' << c.stamp << "\" in " << static_cast<int>(c.lang);
}

TEST(DateText, EveryMonthHasItsEnglishName) {
    std::string months;
    // Joining the twelve names into one text checks their order as well; the added space also
    // explains the one at the end of the expected text.
    for (int m = 1; m <= 12; ++m) months += huo_date_txt::huo_yue(std::to_string(m), Language::EN) + " ";
    EXPECT_EQ(months, "January February March April May June July August September October November December ");
    EXPECT_EQ(huo_date_txt::huo_nian("2024", Language::EN), "2024");
    EXPECT_EQ(huo_date_txt::huo_ri("5", Language::CN_T), "5日");
}

TEST(DialogWords, ByLanguage) {
    struct Case {
        Language lang;
        const char *ok, *title, *succeed, *failed;
    } cases[] = {
        {Language::CN_S, "好", "结果", "成功", "失败"},
        {Language::CN_T, "好", "結果", "成功", "失敗"},
        {Language::JA, "OK", "結果", "成功", "失敗"},
        {Language::EN, "OK", "Result", "Succeed", "Failed"},
    };
    for (auto& c : cases) {
        // The language is traced by number, since several languages share words and a failed text
        // alone would not tell which row it came from.
        SCOPED_TRACE(static_cast<int>(c.lang));
        EXPECT_EQ(plk::xinxi_txt::ok_txt(c.lang), c.ok);
        EXPECT_EQ(plk::xinxi_txt::jg_txt(c.lang), c.title);
        EXPECT_EQ(plk::xinxi_txt::cg_txt(c.lang), c.succeed);
        EXPECT_EQ(plk::xinxi_txt::sb_txt(c.lang), c.failed);
    }
}

}  // namespace
