/*
 * Checks how locale names from different sources are brought to one form,
 * language[_Script][_COUNTRY], and which source wins. normalize_locale() cleans a single name or
 * refuses it; pick_locale() tries its sources by rank and falls back to en_US; Locale holds the
 * system's answer and lets an override stand in front of it. The first two are checked with
 * tables, Locale through its own state and the environment.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/locale.hpp"
#include "platform/scoped_env.hpp"

namespace {

struct NormalizeCase {
    const char* raw;
    // nullopt means the name must be refused, which is what lets pick_locale() move on to the next
    // source.
    std::optional<std::string> want;
};

TEST(Locale, NormalizesCommonShapes) {
    // For example, uz_UZ.UTF-8@cyrillic loses its encoding, and the modifier becomes the script
    // Cyrl, placed before the country: uz_Cyrl_UZ. A script already in the name beats the
    // modifier, so sr_Cyrl_RS@latin stays Cyrl, and @euro names no script and is dropped. Chinese
    // with a script but no country gets one, so zh-Hant becomes zh_TW.
    const NormalizeCase cases[] = {
        {"zh_CN", "zh_CN"},
        {"zh-TW", "zh_TW"},
        {"ja_JP.UTF-8", "ja_JP"},
        {"de_DE@euro", "de_DE"},
        {"en_us.utf8", "en_US"},
        {"EN", "en"},
        {"zh", "zh"},
        {"zh-Hant", "zh_TW"},
        {"zh-Hans", "zh_CN"},
        {"zh-Hant-HK", "zh_HK"},
        {"es-419", "es_419"},
        // Chinese keeps a script only where the country suggests the other one.
        {"zh-Hant-US", "zh_Hant_US"},
        {"zh-Hans-HK", "zh_Hans_HK"},
        {"zh_hant_us", "zh_Hant_US"},
        {"ZH-HANS-hk", "zh_Hans_HK"},
        {"zh_Hant_US.UTF-8", "zh_Hant_US"},
        {"zh-Hans-SG", "zh_SG"},
        {"zh-Hant-MO", "zh_MO"},
        {"zh_TW.UTF-8", "zh_TW"},
        {"zh_hk", "zh_HK"},
        // Other languages keep theirs; a POSIX modifier can name it.
        {"sr-Latn-RS", "sr_Latn_RS"},
        {"sr@latin", "sr_Latn"},
        {"sr_RS@latin", "sr_Latn_RS"},
        {"uz_UZ.UTF-8@cyrillic", "uz_Cyrl_UZ"},
        {"sr_Cyrl_RS@latin", "sr_Cyrl_RS"},
        {"zh-Hant-Hans", std::nullopt},
        {"fil_PH", "fil_PH"},
        {"C", std::nullopt},
        {"C.UTF-8", std::nullopt},
        {"POSIX", std::nullopt},
        {"", std::nullopt},
        {"e", std::nullopt},
        {"english", std::nullopt},
        {"en_USA1", std::nullopt},
        {"en_US_GB", std::nullopt},
        {"1a_US", std::nullopt},
    };
    for (const NormalizeCase& c : cases) EXPECT_EQ(plat::normalize_locale(c.raw), c.want) << "raw: " << c.raw;
}

struct PickCase {
    const char* what;
    plat::LocaleSources sources;
    const char* want;
};

TEST(Locale, PicksFirstUsableSource) {
    // The sources stand in the order override, SDL language, SDL country, LC_ALL, LC_MESSAGES,
    // LANG, which is not their rank: the override comes first, then the three variables, then SDL.
    // In "sdl language with script", C in LC_ALL is unusable, so SDL's zh-Hant and US are joined
    // into zh_Hant_US.
    const PickCase cases[] = {
        {"override wins", {"ja_JP", "zh", "CN", "fr_FR.UTF-8", "", "de_DE.UTF-8"}, "ja_JP"},
        // The POSIX order first (SDL on a desktop reads only LANG and LANGUAGE).
        {"LC_ALL over LANG and SDL", {"", "en", "US", "zh_TW.UTF-8", "", "en_US.UTF-8"}, "zh_TW"},
        {"LC_MESSAGES over LANG and SDL", {"", "en", "US", "", "ja_JP.UTF-8", "en_US.UTF-8"}, "ja_JP"},
        {"LC_ALL over LC_MESSAGES", {"", "", "", "fr_FR.UTF-8", "it_IT", "de_DE"}, "fr_FR"},
        {"LANG over SDL", {"", "zh", "CN", "", "", "pt_BR.UTF-8"}, "pt_BR"},
        {"LANG last", {"", "", "", "C", "POSIX", "pt_BR.UTF-8"}, "pt_BR"},
        // Then what SDL says, as a phone's system does.
        {"sdl with country", {"", "zh", "TW", "", "", "C.UTF-8"}, "zh_TW"},
        {"sdl language only", {"", "zh", "", "", "", ""}, "zh"},
        {"sdl language with script", {"", "zh-Hant", "US", "C", "", ""}, "zh_Hant_US"},
        {"bad override falls through", {"xx!!", "ko", "KR", "", "", ""}, "ko_KR"},
        {"nothing usable", {"", "C", "", "C.UTF-8", "", "C.UTF-8"}, "en_US"},
    };
    for (const PickCase& c : cases) EXPECT_EQ(plat::pick_locale(c.sources), c.want) << c.what;
}

TEST(Locale, OverrideIsCleanedClearedAndValidated) {
    plat::Locale locale;
    EXPECT_FALSE(locale.system().empty());
    EXPECT_EQ(locale.current(), locale.system());

    EXPECT_TRUE(locale.set_override("zh-tw"));
    EXPECT_EQ(locale.current(), "zh_TW");
    EXPECT_FALSE(locale.set_override("not a locale"));
    EXPECT_EQ(locale.current(), "zh_TW") << "a bad override keeps the last good one";
    EXPECT_TRUE(locale.set_override(""));
    EXPECT_EQ(locale.current(), locale.system());
}

TEST(Locale, SystemFollowsTheEnvironment) {
    // LC_ALL and LC_MESSAGES outrank LANG, and SDL may read LANGUAGE, so values from the tester's
    // own environment could decide the result instead of the LANG set below.
    ScopedEnv language("LANGUAGE", nullptr);
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv messages("LC_MESSAGES", nullptr);
    {
        ScopedEnv lang("LANG", "ja_JP.UTF-8");
        EXPECT_EQ(plat::Locale().system(), "ja_JP");
    }
    {
        // C names no language, so it is passed over and the fallback en_US is left.
        ScopedEnv lang("LANG", "C");
        EXPECT_EQ(plat::Locale().system(), "en_US");
    }
}

}  // namespace
