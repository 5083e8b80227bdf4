#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/gfx/font_cache.hpp"
#include "engine/gfx/font_locator.hpp"

namespace {

TEST(FontLocator, PicksTheRegionalFaceByFamilyName) {
    // The order Noto Sans CJK ships in, plus its monospaced cuts.
    const std::vector<std::string> noto = {"Noto Sans CJK JP", "Noto Sans CJK KR", "Noto Sans CJK SC",
                                           "Noto Sans CJK TC", "Noto Sans CJK HK", "Noto Sans Mono CJK JP",
                                           "Noto Sans Mono CJK SC"};
    EXPECT_EQ(gfx::pick_face(noto, gfx::region_preference("CN_S")), 2);
    EXPECT_EQ(gfx::pick_face(noto, gfx::region_preference("CN_T")), 3);
    EXPECT_EQ(gfx::pick_face(noto, gfx::region_preference("JA")), 0);
    EXPECT_EQ(gfx::pick_face(noto, gfx::region_preference("EN")), 0);
    // Traditional falls back to the Hong Kong cut, and any font to its first plain face.
    EXPECT_EQ(gfx::pick_face({"X CJK JP", "X CJK HK"}, gfx::region_preference("CN_T")), 1);
    EXPECT_EQ(gfx::pick_face({"WenQuanYi Zen Hei Mono", "WenQuanYi Zen Hei"}, gfx::region_preference("CN_S")), 1);
    EXPECT_EQ(gfx::pick_face({}, gfx::region_preference("JA")), 0);
}

TEST(FontCache, ReadsTheRealFaceIndicesFromTheInstalledCollection) {
    gfx::FontCache cache;
    const gfx::FontFace& sc = cache.face("CN_S", false);
    auto names = cache.family_names(sc.path);
    ASSERT_FALSE(names.empty());
    ASSERT_LT(static_cast<std::size_t>(sc.index), names.size());
    if (names.size() > 1) {
        EXPECT_NE(names[static_cast<std::size_t>(sc.index)].find("SC"), std::string::npos);
        EXPECT_NE(cache.face("JA", false).index, sc.index);
    }
    // Bold comes from a bold file when there is one, else from faux bold.
    const gfx::FontFace& bold = cache.face("CN_S", true);
    EXPECT_TRUE(bold.path != sc.path || bold.faux_bold);
}

TEST(FontCache, EnvironmentOverrideWins) {
    auto regular = gfx::font_file_candidates(false);
    ASSERT_FALSE(regular.empty()) << "no font installed";
    setenv("PLINKORA_FONT", regular.back().c_str(), 1);
    {
        gfx::FontCache cache;
        EXPECT_EQ(cache.face("EN", false).path, regular.back());
        EXPECT_EQ(cache.face("EN", true).path, regular.back());
        EXPECT_TRUE(cache.face("EN", true).faux_bold);
    }
    unsetenv("PLINKORA_FONT");
}

}  // namespace
