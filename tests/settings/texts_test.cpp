/*
 * Checks that language codes map to the right language and that the text tables agree on keys and
 * number slots, with the English table as the reference.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "settings/language.hpp"
#include "settings/texts/texts.hpp"

namespace {

using plk::Language;

// Codes must match exactly: lower case or a trailing space already falls back to English.
TEST(Language, ReadsCodesInOrderAndAnythingElseAsEnglish) {
    struct Case {
        const char* code;
        Language want;
    } cases[] = {{"CN_S", Language::CN_S}, {"CN_T", Language::CN_T}, {"JA", Language::JA}, {"EN", Language::EN},
                 {"", Language::EN},       {"cn_s", Language::EN},  {"FR", Language::EN}, {"JA ", Language::EN}};
    for (auto& c : cases) EXPECT_EQ(plk::language_of(c.code), c.want) << '"' << c.code << '"';
}

TEST(Texts, EveryLanguageHasEveryKeyOnceAndNoEmptyText) {
    std::set<std::string> keys;
    // insert reports false for a key already in the set, which is how a duplicate shows.
    for (auto& e : plk::texts_en()) EXPECT_TRUE(keys.insert(std::string(e.key)).second) << e.key;
    for (Language lang : {Language::CN_S, Language::CN_T, Language::JA, Language::EN}) {
        std::set<std::string> seen;
        for (auto& e : plk::text_table(lang)) {
            EXPECT_TRUE(seen.insert(std::string(e.key)).second) << "twice: " << e.key;
            EXPECT_FALSE(e.text.empty()) << e.key;
            // A number slot in one language is one in all, so callers fill it the same way.
            EXPECT_EQ(e.text.find("%d") != std::string_view::npos,
                      plk::txt(e.key, Language::EN).find("%d") != std::string_view::npos)
                << e.key;
        }
        // Comparing whole sets catches a missing key as well as an extra one.
        EXPECT_EQ(seen, keys) << static_cast<int>(lang);
    }
}

TEST(Texts, FillsTheNumberAndShowsAnUnknownKey) {
    // The number replaces %d wherever the language puts it, at the end or in the middle.
    EXPECT_EQ(plk::txt_n("glass_n", 3, Language::EN), "Glass 3");
    EXPECT_EQ(plk::txt_n("glass_n", 12, Language::CN_S), "第12组");
    EXPECT_EQ(plk::txt("no_such_key", Language::JA), "no_such_key");
}

}  // namespace
