#pragma once
// The draw's class-wide values back at their start-of-app state, for a process
// that starts the app more than once (tests, benchmarks).
namespace plk {

void reset_shared_values();

}  // namespace plk
