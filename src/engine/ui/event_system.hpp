#pragma once
// Turns pointer input into UI events. The runtime owns one and feeds it every
// frame's pointer events in the order they happened: the mouse as pointer
// kMousePointer, each touch by finger id (a touch going down makes the mouse
// leave). Per event it raycasts the canvases, then sends
//   press / release to the nearest press handler up from the hit,
//   click when released over the same object with no drag in between,
//   begin-drag / drag / end-drag once the pointer has moved drag_threshold
//     pixels from where it went down (sliders follow at once),
//   enter / leave as the hovered objects change (touches hover while down).
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.hpp"
#include "engine/ui/pointer_event.hpp"

namespace eng {
class Scene;
}

namespace ui {

enum class PointerAction { Press, Move, Release };

// One pointer event of a frame.
struct PointerInput {
    std::int64_t id = kMousePointer;
    PointerAction action = PointerAction::Move;
    glm::vec2 position{0.0f};  // screen pixels, bottom-left origin
};

// A pointer as it stands at the end of a frame.
struct Pointer {
    std::int64_t id = kMousePointer;
    glm::vec2 position{0.0f};  // screen pixels, bottom-left origin
    bool down = false;         // held now
    bool pressed = false;      // went down this frame
    bool released = false;     // came up this frame
};

class EventSystem {
public:
    float drag_threshold = 10.0f;  // pixels

    // One frame's pointer events, each dispatched in turn, so a press and a
    // release in one frame click and a release followed by the next press both
    // act. Pointers with no event this frame still hover what is under them now;
    // a touch ends with its release.
    void dispatch(eng::Scene& scene, std::span<const PointerInput> events, glm::vec2 screen);
    // The same from per-frame states, one entry per pointer; pointers left out
    // are gone and finish what they started without a click.
    void process(eng::Scene& scene, std::span<const Pointer> pointers, glm::vec2 screen);
    // The mouse wheel turned by `steps` with the mouse at `position`: a Scroll
    // to the nearest handler up from what lies under it.
    void scroll(eng::Scene& scene, glm::vec2 position, glm::vec2 steps, glm::vec2 screen);
    // Forgets every pointer without sending events (e.g. on a scene switch).
    void reset() { pointers_.clear(); }

    // Screen size of the last process(), used by the lookups without one.
    glm::vec2 screen_size() const { return screen_; }
    void set_screen_size(glm::vec2 s) { screen_ = s; }

    // Topmost raycast target under a screen point, for tests and automation.
    eng::GameObject* object_at(const eng::Scene& scene, glm::vec2 screen_point, glm::vec2 screen) const;
    eng::GameObject* object_under(const eng::Scene& scene, glm::vec2 screen_point) const {
        return object_at(scene, screen_point, screen_);
    }
    // Centre of the object's rect on screen, to press it as a user would;
    // nullopt when it is inactive or not under an enabled canvas.
    std::optional<glm::vec2> screen_point_of(eng::GameObject& obj, glm::vec2 screen) const;
    std::optional<glm::vec2> screen_point_of(eng::GameObject& obj) const {
        return screen_point_of(obj, screen_);
    }
    // Also nullopt for an object of another scene.
    std::optional<glm::vec2> screen_point_of(const eng::Scene& scene, eng::GameObject& obj,
                                             glm::vec2 screen) const;

    // Whether the pointer was over a UI graphic when last processed
    // (so the 3D view can leave it alone).
    bool pointer_over_ui(std::int64_t id) const;
    bool any_pointer_over_ui() const;
    eng::GameObject* pressed_object(std::int64_t id) const;
    bool is_dragging(std::int64_t id) const;

private:
    struct PointerState {
        glm::vec2 position{0.0f};
        glm::vec2 press_position{0.0f};
        bool pressing = false;
        bool click_eligible = false;
        bool dragging = false;
        bool over_ui = false;
        bool lifted = false;  // a touch released in an earlier frame of dispatch()
        eng::Ref press_target;
        eng::Ref drag_target;
        std::vector<eng::Ref> hovered;  // innermost first
    };

    std::map<std::int64_t, PointerState> pointers_;
    glm::vec2 screen_{0.0f};

    // Where a pointer stays put for a frame: hover and drag as it stands.
    enum class Step { Press, Move, Release, Stay };
    void step(eng::Scene& scene, std::int64_t id, glm::vec2 position, Step what);
    void vanish(std::int64_t id);

    void hover(PointerState& st, eng::GameObject* hit, const PointerEvent& ev);
    void press(PointerState& st, eng::GameObject* hit, const PointerEvent& ev);
    void drag(PointerState& st, const PointerEvent& ev);
    void release(PointerState& st, eng::GameObject* hit, const PointerEvent& ev, bool allow_click);
};

}  // namespace ui
