// The random stream gives the same numbers whichever C++ library a build
// uses: the browser build's is not the desktop's. Draws recorded before the
// stream had its own distributions took GCC's, so against GCC's library the
// two must agree number for number.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "engine/core/random.hpp"

namespace {

struct Range {
    int lo, hi;
};

constexpr Range kIntRanges[] = {{0, 0}, {0, 1}, {1, 6}, {-3, 3}, {0, 98}, {1, 99}, {-1000000, 1000000},
                                {0, 2147483647}, {-2147483647 - 1, 2147483647}, {5, 4}};

TEST(Random, IntegersMatchGccsDistributionNumberForNumber) {
#if defined(__GLIBCXX__)
    for (std::uint64_t seed : {1ull, 4ull, 5489ull, 0xdeadbeefcafeull}) {
        eng::Random mine;
        mine.seed(seed);
        std::mt19937_64 theirs(seed);
        for (int round = 0; round < 2000; ++round) {
            const Range r = kIntRanges[round % std::size(kIntRanges)];
            const int want = r.hi < r.lo ? r.lo : std::uniform_int_distribution<int>(r.lo, r.hi)(theirs);
            ASSERT_EQ(mine.range_int(r.lo, r.hi), want) << "seed " << seed << " round " << round;
        }
        // Both took as many numbers from the engine.
        std::mt19937_64 replay(seed);
        replay.discard(mine.state().taken);
        EXPECT_EQ(replay(), theirs());
    }
#else
    GTEST_SKIP() << "the recorded stream is GCC's library's";
#endif
}

TEST(Random, FloatsMatchGccsDistributionNumberForNumber) {
#if defined(__GLIBCXX__)
    const std::pair<float, float> ranges[] = {{0.0f, 1.0f}, {0.0f, 6.2831853f}, {-2.5f, 2.5f}, {10.0f, 10.5f}};
    eng::Random mine;
    mine.seed(4);
    std::mt19937_64 theirs(4);
    for (int round = 0; round < 4000; ++round) {
        auto [lo, hi] = ranges[round % std::size(ranges)];
        const float want = std::uniform_real_distribution<float>(lo, std::nextafter(hi, hi + 1.0f))(theirs);
        const float got = mine.range_float(lo, hi);
        ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << "round " << round << ": " << got << " vs " << want;
    }
#else
    GTEST_SKIP() << "the recorded stream is GCC's library's";
#endif
}

TEST(Random, RangesHoldTheirEnds) {
    eng::Random r;
    r.seed(7);
    bool saw_lo = false, saw_hi = false;
    for (int i = 0; i < 5000; ++i) {
        const int v = r.range_int(1, 6);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 6);
        saw_lo |= v == 1;
        saw_hi |= v == 6;
        const float f = r.range_float(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(saw_lo && saw_hi);
    EXPECT_EQ(r.range_int(3, 3), 3);
    EXPECT_EQ(r.range_int(5, 2), 5);
    EXPECT_EQ(r.range_float(2.0f, 2.0f), 2.0f);
}

}  // namespace
