#pragma once
// The draw plan as the store holds it now, read once and split once.
#include "core/plan_records.hpp"

namespace prefs {
class store;
}

namespace plk {

plan_lists read_plan_lists(const prefs::store& store);
plan_view read_stored_plan(const prefs::store& store);

// Writes the ball-set and link lists the editor builds from the glass list
// (default_glasses when there is none) where they are missing, or also where
// they are empty when rebuild_empty (a plan slot loaded without its links).
void ensure_plan_lists(prefs::store& store, std::string_view default_glasses, bool rebuild_empty);

}  // namespace plk
