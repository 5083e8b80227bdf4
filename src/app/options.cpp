/*
 * Turns command-line words into AppOptions in one pass from left to right. Options with a value
 * fetch it through a local helper that moves the index on, and numbers go through to_long and a
 * range check before they are stored. The first problem ends the pass with a message in error.
 */
#include "app/options.hpp"

#include <cerrno>
#include <cstdlib>

namespace app {

namespace {
// Accepts a decimal number only if it uses up the whole string: "12" passes, "12x" does not. The
// empty string is refused first, since strtol would leave end at its terminator and it would pass
// as 0. errno is cleared beforehand because strtol sets it on overflow but does not reset it on
// success.
bool to_long(const std::string& s, long& v) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    v = std::strtol(s.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}
}  // namespace

std::string usage() {
    return "usage: plinkora [--headless] [--gles] [--no-focus-pause] [--prefs PATH] [--set KEY=VALUE]...\n"
           "                [--lang LOCALE] [--size WxH] [--seed N] [--frames N] [--script FILE]\n"
           "                [--screenshot FILE] [--dump-scene FILE] [--draws K] [--replay K]\n"
           "                [--pause-fill] [--taps N]   (with --draws: Pause held while each glass fills; N taps a blow)\n"
           "                [--render-every N]   (headless: draw every Nth frame, 0 only for screenshots)\n"
           "                [--import-names FILE [--import-glass1]]   (names for balls 1..N, one a line)\n";
}

// A repeated option overwrites its earlier value, except --set, which adds one more pair each
// time. When this returns false, the options read before the error are already stored in o.
bool parse_options(const std::vector<std::string>& args, AppOptions& o, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like: in "--draws --seed", "--seed" becomes
        // the value and then fails as a number.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        long n = 0;
        if (a == "--headless") {
            o.runtime.headless = true;
        } else if (a == "--gles") {
            o.runtime.gles = true;
        } else if (a == "--no-focus-pause") {
            o.runtime.focus_loss_backgrounds = false;
        } else if (a == "--help" || a == "-h") {
            o.show_help = true;
        } else if (a == "--prefs") {
            if (!value(v)) return false;
            o.runtime.prefs_path = v;
        } else if (a == "--set") {
            if (!value(v)) return false;
            // Splits at the first '=', so "a=b=c" stores "b=c" under "a", and "a=" stores an empty
            // value. An empty key is refused.
            auto eq = v.find('=');
            if (eq == std::string::npos || eq == 0) {
                error = "--set needs KEY=VALUE, got '" + v + "'";
                return false;
            }
            o.runtime.preset_strings.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else if (a == "--lang") {
            if (!value(v)) return false;
            o.runtime.lang = v;
        } else if (a == "--size") {
            if (!value(v)) return false;
            auto x = v.find('x');
            long w = 0, h = 0;
            // Without the test for a missing x, "800" would be read as both halves and pass as
            // 800x800. The limits are checked on the long values, before they are narrowed to int.
            if (x == std::string::npos || !to_long(v.substr(0, x), w) || !to_long(v.substr(x + 1), h) || w < 64 ||
                h < 64 || w > 8192 || h > 8192) {
                error = "--size needs WxH between 64 and 8192, got '" + v + "'";
                return false;
            }
            o.runtime.width = static_cast<int>(w);
            o.runtime.height = static_cast<int>(h);
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!to_long(v, n) || n < 0) {
                error = "--seed needs a non-negative number, got '" + v + "'";
                return false;
            }
            o.runtime.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--frames") {
            if (!value(v)) return false;
            if (!to_long(v, n) || n < 0) {
                error = "--frames needs a non-negative number, got '" + v + "'";
                return false;
            }
            o.runtime.max_frames = n;
        } else if (a == "--draws") {
            if (!value(v)) return false;
            // The upper limit of 100000 also keeps the cast to int exact.
            if (!to_long(v, n) || n < 0 || n > 100000) {
                error = "--draws needs a number from 0, got '" + v + "'";
                return false;
            }
            o.draws = static_cast<int>(n);
        } else if (a == "--pause-fill") {
            o.draw_inputs.pause_fill = true;
        } else if (a == "--taps") {
            if (!value(v)) return false;
            if (!to_long(v, n) || n < 0 || n > 1000) {
                error = "--taps needs a number from 0 to 1000, got '" + v + "'";
                return false;
            }
            o.draw_inputs.taps = static_cast<int>(n);
        } else if (a == "--replay") {
            if (!value(v)) return false;
            // 0 is refused because a stored 0 means that no replay was asked for.
            if (!to_long(v, n) || n < 1 || n > 999) {
                error = "--replay needs a record number from 1 to 999, got '" + v + "'";
                return false;
            }
            o.replay = static_cast<int>(n);
        } else if (a == "--render-every") {
            if (!value(v)) return false;
            if (!to_long(v, n) || n < 0 || n > 1000000) {
                error = "--render-every needs a number from 0, got '" + v + "'";
                return false;
            }
            o.runtime.render_every = static_cast<int>(n);
        } else if (a == "--script") {
            // Written straight into the option, which stays as it was if the value is missing.
            if (!value(o.script)) return false;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (a == "--import-names") {
            if (!value(o.import_names)) return false;
        } else if (a == "--import-glass1") {
            o.import_glass1 = true;
        } else if (a == "--dump-scene") {
            if (!value(o.dump_scene)) return false;
        } else {
            // Bare words without dashes end up here too; there are no positional arguments.
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    return true;
}

}  // namespace app
