// What is said for a drawn ball and for the whole result, in every language.
#include <gtest/gtest.h>

#include <string>

#include "appearance/ball_names.hpp"
#include "appearance/spoken_text.hpp"

namespace {

using plk::Language;

// A letter is said with its case, because "a" and "A" sound alike. An empty name adds neither the
// name nor the separator before it, and that separator depends on the language.
TEST(SpokenText, ABallWithAndWithoutItsNameInEveryLanguage) {
    struct Case {
        Language lang;
        int ball;
        const char* name;
        const char* said;
    } cases[] = {
        {Language::EN, 7, "", "Ball 7"},
        {Language::EN, 7, "Lucky", "Ball 7, Lucky"},
        {Language::EN, -1, "", "Ball small a"},
        {Language::EN, -27, "Ann", "Ball capital A, Ann"},
        {Language::CN_S, 7, "", "7号球"},
        {Language::CN_S, 7, "小明", "7号球，小明"},
        {Language::CN_S, -2, "", "小写b号球"},
        {Language::CN_T, 12, "", "12號球"},
        {Language::CN_T, 12, "陳大文", "12號球，陳大文"},
        {Language::CN_T, -52, "", "大寫Z號球"},
        {Language::JA, 0, "", "0番"},
        {Language::JA, 0, "さくら", "0番、さくら"},
        {Language::JA, -26, "", "小文字のz番"},
        // A name is said as it is, markup and all.
        {Language::EN, 3, "<b>{ball}</b>", "Ball 3, <b>{ball}</b>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        EXPECT_EQ(plk::spoken_ball(c.ball, c.name, c.lang), c.said);
    }
}

TEST(SpokenText, TheWholeResultGlassByGlassWithNames) {
    // Only ball 7 has a name, so each result shows named and unnamed balls side by side.
    auto names = plk::split_names_record(plk::with_ball_name(plk::empty_names_record(), 7, "Lucky"));
    // In drawn, "*" separates balls and "_" separates glasses. An empty glass is not spoken but
    // still counts: "_5" puts ball 5 in glass 2. The numbers replace the glasses' own positions,
    // so {1, 1} calls both glass 1; an empty list counts from 1.
    struct Case {
        Language lang;
        const char* drawn;
        std::vector<int> numbers;
        const char* said;
    } cases[] = {
        {Language::EN, "7*3_12", {}, "Result. Glass 1: Ball 7, Lucky; Ball 3. Glass 2: Ball 12."},
        {Language::EN, "7*3_12", {1, 1}, "Result. Glass 1: Ball 7, Lucky; Ball 3. Glass 1: Ball 12."},
        {Language::EN, "_5", {}, "Result. Glass 2: Ball 5."},
        {Language::CN_S, "7_-1", {}, "抽取结果。 第1组：7号球，Lucky。 第2组：小写a号球。"},
        {Language::CN_T, "3", {}, "抽取結果。 第1組：3號球。"},
        {Language::JA, "3*7", {}, "抽選結果。 グラス1：3番、7番、Lucky。"},
        {Language::EN, "", {}, "Result."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        EXPECT_EQ(plk::spoken_result(c.drawn, names, c.lang, c.numbers), c.said);
    }
}

TEST(SpokenText, VoicesOfTheFourLanguages) {
    // Both Chinese languages share the Mandarin voice, as they differ here in script only.
    EXPECT_STREQ(plk::speech_voice(Language::CN_S), "cmn");
    EXPECT_STREQ(plk::speech_voice(Language::CN_T), "cmn");
    EXPECT_STREQ(plk::speech_voice(Language::JA), "ja");
    EXPECT_STREQ(plk::speech_voice(Language::EN), "en");
}

}  // namespace
