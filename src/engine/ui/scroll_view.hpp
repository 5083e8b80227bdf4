#pragma once
// Scrolls a content rect larger than its viewport (this object) by dragging,
// vertically, horizontally or both. Let go, the content coasts on and slows
// down (inertia); pulled past an end it follows the finger less and less and
// springs back to the edge when let go (elastic), or stops at the edge (hard
// clamp). Give this object a RectMask so what lies outside is neither drawn
// nor pressed, and a graphic (even a clear one) so empty parts take drags.
// Content smaller than the viewport stays at the top-left.
//
// Buttons inside keep working: a tap clicks them, and once a press has moved
// past the event system's drag threshold the scroll view takes the drag and
// the button is let go without a click.
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/ui/pointer_event.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/signal.hpp"

namespace ui {

class ScrollView : public eng::Component, public PointerTarget {
public:
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    // Share of the coasting speed left after one second.
    float deceleration_rate = 0.135f;
    bool elastic = true;
    // About how long (seconds) the spring takes to bring an overscrolled content back.
    float elasticity = 0.1f;
    // Canvas units one wheel step moves the content.
    float wheel_step = 120.0f;
    // Normalized position after each change.
    Signal<glm::vec2> on_value_changed;

    std::string_view kind() const override { return "ScrollView"; }
    void dump(eng::JsonWriter& w) const override;
    void late_update() override;

    void set_content(RectTransform& content);
    RectTransform* content() const { return content_.lock().get(); }

    // Content offset bounds per axis: anchored_position from `lo` (the far end:
    // the bottom / right in view) to `hi` (the start: top / left in view).
    struct Range {
        glm::vec2 lo{0.0f}, hi{0.0f};
    };
    std::optional<Range> range() const;

    // (0, 1) shows the top-left, (1, 0) the bottom-right; axes that do not
    // scroll read 0. Setting clamps to 0..1 and stops any motion.
    glm::vec2 normalized_position() const;
    void set_normalized_position(glm::vec2 t);
    // Scrolls the least distance that shows the descendant's rect (plus margin)
    // whole, within the bounds; a rect taller than the view shows its top.
    void scroll_to(eng::GameObject& item, float margin = 0.0f);

    glm::vec2 velocity() const { return velocity_; }
    void set_velocity(glm::vec2 v) { velocity_ = v; }
    bool dragging() const { return dragging_; }
    // One step of coasting and springing back; late_update runs it with the frame delta.
    void step(float dt);

    // Moves by wheel steps (+y up the list), clamped to the ends.
    void wheel(glm::vec2 steps);

    bool handles(PointerEventKind kind) const override;
    void on_pointer(PointerEventKind kind, const PointerEvent& e) override;

private:
    std::weak_ptr<RectTransform> content_;
    glm::vec2 velocity_{0.0f};
    bool dragging_ = false;
    glm::vec2 drag_start_offset_{0.0f};
    glm::vec2 drag_start_pointer_{0.0f};
    glm::vec2 last_offset_{0.0f};
    glm::vec2 last_screen_{0.0f};

    glm::vec2 screen() const;
    std::optional<Rect> view_rect() const;
    bool scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
    void set_offset(glm::vec2 o);
    glm::vec2 clamped(glm::vec2 o, const Range& r) const;
};

}  // namespace ui
