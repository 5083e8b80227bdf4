/*
 * Gives the layout components their common steps: collecting the children to place, reading the
 * object's size and the screen's, and writing back a fitted length.
 */
#include "engine/ui/layout_children.hpp"

#include "engine/ui/ui_context.hpp"
#include "engine/ui/layout.hpp"

namespace ui {

std::vector<RectTransform*> laid_out_children(eng::GameObject& obj) {
    std::vector<RectTransform*> out;
    for (auto& ch : obj.children()) {
        if (ch->destroyed() || !ch->active_self()) continue;
        auto* rt = ch->get<RectTransform>();
        if (!rt) rt = &ch->add<RectTransform>();
        out.push_back(rt);
    }
    return out;
}

std::optional<glm::vec2> rect_size_of(eng::GameObject& obj, glm::vec2 screen) {
    auto e = element_of(obj, screen);
    if (!e) return std::nullopt;
    return e->rect.size;
}

std::optional<glm::vec2> layout_screen() {
    // Without sprites in the context there is no screen size, and layouts run from awake() or
    // update() skip their pass.
    if (!context().sprites) return std::nullopt;
    return context().screen;
}

void set_fixed_length(eng::GameObject& obj, int axis, float length) {
    auto* rt = obj.get<RectTransform>();
    // Between separate anchors size_delta is relative to the stretched size, so a plain length
    // would be wrong there.
    if (!rt || rt->anchor_min[axis] != rt->anchor_max[axis]) return;
    rt->size_delta[axis] = length;
}

}  // namespace ui
