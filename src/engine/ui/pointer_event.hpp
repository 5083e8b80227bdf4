#pragma once
// What a pointer did, as handed to UI components. Positions are screen pixels
// with the origin at the bottom-left, y up.
#include <cstdint>

#include <glm/glm.hpp>

namespace eng {
class GameObject;
}

namespace ui {

inline constexpr std::int64_t kMousePointer = -1;

// Scroll: the mouse wheel turned over the object (`scroll`, in wheel steps).
enum class PointerEventKind { Enter, Leave, Press, Release, Click, BeginDrag, Drag, EndDrag, Scroll };

struct PointerEvent {
    std::int64_t pointer_id = kMousePointer;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};           // since the pointer's previous event
    glm::vec2 press_position{0.0f};  // where it went down
    glm::vec2 screen_size{0.0f};
    eng::GameObject* hit = nullptr;  // object under the pointer now, if any
    bool dragging = false;
    glm::vec2 scroll{0.0f};  // wheel steps, +y away from the user (up the list)
};

// Implemented by components that take pointer events. The event system sends
// each kind to the nearest object up from the hit that has an enabled
// component handling it, and to every such component on that object.
class PointerTarget {
public:
    virtual ~PointerTarget() = default;
    virtual bool handles(PointerEventKind kind) const = 0;
    virtual void on_pointer(PointerEventKind kind, const PointerEvent& e) = 0;
    // Drags start on the first movement instead of after the threshold.
    virtual bool drags_without_threshold() const { return false; }
};

}  // namespace ui
