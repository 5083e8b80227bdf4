// Seeded random touches, drags, text, keys and app events over every screen
// of the headless app (home, the home-bar panels, draws, the board): after
// every event the plan, history, names and colours rules hold. A failure
// names its seed; PLINKORA_WALK_SEED=N PLINKORA_WALK_EVENTS=M replays it.
// bench/walk.sh runs the long walk.
#include <cstdlib>

#include "walk_helpers.hpp"

namespace {

int env_int(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

class RandomWalk : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(RandomWalk, EveryEventLeavesTheStoreKeepingItsRules) {
    const auto seed = static_cast<std::uint32_t>(env_int("PLINKORA_WALK_SEED", static_cast<int>(GetParam())));
    const int events = env_int("PLINKORA_WALK_EVENTS", 600);
    int draws = 0;
    std::set<std::string> states;
    EXPECT_EQ(walk_tests::walk(seed, events, &draws, &states), "")
        << "seed " << seed << ": replay with PLINKORA_WALK_SEED=" << seed << " PLINKORA_WALK_EVENTS=" << events;
    std::string seen;
    for (const auto& st : states) seen += " " + st;
    std::printf("walk seed %u: %d events, %d boards, states%s\n", seed, events, draws, seen.c_str());
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomWalk, ::testing::Values(1u, 2u, 3u, 4u, 5u));

}  // namespace
