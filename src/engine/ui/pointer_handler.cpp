/*
 * Maps each pointer event kind to its callback slot. handles() and on_pointer() share that lookup,
 * so an empty slot both declines the kind and makes a direct delivery do nothing.
 */
#include "engine/ui/pointer_handler.hpp"

namespace ui {

const PointerHandler::Callback& PointerHandler::callback(PointerEventKind kind) const {
    switch (kind) {
        case PointerEventKind::Enter: return on_enter;
        case PointerEventKind::Leave: return on_leave;
        case PointerEventKind::Press: return on_press;
        case PointerEventKind::Release: return on_release;
        case PointerEventKind::Click: return on_click;
        case PointerEventKind::BeginDrag: return on_begin_drag;
        case PointerEventKind::Drag: return on_drag;
        case PointerEventKind::EndDrag: return on_end_drag;
        case PointerEventKind::Scroll: return on_scroll;
    }
    // Reached only by a value outside the named kinds, as the switch returns for each of those.
    return on_click;
}

bool PointerHandler::handles(PointerEventKind kind) const { return static_cast<bool>(callback(kind)); }

void PointerHandler::on_pointer(PointerEventKind kind, const PointerEvent& e) {
    // Copy: the callback may replace itself.
    if (auto fn = callback(kind)) fn(e);
}

}  // namespace ui
