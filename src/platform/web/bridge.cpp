// What the page hears from the browser, handed to the app as the same SDL
// events a desktop system sends (through InputInjector, as automation does):
// text from the hidden text field (typed, composed by an IME, pasted), keys
// pressed in it, files dropped or picked, the page hidden or shown again.
#include <emscripten.h>

#include <SDL.h>

#include <string>

#include "platform/host.hpp"
#include "platform/platform.hpp"

namespace plat::host {
namespace {
Platform* g_platform = nullptr;
}

void attach(Platform& platform) { g_platform = &platform; }
void detach() { g_platform = nullptr; }

}  // namespace plat::host

namespace {

plat::InputInjector* injector() {
    return plat::host::g_platform ? &plat::host::g_platform->inject() : nullptr;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void plinkora_text_commit(const char* utf8) {
    if (auto* in = injector()) in->text(utf8);
}

EMSCRIPTEN_KEEPALIVE void plinkora_text_compose(const char* utf8, int cursor) {
    if (auto* in = injector()) in->composition(utf8, cursor);
}

// A key pressed in the text field that edits rather than types (Backspace,
// Return, arrows...), by its SDL name, with its modifiers.
EMSCRIPTEN_KEEPALIVE void plinkora_key(const char* name, int ctrl, int shift, int alt, int gui) {
    if (auto* in = injector()) in->key_tap(name, plat::KeyMods{ctrl != 0, shift != 0, alt != 0, gui != 0});
}

// Text the browser pasted: it becomes the clipboard the app reads.
EMSCRIPTEN_KEEPALIVE void plinkora_paste(const char* utf8) {
    if (plat::host::g_platform) plat::host::g_platform->clipboard().set_text(utf8);
}

// A file the page wrote into the app's file system (dropped on the page or
// picked), delivered as a drop on the window.
EMSCRIPTEN_KEEPALIVE void plinkora_drop(const char* path) {
    if (auto* in = injector()) in->drop_file(path);
}

// The page was hidden (another tab, the phone's home screen) or shown again:
// the app goes to the background and back as on a phone.
EMSCRIPTEN_KEEPALIVE void plinkora_visibility(int hidden) {
    auto* in = injector();
    if (!in) return;
    if (hidden) {
        in->app_event(plat::AppEventKind::WillBackground);
        in->app_event(plat::AppEventKind::DidBackground);
    } else {
        in->app_event(plat::AppEventKind::WillForeground);
        in->app_event(plat::AppEventKind::DidForeground);
    }
}
}
