// The ball sets: a stored set read as balls and written back, a set list with
// one entry replaced, and what confirming a set writes for a glass of any
// stored plan. Fields: glasses, ball sets, links, pops, glass byte, a set.
#include <algorithm>

#include "core/ball_numbers.hpp"
#include "core/plan_records.hpp"
#include "core/text_util.hpp"
#include "editor/ball_set_rules.hpp"
#include "fuzz_support.hpp"

using namespace plk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto f = fuzz::fields(data, size, 6);
    const plan_lists plan{f[0], f[1], f[2], f[3]};
    const plan_view v(plan);
    const int n = v.glass_count();
    fuzz::byte_source pick(f[4]);
    // Glass numbers around the plan, one before it included.
    const int g = pick.below(n + 4) - 1;

    // A set read and written again reads the same.
    const std::vector<int> balls = parse_ball_set(f[5]);
    for (int b : balls) FUZZ_CHECK(is_ball_number(b), f[5]);
    const std::string joined = join_ball_set(balls);
    FUZZ_CHECK(parse_ball_set(joined) == balls, f[5] + " -> " + joined);
    FUZZ_CHECK(joined.find(glass_separator) == std::string::npos, joined);

    const int least = min_ball_set_size(v, g);
    FUZZ_CHECK(least >= 1 && least <= ball_entry_count, std::to_string(least));

    // Replacing entry g keeps every other entry and gives each glass one.
    const std::string list = with_ball_set(plan.ball_sets, g, joined, n);
    const auto before = split(plan.ball_sets, glass_separator);
    const auto after = split(list, glass_separator);
    if (g < 0) {
        FUZZ_CHECK(list == plan.ball_sets, list);
    } else {
        FUZZ_CHECK(after.size() == std::max<std::size_t>({before.size(), static_cast<std::size_t>(n),
                                                           static_cast<std::size_t>(g) + 1}),
                   list);
        FUZZ_CHECK(after[static_cast<std::size_t>(g)] == joined, list);
        for (std::size_t i = 0; i < after.size(); ++i)
            if (i != static_cast<std::size_t>(g))
                FUZZ_CHECK(after[i] == (i < before.size() ? before[i] : std::string()), list);
    }

    // Confirming: the set lands, and a popping head never picks more than its chain leaves.
    const ball_set_change c = confirm_ball_set(plan, g, balls);
    FUZZ_CHECK(c.ball_sets == list, c.ball_sets);
    if (c.glasses) {
        FUZZ_CHECK(g >= 0 && g < n, *c.glasses);
        FUZZ_CHECK(glass_count(*c.glasses) == n, *c.glasses);
        const plan_view w({*c.glasses, c.ball_sets, plan.links, plan.pops});
        FUZZ_CHECK(w.picks(g) <= std::max(w.available_balls(g), 1),
                   *c.glasses + " | " + c.ball_sets + " | " + plan.links + " | " + plan.pops + " glass " +
                       std::to_string(g) + ": picks " + std::to_string(w.picks(g)) + ", available " +
                       std::to_string(w.available_balls(g)));
        for (int k = 0; k < n; ++k)
            if (k != g) FUZZ_CHECK(w.record(k).picks == v.record(k).picks, *c.glasses);
    }
    return 0;
}
