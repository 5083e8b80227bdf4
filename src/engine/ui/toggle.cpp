/*
 * Keeps an on/off state that a click flips, and enables a graphic to match. Each change is stored
 * and shown before listeners run, so they see the finished state.
 */
#include "engine/ui/toggle.hpp"

#include "engine/core/json_writer.hpp"
#include "engine/ui/component_ref.hpp"

namespace ui {

void Toggle::dump(eng::JsonWriter& w) const {
    w.key("is_on").value(is_on_);
    w.key("interactable").value(is_interactable());
}

void Toggle::set_is_on(bool on) {
    // Also ends the loop when a listener sets the same state again.
    if (on == is_on_) return;
    set_is_on_without_notify(on);
    on_value_changed.invoke(on);
}

void Toggle::set_is_on_without_notify(bool on) {
    is_on_ = on;
    show_state();
}

void Toggle::set_graphic_on(Graphic& g) {
    graphic_on = weak_of(g);
    show_state();
}

void Toggle::show_state() {
    if (auto g = graphic_on.lock()) g->set_enabled(is_on_);
}

void Toggle::on_control_event(PointerEventKind kind, const PointerEvent&) {
    if (kind == PointerEventKind::Click && is_interactable()) set_is_on(!is_on_);
}

}  // namespace ui
