/*
 * Turns SDL events into one frame's worth of input state. poll resets the per-frame parts through
 * begin_frame, then passes queued events one by one to handle, which updates the state that
 * callers query and also appends to ordered lists of pointer and edit events. Held buttons, the
 * mouse position, live touches and the IME composition carry over between frames. Positions become
 * drawable pixels on arrival, so scale_ and drawable_ must be current before an event is handled.
 */
#include "platform/input.hpp"

#include <algorithm>

#include <SDL.h>

#include "platform/input_injector.hpp"
#include "platform/window.hpp"

namespace plat {

void Input::poll(const Window& window) {
    begin_frame(window.pixel_scale(), window.drawable_size());
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handle(event);
        // handle has no window to ask, so the refresh happens here. A caller that feeds handle
        // directly keeps the scale it gave begin_frame.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // Later events in the queue are in the new size's coordinates.
            scale_ = window.pixel_scale();
            drawable_ = glm::vec2{window.drawable_size()};
        }
    }
}

void Input::begin_frame(glm::vec2 pixel_scale, glm::ivec2 drawable_size) {
    scale_ = pixel_scale;
    drawable_ = glm::vec2{drawable_size};
    quit_ = false;
    resized_ = false;
    app_events_.clear();
    keys_.clear();
    dropped_.clear();
    text_.clear();
    composition_changed_ = false;
    edit_events_.clear();
    wheel_ = glm::vec2{0.0f};
    // held is left alone: it lasts until a release arrives.
    for (ButtonState& b : buttons_) b.down = b.up = false;
    pointer_events_.clear();

    // The order matters: touches that ended last frame go first, the rest are reset, and postponed
    // lifts are marked last. Marked any earlier, a lift would be erased unseen or reset to
    // Stationary, leaving the touch stuck down.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
    for (const auto& [device, id] : lift_next_frame_)
        if (Touch* t = touch_for(device, id)) t->phase = TouchPhase::Ended;
    lift_next_frame_.clear();
}

// Matches device and id together, as two devices may use the same finger id. The result points
// into touches_, so it goes stale when that vector grows or is pruned.
Touch* Input::touch_for(std::int64_t device, std::int64_t id) {
    for (Touch& t : touches_)
        if (t.device == device && t.id == id) return &t;
    return nullptr;
}

