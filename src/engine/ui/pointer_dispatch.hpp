#pragma once
// Finding and calling the PointerTarget components of objects.
#include <initializer_list>

#include "engine/core/object.hpp"
#include "engine/ui/pointer_event.hpp"

namespace ui {

// Whether an enabled component of the active object handles one of the kinds.
bool has_handler(const eng::GameObject& obj, std::initializer_list<PointerEventKind> kinds);
// Nearest object from `from` up its parents with such a handler.
eng::GameObject* find_handler(eng::GameObject* from, std::initializer_list<PointerEventKind> kinds);
// Calls every enabled component of the object that handles the kind.
void send(eng::GameObject* obj, PointerEventKind kind, const PointerEvent& e);
// Whether a handler of the kind on the object starts drags without a threshold.
bool drags_at_once(const eng::GameObject& obj);

}  // namespace ui
