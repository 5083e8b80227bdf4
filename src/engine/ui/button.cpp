#include "engine/ui/button.hpp"

#include "engine/core/json_writer.hpp"

namespace ui {

void Button::dump(eng::JsonWriter& w) const { w.key("interactable").value(is_interactable()); }

void Button::on_control_event(PointerEventKind kind, const PointerEvent&) {
    if (kind == PointerEventKind::Click && is_interactable()) on_click.invoke();
}

}  // namespace ui