// Matches by id alone, so with equal ids on two devices the earlier entry wins. A touch in its
// Ended frame is still found.
const Touch* Input::find_touch(std::int64_t id) const {
    for (const Touch& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

bool Input::key_pressed(std::string_view name, bool include_repeats) const {
    return std::any_of(keys_.begin(), keys_.end(), [&](const KeyPress& k) {
        // SDL_strcasecmp needs terminated strings, which a string_view doesn't promise, hence the
        // copy.
        return (include_repeats || !k.repeat) && SDL_strcasecmp(k.name.c_str(), std::string(name).c_str()) == 0;
    });
}

// queue is false for SDL's mouse copy of a finger: the button state still changes, but no pointer
// event is added, so the finger isn't counted twice there.
void Input::on_button(std::uint8_t sdl_button, bool pressed, glm::vec2 at, bool queue) {
    mouse_ = at;
    std::size_t i = 0;
    switch (sdl_button) {
        case SDL_BUTTON_LEFT: i = index(MouseButton::Left); break;
        case SDL_BUTTON_MIDDLE: i = index(MouseButton::Middle); break;
        case SDL_BUTTON_RIGHT: i = index(MouseButton::Right); break;
        default: return;
    }
    ButtonState& b = buttons_[i];
    const bool left = i == index(MouseButton::Left);
    if (pressed) {
        b.down = true;
        b.held = true;
        if (left && queue) pointer_events_.push_back({PointerInput::kMouse, PointerAction::Press, at});
    } else if (b.held) {
        // A release counts only if the press was seen. down stays set, so a click within one frame
        // shows down and up both true and held false.
        b.up = true;
        b.held = false;
        if (left && queue) pointer_events_.push_back({PointerInput::kMouse, PointerAction::Release, at});
    }
}

void Input::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized_ = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                app_events_.push_back({e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ? AppEventKind::FocusLost
                                                                                    : AppEventKind::FocusGained,
                                       e.window.data1 == InputInjector::kInjectedMark});
            break;
        case SDL_APP_WILLENTERBACKGROUND: app_events_.push_back({AppEventKind::WillBackground, false}); break;
        case SDL_APP_DIDENTERBACKGROUND: app_events_.push_back({AppEventKind::DidBackground, false}); break;
        case SDL_APP_WILLENTERFOREGROUND: app_events_.push_back({AppEventKind::WillForeground, false}); break;
        case SDL_APP_DIDENTERFOREGROUND: app_events_.push_back({AppEventKind::DidForeground, false}); break;
        case SDL_APP_LOWMEMORY: app_events_.push_back({AppEventKind::LowMemory, false}); break;
        case SDL_KEYDOWN: {
            const Uint16 mod = e.key.keysym.mod;
            keys_.push_back(KeyPress{SDL_GetKeyName(e.key.keysym.sym), e.key.repeat != 0,
                                     (mod & KMOD_CTRL) != 0, (mod & KMOD_SHIFT) != 0,
                                     (mod & KMOD_ALT) != 0, (mod & KMOD_GUI) != 0});
            // The press goes into both lists: keys_ answers key_pressed, while edit_events_ keeps
            // its place among committed and composed text.
            edit_events_.push_back(EditEvent::key_event(keys_.back()));
            break;
        }
        case SDL_DROPFILE:
            if (e.drop.file) {
                // SDL leaves the path for the receiver to free, so it is copied first and then
                // released.
                dropped_.emplace_back(e.drop.file);
                SDL_free(e.drop.file);
            }
            break;
        case SDL_TEXTINPUT:
            text_ += e.text.text;
            // Committing ends the composition, whether or not an empty edit follows.
            if (!composition_.empty()) composition_changed_ = true;
            composition_.clear();
            composition_cursor_ = 0;
            edit_events_.push_back(EditEvent::text_event(EditEvent::Kind::Commit, e.text.text, 0));
            break;
        case SDL_TEXTEDITING:
            composition_ = e.edit.text;
            composition_cursor_ = e.edit.start;
            composition_changed_ = true;
            edit_events_.push_back(EditEvent::text_event(EditEvent::Kind::Compose, composition_, composition_cursor_));
            break;
        // SDL also reports each finger as the mouse (and, if asked, the mouse as a
        // finger); those copies stay out of the pointer events, which already
        // have the real ones.
        case SDL_MOUSEMOTION:
            // Window units to pixels: with a scale of 2, a motion to (100, 50) is stored as (200,
            // 100).
            mouse_ = glm::vec2{float(e.motion.x), float(e.motion.y)} * scale_;
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                pointer_events_.push_back({PointerInput::kMouse, PointerAction::Move, mouse_});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            on_button(e.button.button, e.type == SDL_MOUSEBUTTONDOWN,
                      glm::vec2{float(e.button.x), float(e.button.y)} * scale_,
                      e.button.which != SDL_TOUCH_MOUSEID);
            break;
        case SDL_MOUSEWHEEL: {
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            // Adds up, since several wheel events may come in one frame. Flipped devices report
            // the opposite sign, which flip undoes.
            wheel_ += glm::vec2{e.wheel.preciseX, e.wheel.preciseY} * flip;
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window: (0.5, 0.25) on a 1920 by 1080
            // drawable is (960, 270).
            const glm::vec2 at = glm::vec2{e.tfinger.x, e.tfinger.y} * drawable_;
            const std::int64_t device = e.tfinger.touchId;
            const std::int64_t id = e.tfinger.fingerId;
            const bool queue = device != static_cast<std::int64_t>(SDL_MOUSE_TOUCHID);
            auto record = [&](PointerAction a) {
                if (queue) pointer_events_.push_back({id, a, at});
            };
            Touch* t = touch_for(device, id);
            // A lone lift from an unknown finger therefore adds a Began touch, records Press and
            // then Release, and ends next frame like a quick tap.
            if (e.type == SDL_FINGERDOWN || !t) {
                // A motion or lift for a finger we never saw go down (it went
                // down before we started) still counts as a new touch.
                if (!t) {
                    touches_.push_back(Touch{id, device, at, TouchPhase::Began});
                    t = &touches_.back();
                } else {
                    t->phase = TouchPhase::Began;
                }
                // The finger is down again, so a lift postponed earlier in this frame must be
                // dropped, or the new touch would end next frame while still held.
                std::erase(lift_next_frame_, std::pair{device, id});
                record(PointerAction::Press);
            }
            t->position = at;
            if (e.type == SDL_FINGERMOTION) {
                // Began outlasts motion in the same frame, so readers of the phase don't miss the
                // start.
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                record(PointerAction::Move);
            } else if (e.type == SDL_FINGERUP) {
                record(PointerAction::Release);
                // A tap within frame 1 stays Began there, turns Ended in frame 2 and is erased at
                // the start of frame 3. Its Press and Release are both queued in frame 1.
                if (t->phase == TouchPhase::Began)
                    lift_next_frame_.emplace_back(device, id);
                else
                    t->phase = TouchPhase::Ended;
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace plat
