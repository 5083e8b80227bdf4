#pragma once
// The one JSON line a headless run prints at exit.
#include <string>

namespace eng {
class Runtime;
}

namespace app {

std::string exit_report(eng::Runtime& rt);

}  // namespace app
