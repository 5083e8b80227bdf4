#pragma once
// What the user did this frame, read from SDL's event queue. Positions are in
// drawable pixels, the same space the renderer draws in.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

union SDL_Event;

namespace plat {

class Window;

enum class MouseButton { Left = 0, Middle = 1, Right = 2 };

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    std::int64_t id = 0;         // SDL finger id, stable while the finger is down
    std::int64_t device = 0;     // SDL touch device id
    glm::vec2 position{0.0f};    // drawable pixels
    TouchPhase phase = TouchPhase::Began;
};

// One pointer event, kept in the order it happened: the left mouse button and
// its motion as pointer kMouse, each finger by its id.
enum class PointerAction { Press, Move, Release };

struct PointerInput {
    static constexpr std::int64_t kMouse = -1;
    std::int64_t id = kMouse;
    PointerAction action = PointerAction::Move;
    glm::vec2 position{0.0f};  // drawable pixels
};

struct KeyPress {
    std::string name{};  // SDL key name: "Escape", "Space", "S", "Backspace"
    bool repeat = false;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool gui = false;  // Cmd / Super
};

// Keyboard-side events in the order they came, for text fields: a key, text
// committed, or the IME's composition replaced.
struct EditEvent {
    enum class Kind { Key, Commit, Compose };
    Kind kind = Kind::Key;
    KeyPress key{};        // Key
    std::string text{};    // Commit, Compose
    int cursor = 0;        // Compose: code points from its start

    // Built field by field: GCC 12 at -O3 warns falsely about aggregate
    // temporaries holding strings.
    static EditEvent key_event(const KeyPress& k) {
        EditEvent e;
        e.key = k;
        return e;
    }
    static EditEvent text_event(Kind kind, const std::string& text, int cursor) {
        EditEvent e;
        e.kind = kind;
        e.text = text;
        e.cursor = cursor;
        return e;
    }
};

// What the system says about the app as a whole: a phone sending it to the
// background and back, asking for memory, a desktop window losing focus.
enum class AppEventKind { WillBackground, DidBackground, WillForeground, DidForeground, LowMemory, FocusLost, FocusGained };

struct AppEvent {
    AppEventKind kind = AppEventKind::LowMemory;
    bool injected = false;  // pushed by InputInjector, not by the system
};

class Input {
public:
    // Drains SDL's queue and rebuilds this frame's state. Needs the window to
    // map window units to drawable pixels.
    void poll(const Window& window);
    // Single-event entry, used by poll; exposed so a caller that pumps events
    // itself can still feed them in. begin_frame() must run first each frame.
    void begin_frame(glm::vec2 pixel_scale, glm::ivec2 drawable_size);
    void handle(const SDL_Event& event);

    bool quit_requested() const { return quit_; }
    bool resized() const { return resized_; }
    // This frame's app events, in order.
    const std::vector<AppEvent>& app_events() const { return app_events_; }

    const std::vector<KeyPress>& keys() const { return keys_; }
    // First press of the key this frame (name case-insensitive);
    // auto-repeats only when asked for.
    bool key_pressed(std::string_view name, bool include_repeats = false) const;
    // Text committed this frame (SDL_TEXTINPUT), UTF-8.
    const std::string& text() const { return text_; }
    // The IME's composition not yet committed (SDL_TEXTEDITING): it lasts
    // across frames until replaced, committed or emptied. The cursor is in
    // code points from its start.
    const std::string& composition() const { return composition_; }
    int composition_cursor() const { return composition_cursor_; }
    bool composition_changed() const { return composition_changed_; }
    const std::vector<EditEvent>& edit_events() const { return edit_events_; }

    // Files dropped on the window this frame (SDL_DROPFILE), as paths.
    const std::vector<std::string>& dropped_files() const { return dropped_; }

    glm::vec2 mouse_position() const { return mouse_; }
    glm::vec2 wheel() const { return wheel_; }  // scroll steps this frame, +y away from the user
    bool mouse_down(MouseButton b) const { return buttons_[index(b)].down; }
    bool mouse_held(MouseButton b) const { return buttons_[index(b)].held; }
    bool mouse_up(MouseButton b) const { return buttons_[index(b)].up; }

    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* find_touch(std::int64_t id) const;

    // Every pointer event of this frame in order, so a release and the next
    // press in one frame both count. The button states and touch phases above
    // sum the same events up per frame.
    const std::vector<PointerInput>& pointer_events() const { return pointer_events_; }

    // Soft keyboard on phones, IME on desktops.
    static void start_text_input();
    static void stop_text_input();
    static bool text_input_active();
    // Where the text being edited is, in window coordinates (top-left origin),
    // so the IME's candidate list opens beside it.
    static void set_text_input_rect(glm::ivec4 x_y_w_h);

private:
    struct ButtonState {
        bool down = false;
        bool held = false;
        bool up = false;
    };
    static std::size_t index(MouseButton b) { return static_cast<std::size_t>(b); }
    Touch* touch_for(std::int64_t device, std::int64_t id);
    void on_button(std::uint8_t sdl_button, bool pressed, glm::vec2 at, bool queue);

    glm::vec2 scale_{1.0f};
    glm::vec2 drawable_{0.0f};
    bool quit_ = false;
    bool resized_ = false;
    std::vector<AppEvent> app_events_;
    std::vector<KeyPress> keys_;
    std::string text_;
    std::string composition_;
    int composition_cursor_ = 0;
    bool composition_changed_ = false;
    std::vector<EditEvent> edit_events_;
    std::vector<std::string> dropped_;
    glm::vec2 mouse_{0.0f};
    glm::vec2 wheel_{0.0f};
    std::array<ButtonState, 3> buttons_{};
    std::vector<Touch> touches_;
    std::vector<PointerInput> pointer_events_;
    // Touches that began and lifted within one frame: reported as Began now
    // and Ended next frame, so nobody misses either edge of a quick tap.
    std::vector<std::pair<std::int64_t, std::int64_t>> lift_next_frame_;
};

}  // namespace plat
