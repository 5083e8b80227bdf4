#pragma once
// What a draw reads of any stored plan: always in range, and the view answers
// as the single lookups on the whole text do. Shared by the targets that read
// plans (the plan keys, and plans loaded from save slots).
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/ball_numbers.hpp"
#include "core/plan_records.hpp"
#include "core/text_util.hpp"
#include "fuzz_support.hpp"

namespace fuzz {

using namespace plk;

inline std::string show(const plan_lists& l) { return l.glasses + " | " + l.ball_sets + " | " + l.links + " | " + l.pops; }

// What a draw reads of a plan is always in range, and the view answers as the
// single lookups on the whole text do.
inline void check_view(const plan_lists& l, std::string_view drawn) {
    const plan_view v(l);
    const int n = v.glass_count();
    FUZZ_CHECK(n == glass_count(l.glasses), show(l));
    FUZZ_CHECK(v.draw_glass_count() >= 1 && v.draw_glass_count() <= max_glasses, show(l));
    // Past the lists too: a draw of a short list reads zeros.
    const int upto = std::min(n, 12) + 2;
    for (int g = 0; g < upto; ++g) {
        FUZZ_CHECK(v.picks(g) >= min_picks && v.picks(g) <= max_picks, show(l));
        const float t = v.blow_time(g);
        FUZZ_CHECK(std::isfinite(t) && t >= min_blow_time && t <= max_blow_time, show(l));
        const int s = shown_seconds(v.record(g).blow_time);
        FUZZ_CHECK(s >= 1 && s <= 99, show(l));
        FUZZ_CHECK(v.is_linked(g) == is_linked(l.links, g), show(l));
        FUZZ_CHECK(v.pops(g) == pops(l.pops, g), show(l));
        const int h = v.chain_head(g);
        FUZZ_CHECK(h >= 0 && h <= g && h == chain_head(l.links, g), show(l));
        FUZZ_CHECK(!v.is_linked(h), show(l));
        FUZZ_CHECK(v.glass_number(g) >= 1 && v.glass_number(g) == glass_number(l.links, g), show(l));
        FUZZ_CHECK(v.ball_count(g) >= 0 && v.ball_count(g) <= ball_entry_count, show(l));
        FUZZ_CHECK(v.available_balls(g) == available_balls(l, g), show(l));
        FUZZ_CHECK(v.leftover_count(g) == leftover_count(l, g), show(l));
        const ball_pool p = v.glass_ball_pool(drawn, g);
        const ball_pool q = glass_ball_pool(l, drawn, g);
        FUZZ_CHECK(p.balls == q.balls && p.linked == q.linked && p.text == q.text, show(l));
        FUZZ_CHECK(p.balls.size() <= static_cast<std::size_t>(ball_entry_count), show(l));
        std::set<int> seen;
        for (int b : p.balls) FUZZ_CHECK(is_ball_number(b) && seen.insert(b).second, show(l));
        std::vector<int> from_text;
        if (!p.text.empty())
            for (const auto& e : split(p.text, '*')) from_text.push_back(parse_int(e));
        FUZZ_CHECK(from_text == p.balls, show(l) + " pool text " + p.text);
    }
}

}  // namespace fuzz
