/*
 * Computes where each object of a canvas ends up by walking down from the canvas and deriving
 * every element from its parent's. Rect, matrix, alpha, raycast blocking and clip all build on the
 * parent's values, so parents have to be resolved first. Flattening does this for the whole active
 * tree, while a single lookup resolves just the object's chain of ancestors.
 */
#include "engine/ui/layout.hpp"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"

namespace ui {

namespace {

// Transforms all four corners, because under rotation any of them can be the extreme one.
Rect bounds_of(const glm::mat4& m, const Rect& r) {
    glm::vec2 lo{1e30f}, hi{-1e30f};
    for (glm::vec2 t : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(1, 1)}) {
        glm::vec2 p = glm::vec2(m * glm::vec4(r.point_at(t), 0.0f, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi - lo};
}

Rect intersect(const Rect& a, const Rect& b) {
    glm::vec2 lo = glm::max(a.min, b.min);
    glm::vec2 hi = glm::min(a.max(), b.max());
    // Rects that don't overlap give a size of zero, never a negative one.
    return {lo, glm::max(hi - lo, glm::vec2(0.0f))};
}

// Alphas multiply down the tree, so 0.5 inside 0.5 gives 0.25. Once a group stops blocking
// raycasts, no group below it can turn that back on.
void apply_group(Element& e, const eng::GameObject& obj) {
    auto* g = obj.get<CanvasGroup>();
    if (!g || !g->enabled()) return;
    e.alpha *= g->alpha;
    e.blocks_raycasts = e.blocks_raycasts && g->blocks_raycasts;
}

void add_tree(const Element& e, std::vector<Element>& out) {
    out.push_back(e);
    for (auto& ch : e.object->children()) {
        // Skips the whole subtree, not just this object.
        if (ch->destroyed() || !ch->active_self()) continue;
        add_tree(child_element(e, *ch), out);
    }
}

}  // namespace

Rect Element::canvas_bounds() const { return bounds_of(to_canvas, rect); }

glm::vec2 Element::canvas_center() const {
    return glm::vec2(to_canvas * glm::vec4(rect.center(), 0.0f, 1.0f));
}

Element root_element(const Canvas& canvas, glm::vec2 screen) {
    Element e;
    e.object = &canvas.game_object();
    e.rect = canvas.root_rect(screen);
    apply_group(e, *e.object);
    return e;
}

Element child_element(const Element& parent, eng::GameObject& child) {
    auto* rt = child.get<RectTransform>();
    // An object without a RectTransform fills its parent.
    const RectLayout& layout = rt ? static_cast<const RectLayout&>(*rt) : RectLayout::filling();

    Element e;
    e.object = &child;
    e.rect = layout.local_rect(parent.rect.size);
    // Moving the origin to the pivot first makes rotation and scale act around the pivot.
    glm::mat4 m = glm::translate(parent.to_canvas, glm::vec3(layout.pivot_in(parent.rect), 0.0f));
    m *= glm::mat4_cast(child.local_rotation);
    e.to_canvas = glm::scale(m, child.local_scale);
    e.alpha = parent.alpha;
    e.blocks_raycasts = parent.blocks_raycasts;
    e.clip = parent.clip;
    // The mask is looked up on the parent, so it clips what lies below it but not its own object.
    // The clip is a canvas-space box, so a rotated mask clips to its bounds.
    if (auto* mask = parent.object->get<RectMask>(); mask && mask->enabled()) {
        Rect r = parent.canvas_bounds();
        e.clip = e.clip ? intersect(*e.clip, r) : r;
    }
    apply_group(e, child);
    return e;
}

std::vector<Element> flatten(const Canvas& canvas, glm::vec2 screen) {
    std::vector<Element> out;
    add_tree(root_element(canvas, screen), out);
    return out;
}

std::optional<Element> element_of(eng::GameObject& obj, glm::vec2 screen) {
    Canvas* canvas = root_canvas_of(obj);
    if (!canvas) return std::nullopt;
    std::vector<eng::GameObject*> chain;
    // Collected from the object upwards and resolved in reverse; for the canvas object itself the
    // chain is empty and the root element is returned.
    for (eng::GameObject* g = &obj; g != &canvas->game_object(); g = g->parent()) chain.push_back(g);
    Element e = root_element(*canvas, screen);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) e = child_element(e, **it);
    return e;
}

}  // namespace ui
