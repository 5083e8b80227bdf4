#include <gtest/gtest.h>

#include <random>

#include "engine/core/random.hpp"
#include "engine/core/twister.hpp"

namespace {

// Replays restore a stream by seed and count: the numbers must be the standard
// generator's, and a leap must land where stepping would.
TEST(Twister64, GivesTheStandardNumbers) {
    for (std::uint64_t seed : {5489ULL, 0ULL, 4ULL, 0xffffffffffffffffULL}) {
        std::mt19937_64 ref(seed);
        eng::Twister64 ours(seed);
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(ours(), ref()) << "seed " << seed << " number " << i;
    }
}

TEST(Twister64, LeapLandsWhereSteppingDoes) {
    struct Case {
        std::uint64_t seed, taken;
    } cases[] = {
        {4, 311}, {4, 312}, {4, 313},  // stepped, around the ring's size
        {4, eng::Twister64::kLeapFrom}, {7, eng::Twister64::kLeapFrom + 1}, {1, 3 * eng::Twister64::kLeapFrom + 97},
    };
    for (const Case& c : cases) {
        std::mt19937_64 ref(c.seed);
        ref.discard(c.taken);
        eng::Twister64 ours(c.seed);
        ours.discard(c.taken);
        for (int i = 0; i < 700; ++i) ASSERT_EQ(ours(), ref()) << "seed " << c.seed << " after " << c.taken;
    }
}

TEST(Twister64, LeapsOfAnySizeAddUp) {
    // Counts no stepping could reach: two leaps make one.
    const std::uint64_t a = 0x8000000000000000ULL, b = 0x7fffffffffffffffULL;
    eng::Twister64 twice(9), once(9);
    twice.discard(a);
    twice.discard(b);
    once.discard(a + b);
    EXPECT_TRUE(twice == once);
    for (int i = 0; i < 400; ++i) ASSERT_EQ(twice(), once());
    eng::Twister64 stepped(9), leapt(9);
    stepped.discard(eng::Twister64::kLeapFrom);
    stepped.step_over(1000);
    leapt.discard(eng::Twister64::kLeapFrom + 1000);
    EXPECT_TRUE(stepped == leapt);
}

TEST(Random, RestorePutsTheStreamBackForAnyCount) {
    eng::Random r;
    r.seed(11);
    for (int i = 0; i < 5000; ++i) r.range_int(0, 99);
    const auto at = r.state();
    const int next = r.range_int(0, 1 << 30);
    eng::Random other;
    other.restore(at);
    EXPECT_EQ(other.state(), at);
    EXPECT_EQ(other.range_int(0, 1 << 30), next);
    other.restore({11, 0xffffffffffffffffULL});  // a moment, not a freeze
    EXPECT_EQ(other.state().taken, 0xffffffffffffffffULL);
}

}  // namespace
