/*
 * Builds SDL events by hand and queues them through push(), so they take effect only when the
 * queue is next drained. Mouse positions are converted from drawable pixels to window units, while
 * finger positions become fractions of the drawable size, because SDL reports the two differently.
 * Nothing is remembered between calls, so a caller pairs presses with releases itself. Scale, size
 * and window id are read from the window when an event is built.
 */
#include "platform/input_injector.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <SDL.h>

#include "platform/window.hpp"

namespace plat {

namespace {

// SDL_PushEvent returns 1 when queued, 0 when a filter dropped the event and a negative number on
// error; only 1 counts as success. SDL copies the event, so a caller's local may go out of scope.
bool push(SDL_Event& e) {
    e.common.timestamp = SDL_GetTicks();
    return SDL_PushEvent(&e) == 1;
}

// SDL counts buttons from 1 and MouseButton from 0, so a plain cast would be off by one.
Uint8 sdl_button(MouseButton b) {
    switch (b) {
        case MouseButton::Middle: return SDL_BUTTON_MIDDLE;
        case MouseButton::Right: return SDL_BUTTON_RIGHT;
        case MouseButton::Left: break;
    }
    return SDL_BUTTON_LEFT;
}

// Sets the left-hand variant of each modifier; a test against a two-sided mask such as KMOD_CTRL
// still matches.
Uint16 sdl_mods(KeyMods m) {
    Uint16 mod = KMOD_NONE;
    if (m.ctrl) mod |= KMOD_LCTRL;
    if (m.shift) mod |= KMOD_LSHIFT;
    if (m.alt) mod |= KMOD_LALT;
    if (m.gui) mod |= KMOD_LGUI;
    return mod;
}

// Length of the UTF-8 sequence that starts with this byte (1 for stray bytes).
std::size_t utf8_length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

std::uint32_t InputInjector::window_id() const {
    return window_.sdl_window() ? SDL_GetWindowID(window_.sdl_window()) : 0;
}

// SDL's mouse events carry whole window units. At a scale of 2, pixel 301 becomes 150.5 and rounds
// to 151, which maps back to pixel 302, so a position can shift by up to half a window unit.
glm::ivec2 InputInjector::to_window(glm::vec2 pixels) const {
    const glm::vec2 w = pixels / window_.pixel_scale();
    return glm::ivec2{int(std::lround(w.x)), int(std::lround(w.y))};
}

bool InputInjector::mouse_move(glm::vec2 at) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = window_id();
    const glm::ivec2 p = to_window(at);
    e.motion.x = p.x;
    e.motion.y = p.y;
    return push(e);
}

bool InputInjector::mouse_button(MouseButton button, bool pressed, glm::vec2 at) {
    SDL_Event e{};
    e.type = pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = window_id();
    e.button.button = sdl_button(button);
    e.button.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    // Fixed at 1, so two quick injected presses are not marked as a double click.
    e.button.clicks = 1;
    const glm::ivec2 p = to_window(at);
    e.button.x = p.x;
    e.button.y = p.y;
    return push(e);
}

bool InputInjector::mouse_wheel(glm::vec2 steps) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = window_id();
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    // Fractions survive only in the precise fields; the integer ones truncate toward zero, so a
    // step of 0.5 gives preciseY 0.5 and y 0.
    e.wheel.preciseX = steps.x;
    e.wheel.preciseY = steps.y;
    e.wheel.x = int(steps.x);
    e.wheel.y = int(steps.y);
    return push(e);
}

bool InputInjector::finger(std::uint32_t type, std::int64_t finger, glm::vec2 at) {
    const glm::vec2 size{window_.drawable_size()};
    // The divisions below need a non-zero size.
    if (size.x <= 0 || size.y <= 0) return false;
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = kTouchDevice;
    e.tfinger.fingerId = finger;
    // SDL's finger coordinates run from 0 to 1: x 270 on a drawable 540 wide gives 0.5. Points
    // outside the drawable are not clamped.
    e.tfinger.x = at.x / size.x;
    e.tfinger.y = at.y / size.y;
    e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    e.tfinger.windowID = window_id();
    return push(e);
}

bool InputInjector::finger_down(std::int64_t id, glm::vec2 at) { return finger(SDL_FINGERDOWN, id, at); }
bool InputInjector::finger_move(std::int64_t id, glm::vec2 at) { return finger(SDL_FINGERMOTION, id, at); }
bool InputInjector::finger_up(std::int64_t id, glm::vec2 at) { return finger(SDL_FINGERUP, id, at); }

bool InputInjector::key(std::uint32_t type, std::string_view name, KeyMods mods, bool repeat) {
    const SDL_Keycode sym = SDL_GetKeyFromName(std::string(name).c_str());
    if (sym == SDLK_UNKNOWN) return false;
    SDL_Event e{};
    e.type = type;
    e.key.windowID = window_id();
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    e.key.keysym.mod = sdl_mods(mods);
    return push(e);
}

