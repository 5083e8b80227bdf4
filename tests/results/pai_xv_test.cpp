// The result board's sorted order and the balls text that follows it.
#include <gtest/gtest.h>

#include "results/pai_xv.hpp"

namespace {

using plk::pai_xv;

TEST(Sorting, NumbersAscendingThenLettersAToZ) {
    struct Case {
        const char* glass;
        const char* sorted;
        const char* shown;
    } cases[] = {
        {"12*-27*3*-1*7", "3*7*12*-1*-27", "3 - 7 - 12 - a - A"},
        {"-52*5*-1*0", "0*5*-1*-52", "0 - 5 - a - Z"},
        {"4*9*4", "4*4*9", "4 - 4 - 9"},  // a ball drawn twice stays twice
        {"-2*-1*-27*-26", "-1*-2*-26*-27", "a - b - z - A"},
        {"99*10*2", "2*10*99", "2 - 10 - 99"},  // as numbers, not as text
        {"-3*-3", "-3*-3", "c - c"},
        {"7**3*", "3*7", "3 - 7"},  // empty items are no balls
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.glass);
        EXPECT_EQ(pai_xv::pai_xv_txt_over(c.glass, true), c.sorted);
        EXPECT_EQ(pai_xv::pai_xv_txt_over(c.glass, false), c.glass) << "draw order is left as it is";
        EXPECT_EQ(pai_xv::huo_pai_xv_jg_txt(c.glass, true), c.shown);
    }
}

TEST(Sorting, EveryGlassInTheShownOrder) {
    const char* jg = "12*-27*3*-1*7_-52*5*-1*0__8";
    EXPECT_EQ(pai_xv::pai_xv_jg(jg, true), "3*7*12*-1*-27_0*5*-1*-52__8");
    EXPECT_EQ(pai_xv::pai_xv_jg(jg, false), jg);
    EXPECT_EQ(pai_xv::huo_pai_xv_jg_txt(jg, true), "3 - 7 - 12 - a - A\n\n0 - 5 - a - Z\n\n\n\n8");
    EXPECT_EQ(pai_xv::huo_pai_xv_jg_txt(jg, false), "12 - A - 3 - a - 7\n\nZ - 5 - a - 0\n\n\n\n8");
    // A history record's lock part is no glass.
    EXPECT_EQ(pai_xv::pai_xv_jg("9*1_-2*-1?1", true), "1*9_-1*-2");
}

}  // namespace
