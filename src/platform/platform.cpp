/*
 * Brings up the window first, then the services around it, and tears them down in one place. init
 * begins with shutdown, so it can run again on the same object, and the destructor takes the same
 * path.
 */
#include "platform/platform.hpp"

#include <cstdio>

#include <SDL.h>

#include "platform/host.hpp"

namespace plat {

Platform::~Platform() { shutdown(); }

bool Platform::init(const PlatformOptions& o) {
    shutdown();
    headless_ = o.headless;
    // Set before the window opens, so a failed open still gets its SDL_Quit at the next shutdown.
    owns_sdl_ = true;

    WindowOptions w;
    w.headless = o.headless;
    // The host can overrule the request: in a 400 by 800 page, the default 540 by 1170 becomes 400
    // by 800.
    const glm::ivec2 size = host::window_size({o.width, o.height});
    w.width = size.x;
    w.height = size.y;
    w.title = o.title;
    w.msaa_samples = o.msaa_samples;
    w.gles = o.gles;
    if (!window_.open(w)) return false;

    clipboard_ = Clipboard(headless_);
    dialogs_ = Dialogs{};
    urls_ = UrlOpener(headless_);
    share_ = Share(headless_);
    busy_ = BusyOverlay{};

    locale_.refresh();
    if (!locale_.set_override(o.lang))
        std::fprintf(stderr, "plinkora: ignoring --lang %s (not a locale name)\n", o.lang.c_str());

    // SDL holds the screen awake from video start; the device decides until
    // the app asks otherwise.
    sleep_.set(SleepMode::System);

    audio_.open(o.audio);
    // Comes last, so page events find no platform until everything above is set up.
    host::attach(*this);
    return true;
}

void Platform::shutdown() {
    // Skipped in the shutdown that opens a first init, when nothing is attached yet.
    if (owns_sdl_) host::detach();
    audio_.close();
    dialogs_.clear();
    input_ = Input{};
    window_.close();
    if (owns_sdl_) SDL_Quit();
    owns_sdl_ = false;
}

void Platform::idle() { host::idle(); }

void Platform::poll() {
    input_.poll(window_);
    dialogs_.pump();
}

}  // namespace plat
