#pragma once
// Base of the controls: interactability and the colour-tint transition on a
// target graphic (normal / highlighted while hovered / pressed / disabled).
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer_event.hpp"

namespace ui {

struct ColorBlock {
    glm::vec4 normal{1.0f};
    glm::vec4 highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float fade_duration = 0.1f;  // unscaled seconds; 0 switches at once
};

class Selectable : public eng::Component, public PointerTarget {
public:
    bool interactable = true;
    ColorBlock colors;
    // Tinted by the transition; the graphic on this object when never set.
    std::weak_ptr<Graphic> target_graphic;

    void set_target_graphic(Graphic& g);
    Graphic* graphic() const;

    // Interactable, enabled, on an active object and not locked by a CanvasGroup.
    bool is_interactable() const;
    bool is_pressed() const { return presses_ > 0; }
    bool is_hovered() const { return hovers_ > 0; }
    // The tint the transition is heading for.
    glm::vec4 state_color() const;

    bool handles(PointerEventKind kind) const override;
    void on_pointer(PointerEventKind kind, const PointerEvent& e) override;

    void on_enable() override;
    void on_disable() override;
    void update() override;

protected:
    // Called after the pressed / hovered state is updated.
    virtual void on_control_event(PointerEventKind, const PointerEvent&) {}
    virtual bool handles_more(PointerEventKind) const { return false; }
    void snap_tint();

private:
    int presses_ = 0;
    int hovers_ = 0;
    bool target_set_ = false;
    void apply_tint(float dt);
};

}  // namespace ui
