#pragma once
// Pushes real SDL events so automation travels the same road as a user's
// fingers, mouse and keyboard. Positions are in drawable pixels, like Input.
#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/input.hpp"

namespace plat {

class Window;

struct KeyMods {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool gui = false;
};

class InputInjector {
public:
    explicit InputInjector(const Window& window) : window_(window) {}

    // Each returns false when SDL refused the event (queue full, event type off).
    bool mouse_move(glm::vec2 at);
    bool mouse_button(MouseButton button, bool pressed, glm::vec2 at);
    bool mouse_wheel(glm::vec2 steps);

    bool finger_down(std::int64_t finger, glm::vec2 at);
    bool finger_move(std::int64_t finger, glm::vec2 at);
    bool finger_up(std::int64_t finger, glm::vec2 at);

    // Unknown key names are refused.
    bool key_down(std::string_view name, KeyMods mods = {}, bool repeat = false);
    bool key_up(std::string_view name, KeyMods mods = {});
    bool key_tap(std::string_view name, KeyMods mods = {});
    // Split into as many text events as SDL's fixed buffer needs, never
    // inside a UTF-8 sequence.
    bool text(std::string_view utf8);
    // An IME composition update (SDL_TEXTEDITING), cursor in code points
    // (-1: at its end); "" ends the composition. Cut to SDL's buffer at a
    // code point boundary.
    bool composition(std::string_view utf8, int cursor = -1);
    // "ctrl+shift+Left" -> key "Left" with ctrl and shift; modifier names
    // ctrl, shift, alt, gui (also cmd), any case.
    static std::string_view split_mods(std::string_view combo, KeyMods& mods);

    bool quit();
    // A file dropped on the window (SDL_DROPFILE), as a file manager sends it.
    bool drop_file(std::string_view path);
    // The app events a phone's system sends (background, foreground, low
    // memory) and a desktop window's focus change, as SDL delivers them.
    bool app_event(AppEventKind kind);

    // Put in data1 of the focus events pushed here, so a run can tell them from
    // the system's own.
    static constexpr std::int32_t kInjectedMark = 0x504c4b;

    // Touch device id the injected fingers claim to come from.
    static constexpr std::int64_t kTouchDevice = 0x504c4b;

private:
    bool finger(std::uint32_t type, std::int64_t finger, glm::vec2 at);
    bool key(std::uint32_t type, std::string_view name, KeyMods mods, bool repeat);
    glm::ivec2 to_window(glm::vec2 pixels) const;
    std::uint32_t window_id() const;

    const Window& window_;
};

}  // namespace plat
