/*
 * Answers a Click event and drops it while the button is not interactable; the optional click
 * sound comes first, then the on_click listeners.
 */
#include "engine/ui/button.hpp"

#include "engine/core/json_writer.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/ui_context.hpp"

namespace ui {

void Button::dump(eng::JsonWriter& w) const { w.key("interactable").value(is_interactable()); }

void Button::on_control_event(PointerEventKind kind, const PointerEvent&) {
    if (kind != PointerEventKind::Click || !is_interactable()) return;
    if (clicks) click(scene());
    on_click.invoke();
}

}  // namespace ui
