#pragma once
// The one JSON line a headless run prints at exit: scene, machine state,
// frames, the drawn result, the store's mode and note, every stored value.
#include <string>

namespace eng {
class Runtime;
}

namespace app {

std::string exit_report(eng::Runtime& rt);

}  // namespace app
