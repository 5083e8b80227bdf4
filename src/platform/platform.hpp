#pragma once
// Everything the app needs from the device, behind one object. Headless and
// window runs share this code; only the video driver and a few policies
// (URLs are only recorded, the clipboard stays in-process) differ. Dialogs
// are drawn by the app itself in both.
#include <string>

#include "platform/audio.hpp"
#include "platform/busy_overlay.hpp"
#include "platform/clipboard.hpp"
#include "platform/dialogs.hpp"
#include "platform/input.hpp"
#include "platform/input_injector.hpp"
#include "platform/locale.hpp"
#include "platform/screen_sleep.hpp"
#include "platform/share.hpp"
#include "platform/url_opener.hpp"
#include "platform/window.hpp"

namespace plat {

struct PlatformOptions {
    bool headless = false;
    int width = 540;
    int height = 1170;
    std::string title = "Plinkora";
    int msaa_samples = 0;
    bool gles = false;   // OpenGL ES 3.0 context (--gles)
    std::string lang{};  // --lang; empty follows the device
    bool audio = true;   // false starts silent without trying a device
};

class Platform {
public:
    Platform() = default;
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // False when the window could not be made (error() says why); a missing
    // audio device only makes the app silent. A bad lang is ignored with a
    // warning.
    bool init(const PlatformOptions& options);
    void shutdown();
    bool running() const { return window_.is_open(); }
    bool headless() const { return headless_; }
    const std::string& error() const { return window_.error(); }

    // Once per frame: reads input, then shows a queued dialog if any.
    void poll();
    // Nothing is due before the next frame (a window waiting for its time).
    void idle();

    Window& window() { return window_; }
    const Input& input() const { return input_; }
    InputInjector& inject() { return injector_; }
    Clipboard& clipboard() { return clipboard_; }
    Dialogs& dialogs() { return dialogs_; }
    UrlOpener& urls() { return urls_; }
    Share& share() { return share_; }
    Locale& locale() { return locale_; }
    ScreenSleep& sleep() { return sleep_; }
    BusyOverlay& busy() { return busy_; }
    Audio& audio() { return audio_; }

private:
    bool headless_ = false;
    bool owns_sdl_ = false;  // init ran, so shutdown ends SDL (and its hints)
    Window window_;
    Input input_;
    InputInjector injector_{window_};
    Clipboard clipboard_;
    Dialogs dialogs_;
    UrlOpener urls_;
    Share share_;
    Locale locale_;
    ScreenSleep sleep_;
    BusyOverlay busy_;
    Audio audio_;
};

}  // namespace plat
