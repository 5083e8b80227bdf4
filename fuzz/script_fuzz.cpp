// The headless script parser: any text parses or is refused with a message
// naming its line; what parses holds only known commands with the arguments
// they take, and every number the runner will read is one it can use.
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "engine/automation/script_runner.hpp"
#include "fuzz_support.hpp"

namespace {

const std::set<std::string> kKnown = {"wait_frames", "wait_state", "press", "tap",        "drag",      "key",
                                      "type",        "compose",    "set_pref", "app",     "drop",       "screenshot",
                                      "dump_scene"};

// A number as the runner reads it (atof), usable as a float coordinate or a count.
bool usable(const std::string& s) {
    const double d = std::atof(s.c_str());
    return std::isfinite(d) && std::fabs(d) <= FLT_MAX;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<eng::ScriptCommand> out;
    std::string error;
    if (!eng::parse_script(text, out, error)) {
        FUZZ_CHECK(error.starts_with("script line "), error);
        return 0;
    }
    FUZZ_CHECK(error.empty(), error);
    int last = 0;
    for (const auto& c : out) {
        FUZZ_CHECK(c.line > last, std::to_string(c.line));
        last = c.line;
        FUZZ_CHECK(kKnown.count(c.name) == 1, c.name);
        if (c.name == "tap" || c.name == "drag" || c.name == "wait_frames")
            for (const auto& a : c.args) FUZZ_CHECK(usable(a), c.name + " " + a);
        if (c.name == "wait_state" && c.args.size() == 2) FUZZ_CHECK(usable(c.args[1]), c.args[1]);
    }
    return 0;
}
