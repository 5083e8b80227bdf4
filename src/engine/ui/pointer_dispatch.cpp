/*
 * Finds the components of an object that take pointer events and calls them. find_handler() climbs
 * the parents to the nearest object with a match, and send() then delivers to that one object
 * without climbing. Both go through target_of(), so they agree on which components count.
 */
#include "engine/ui/pointer_dispatch.hpp"

#include <memory>
#include <vector>

namespace ui {

namespace {
PointerTarget* target_of(const std::shared_ptr<eng::Component>& c) {
    // Inactive or disabled components are treated as if they took no events.
    if (!c->is_active_and_enabled()) return nullptr;
    return dynamic_cast<PointerTarget*>(c.get());
}
}  // namespace

bool has_handler(const eng::GameObject& obj, std::initializer_list<PointerEventKind> kinds) {
    for (auto& c : obj.components())
        if (auto* t = target_of(c))
            for (auto k : kinds)
                if (t->handles(k)) return true;
    return false;
}

eng::GameObject* find_handler(eng::GameObject* from, std::initializer_list<PointerEventKind> kinds) {
    for (eng::GameObject* g = from; g; g = g->parent())
        if (has_handler(*g, kinds)) return g;
    return nullptr;
}

void send(eng::GameObject* obj, PointerEventKind kind, const PointerEvent& e) {
    if (!obj || obj->destroyed()) return;
    // Copy: a handler may add or remove components.
    auto comps = std::vector<std::shared_ptr<eng::Component>>(obj->components());
    // Tested again for each component in turn, so one that an earlier handler disabled is skipped.
    // The copied shared pointers keep removed components alive until the loop ends.
    for (auto& c : comps)
        if (auto* t = target_of(c); t && t->handles(kind)) t->on_pointer(kind, e);
}

bool drags_at_once(const eng::GameObject& obj) {
    for (auto& c : obj.components())
        if (auto* t = target_of(c); t && t->drags_without_threshold()) return true;
    return false;
}

}  // namespace ui
