#pragma once
// Command-line options of the app (window and headless runs alike).
#include <optional>
#include <string>
#include <vector>

#include "app/draw_inputs.hpp"
#include "engine/runtime/runtime.hpp"

namespace app {

struct AppOptions {
    eng::RuntimeOptions runtime;
    std::string script;
    std::string screenshot;  // at exit
    std::string dump_scene;  // at exit
    int draws = 0;           // headless draws to run back to back
    DrawInputOptions draw_inputs;  // what the user does during them
    int replay = 0;          // history record to replay (1: the newest), 0: none
    bool show_help = false;
    std::string import_names;   // a name list stored on balls 1..N before the scenes start
    bool import_glass1 = false; // ...and glass 1's balls set to 1..N with it
};

// False with a message for a bad command line.
bool parse_options(const std::vector<std::string>& args, AppOptions& out, std::string& error);
std::string usage();

}  // namespace app
