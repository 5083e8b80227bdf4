/*
 * Keeps hover and press counts from pointer events and turns them, together with interactability,
 * into a tint on a graphic. on_pointer changes the counts and then calls the subclass hook; update
 * moves the tint towards state_color frame by frame. Enabling and disabling both reset the counts,
 * so a control starts afresh each time.
 */
#include "engine/ui/selectable.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/component_ref.hpp"

namespace ui {

void Selectable::set_target_graphic(Graphic& g) {
    target_graphic = weak_of(g);
    target_set_ = true;
    snap_tint();
}

Graphic* Selectable::graphic() const {
    if (auto g = target_graphic.lock()) return g.get();
    // Once set through set_target_graphic, a target that has expired yields null and not this
    // object's own graphic.
    return target_set_ ? nullptr : game_object().get<Graphic>();
}

bool Selectable::is_interactable() const {
    if (!interactable || !is_active_and_enabled()) return false;
    // The walk starts at this object itself, and one enabled, non-interactable group anywhere up
    // the chain is enough to lock the control.
    for (const eng::GameObject* g = &game_object(); g; g = g->parent())
        if (auto* group = g->get<CanvasGroup>(); group && group->enabled() && !group->interactable)
            return false;
    return true;
}

glm::vec4 Selectable::state_color() const {
    if (!is_interactable()) return colors.disabled;
    if (is_pressed()) return colors.pressed;
    if (is_hovered()) return colors.highlighted;
    return colors.normal;
}

bool Selectable::handles(PointerEventKind kind) const {
    switch (kind) {
        case PointerEventKind::Enter:
        case PointerEventKind::Leave:
        case PointerEventKind::Press:
        case PointerEventKind::Release: return true;
        default: return handles_more(kind);
    }
}

void Selectable::on_pointer(PointerEventKind kind, const PointerEvent& e) {
    switch (kind) {
        case PointerEventKind::Enter: ++hovers_; break;
        case PointerEventKind::Leave: hovers_ = std::max(hovers_ - 1, 0); break;
        case PointerEventKind::Press:
            // Presses on a locked control are not counted but their releases still arrive below,
            // hence the floor at zero there. Counting, where a flag would do for one pointer,
            // keeps the control pressed until the last of several lets go.
            if (is_interactable()) ++presses_;
            break;
        case PointerEventKind::Release: presses_ = std::max(presses_ - 1, 0); break;
        default: break;
    }
    on_control_event(kind, e);
    if (colors.fade_duration <= 0.0f) snap_tint();
}

void Selectable::on_enable() {
    presses_ = hovers_ = 0;
    snap_tint();
}

void Selectable::on_disable() {
    presses_ = hovers_ = 0;
    if (auto* g = graphic()) g->tint = glm::vec4(1.0f);
}

void Selectable::update() { apply_tint(eng::time().unscaled_delta); }

// A negative dt is the mark for jumping straight to the target; zero would mean no movement at
// all.
void Selectable::snap_tint() { apply_tint(-1.0f); }

void Selectable::apply_tint(float dt) {
    Graphic* g = graphic();
    if (!g) return;
    glm::vec4 target = state_color();
    if (dt < 0.0f || colors.fade_duration <= 0.0f) {
        g->tint = target;
        return;
    }
    // The limit is per channel and absolute: with dt 0.02 and a fade of 0.1, k is 0.2, so going
    // from 1.0 to 0.78 takes two frames. Small changes therefore finish before fade_duration is
    // over.
    float k = std::min(dt / colors.fade_duration, 1.0f);
    // Linear steps of the whole range per fade_duration, like a cross-fade.
    glm::vec4 d = target - g->tint;
    glm::vec4 step = glm::clamp(d, glm::vec4(-k), glm::vec4(k));
    g->tint += step;
}

}  // namespace ui
