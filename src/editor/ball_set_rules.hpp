#pragma once
// What the ball set editor works out from the plan: how small a head's set may
// get, and the keys a confirmed set rewrites. Pure functions on the stored text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/plan_records.hpp"

namespace plk {

// The fewest balls glass c's set may hold: one more than the popping glasses
// after c in its chain take from it (less what sets of their own bring), and
// never fewer than one.
int min_ball_set_size(const plan_view& plan, int c);

// The balls of a stored set in stored order; entries that are no ball number are left out.
std::vector<int> parse_ball_set(std::string_view set);
// Ball numbers in decimal joined by "*".
std::string join_ball_set(const std::vector<int>& balls);

// The ball-set list with entry g replaced by `set`. A list shorter than the
// plan gets empty entries up to the plan's length (and up to g), so every
// glass keeps one entry. A negative g changes nothing.
std::string with_ball_set(std::string_view ball_set_list, int g, std::string_view set, int glass_count);

// What confirming `balls` for head g writes: the new ball-set list, and, when
// the head pops and now has fewer balls to give than it picks, the glass list
// with its picks lowered to what is left, so the plan a draw reads is never
// short of balls between two writes.
struct ball_set_change {
    std::string ball_sets;
    std::optional<std::string> glasses;
};
ball_set_change confirm_ball_set(const plan_lists& plan, int g, const std::vector<int>& balls);

}  // namespace plk