bool InputInjector::key_down(std::string_view name, KeyMods mods, bool repeat) {
    return key(SDL_KEYDOWN, name, mods, repeat);
}
bool InputInjector::key_up(std::string_view name, KeyMods mods) { return key(SDL_KEYUP, name, mods, false); }
bool InputInjector::key_tap(std::string_view name, KeyMods mods) {
    // A refused press skips the release, so true means both were queued.
    return key_down(name, mods) && key_up(name, mods);
}

bool InputInjector::text(std::string_view utf8) {
    constexpr std::size_t kRoom = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;  // keep the terminator
    std::size_t at = 0;
    while (at < utf8.size()) {
        std::size_t len = 0;
        // Fills one buffer with whole sequences. SDL's 32-byte buffer leaves room for 31, so
        // three-byte characters go ten at a time: they take 30 bytes and an eleventh would need
        // 33. A sequence counts as at most 4 bytes, so len ends above zero and the outer loop
        // moves on.
        while (at + len < utf8.size()) {
            const std::size_t next = utf8_length(static_cast<unsigned char>(utf8[at + len]));
            if (len + next > kRoom) break;
            len += next;
        }
        len = std::min(len, utf8.size() - at);  // a truncated final sequence
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = window_id();
        SDL_memcpy(e.text.text, utf8.data() + at, len);
        e.text.text[len] = '\0';
        // Chunks pushed earlier stay queued, so after false the first part of the text may still
        // arrive.
        if (!push(e)) return false;
        at += len;
    }
    return true;
}

bool InputInjector::composition(std::string_view utf8, int cursor) {
    constexpr std::size_t kRoom = SDL_TEXTEDITINGEVENT_TEXT_SIZE - 1;
    std::size_t len = 0, points = 0;
    while (len < utf8.size()) {
        const std::size_t next = utf8_length(static_cast<unsigned char>(utf8[len]));
        // Unlike in text(), an incomplete final sequence is dropped, so points counts only
        // sequences that are sent.
        if (len + next > kRoom || len + next > utf8.size()) break;
        len += next;
        ++points;
    }
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    e.edit.windowID = window_id();
    SDL_memcpy(e.edit.text, utf8.data(), len);
    e.edit.text[len] = '\0';
    // points is counted after the cut, so a negative cursor lands at the end of what was sent;
    // other values pass unchanged.
    e.edit.start = cursor < 0 ? static_cast<Sint32>(points) : cursor;
    e.edit.length = 0;
    return push(e);
}

std::string_view InputInjector::split_mods(std::string_view combo, KeyMods& mods) {
    const struct {
        std::string_view prefix;
        bool KeyMods::*flag;
    } kMods[] = {{"ctrl+", &KeyMods::ctrl}, {"shift+", &KeyMods::shift}, {"alt+", &KeyMods::alt},
                 {"gui+", &KeyMods::gui},   {"cmd+", &KeyMods::gui}};
    // Another pass follows whenever one found a modifier, so their order does not matter: in
    // "shift+ctrl+Left" the first pass takes shift and the second ctrl. Flags are only set, never
    // cleared, so mods should start out empty. The returned view points into the caller's text.
    for (bool more = true; more;) {
        more = false;
        for (const auto& m : kMods) {
            // A lone "+" after the modifiers is the key itself.
            if (combo.size() > m.prefix.size() &&
                SDL_strncasecmp(combo.data(), m.prefix.data(), m.prefix.size()) == 0) {
                mods.*m.flag = true;
                combo.remove_prefix(m.prefix.size());
                more = true;
            }
        }
    }
    return combo;
}

bool InputInjector::quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return push(e);
}

bool InputInjector::drop_file(std::string_view path) {
    SDL_Event e{};
    e.type = SDL_DROPFILE;
    e.drop.file = SDL_strdup(std::string(path).c_str());  // the reader frees it, as SDL's own
    e.drop.windowID = window_id();
    if (!e.drop.file) return false;
    // Once queued, the copied path belongs to the reader; after a refused push it is still owned
    // here and must be freed.
    if (push(e)) return true;
    SDL_free(e.drop.file);
    return false;
}

bool InputInjector::app_event(AppEventKind kind) {
    SDL_Event e{};
    switch (kind) {
        case AppEventKind::WillBackground: e.type = SDL_APP_WILLENTERBACKGROUND; break;
        case AppEventKind::DidBackground: e.type = SDL_APP_DIDENTERBACKGROUND; break;
        case AppEventKind::WillForeground: e.type = SDL_APP_WILLENTERFOREGROUND; break;
        case AppEventKind::DidForeground: e.type = SDL_APP_DIDENTERFOREGROUND; break;
        case AppEventKind::LowMemory: e.type = SDL_APP_LOWMEMORY; break;
        // Focus changes have no event type of their own; they are window events told apart by the
        // window.event field.
        case AppEventKind::FocusLost:
        case AppEventKind::FocusGained:
            e.type = SDL_WINDOWEVENT;
            e.window.event = kind == AppEventKind::FocusLost ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
            e.window.windowID = window_id();
            e.window.data1 = kInjectedMark;
            break;
    }
    return push(e);
}

}  // namespace plat
