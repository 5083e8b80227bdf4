#pragma once
// The draw plan as the store holds it now, read once and split once.
#include "core/plan_records.hpp"

namespace prefs {
class store;
}

namespace plk {

plan_lists read_plan_lists(const prefs::store& store);
plan_view read_stored_plan(const prefs::store& store);

}  // namespace plk
