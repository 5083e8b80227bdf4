/*
 * Reads the four plan lists from the store with a fallback text for each, and builds the ball-set
 * and link lists from the glass list when they are missing.
 */
#include "core/stored_plan.hpp"

#include "core/player_names.hpp"
#include "engine/prefs/store.hpp"

namespace plk {

// The braces fill plan_lists by position, so this order must match its members: glasses, ball
// sets, links, pops.
plan_lists read_plan_lists(const prefs::store& store) {
    return {store.get_string(glass_list_key, fallback_glass_list),
            store.get_string(player_names::mr_all_ball_date_name, ""),
            store.get_string(player_names::mr_is_use_last_glass_ball_name, fallback_flag_list),
            store.get_string(pop_list_key, fallback_flag_list)};
}

plan_view read_stored_plan(const prefs::store& store) { return plan_view(read_plan_lists(store)); }

void ensure_plan_lists(prefs::store& s, std::string_view default_glasses, bool rebuild_empty) {
    // When the default is used it only feeds the two builders; the glass list itself stays
    // unwritten.
    const std::string glasses = s.get_string(glass_list_key, default_glasses);
    const auto missing = [&](std::string_view key) {
        return !s.has_key(key) || (rebuild_empty && s.get_string(key).empty());
    };
    if (missing(player_names::mr_all_ball_date_name))
        s.set_string(player_names::mr_all_ball_date_name, build_ball_set_list(glasses));
    if (missing(player_names::mr_is_use_last_glass_ball_name))
        s.set_string(player_names::mr_is_use_last_glass_ball_name, build_link_list(glasses));
}

}  // namespace plk
