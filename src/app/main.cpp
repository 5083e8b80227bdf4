/*
 * Parses the command line and hands the options to the app; a bad line prints its error with the
 * usage on stderr and returns 2.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/app.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::AppOptions options;
    std::string error;
    if (!app::parse_options(args, options, error)) {
        std::fprintf(stderr, "plinkora: %s\n%s", error.c_str(), app::usage().c_str());
        return 2;
    }
    if (options.show_help) {
        std::printf("%s", app::usage().c_str());
        return 0;
    }
    return app::run(options);
}
