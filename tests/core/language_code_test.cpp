/*
 * Checks how a locale name becomes CN_T, CN_S, JA or EN, with a hyphen or underscore, in any
 * letter case and with an optional suffix after a dot. A written script decides before the
 * country, so zh-Hant-US gives CN_T and zh-Hans-HK gives CN_S.
 */
#include "core/language_code.hpp"

#include <gtest/gtest.h>

namespace {

struct code_case {
    const char* locale;
    const char* code;
};

// The language part has to match as a whole: zhx_TW and jav merely begin like zh and ja, so they
// end at EN.
TEST(LanguageCode, ScriptWinsOverCountryAndAnyShapeIsRead) {
    const code_case cases[] = {
        {"zh-Hant-US", "CN_T"},  {"zh-Hans-HK", "CN_S"},  {"zh_Hant_US", "CN_T"}, {"zh-hans-tw", "CN_S"},
        {"zh-Hant", "CN_T"},     {"zh-Hans", "CN_S"},     {"zh_TW", "CN_T"},      {"zh-HK", "CN_T"},
        {"zh_mo", "CN_T"},       {"zh_TW.UTF-8", "CN_T"}, {"zh_CN", "CN_S"},      {"zh_SG", "CN_S"},
        {"zh", "CN_S"},          {"ZH_us", "CN_S"},       {"ja", "JA"},           {"ja_JP.UTF-8", "JA"},
        {"JA-jp", "JA"},         {"en_US", "EN"},         {"sr@latin", "EN"},     {"fr_FR", "EN"},
        {"C", "EN"},             {"", "EN"},              {"zhx_TW", "EN"},       {"jav", "EN"},
    };
    for (const code_case& c : cases) EXPECT_EQ(plk::language_code_for_locale(c.locale), c.code) << c.locale;
}

}  // namespace
