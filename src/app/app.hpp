#pragma once
#include "app/options.hpp"

namespace app {

// Runs the app (window or headless) to its end; returns the exit status:
// 0 done, 1 could not start, 2 an automation command failed.
int run(const AppOptions& options);

}  // namespace app
