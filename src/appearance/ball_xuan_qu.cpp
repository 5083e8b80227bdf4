/*
 * Selects many balls at once with a rectangle dragged over the ball list. sz_is_add comes first:
 * it chooses between adding and removing and shows the veil that receives the pointer. A press
 * then stores the start point, each drag moves the end point and stretches the rectangle, and the
 * release hands every shown button whose centre lies inside to sz_list and closes the veil. Start,
 * end and button centres are all held in the veil's local space, so they can be compared directly.
 */
#include "appearance/ball_xuan_qu.hpp"

#include <algorithm>

#include "appearance/sz_ball_list_balls.hpp"
#include "engine/core/scene.hpp"
#include "engine/gfx/sprites.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "engine/ui/raycast.hpp"
#include "engine/ui/ui_context.hpp"
#include "settings/texts/texts.hpp"

namespace plk {

namespace {

glm::vec2 local_point(eng::GameObject& veil, glm::vec2 screen_point) {
    auto p = ui::screen_to_local(veil, screen_point, ui::context().screen);
    // A point that cannot be converted becomes the veil's origin.
    return p ? *p : glm::vec2(0.0f);
}

void buttons_of(const eng::Ref& container, std::vector<eng::GameObject*>& out) {
    auto* c = eng::get(container);
    // A container hidden by itself or through a parent adds nothing, so balls that are not showing
    // cannot be caught by a rectangle drawn over their place.
    if (!c || !c->active_in_hierarchy()) return;
    for (auto& b : c->children())
        if (!b->destroyed() && b->active_self()) out.push_back(b.get());
}

}  // namespace

bool ball_xuan_qu::is_open() const {
    auto* bg = eng::get(xuan_qu_bg);
    return bg && bg->active_self();
}

void ball_xuan_qu::sz_is_add(bool i_b) {
    is_add = i_b;
    // Forgets an earlier drag, so a release without a new one selects nothing.
    dragged_ = false;
    if (auto* r = eng::get(xuan_qu)) r->set_active(false);
    if (auto* bg = eng::get(xuan_qu_bg)) {
        if (auto* hint = bg->find("xuan_qu_txt"))
            if (auto* t = hint->get<ui::Text>()) t->text = txt(i_b ? "rect_add_hint" : "rect_remove_hint");
        bg->set_active(true);
    }
}

void ball_xuan_qu::close() {
    if (auto* r = eng::get(xuan_qu)) r->set_active(false);
    if (auto* bg = eng::get(xuan_qu_bg)) bg->set_active(false);
}

void ball_xuan_qu::xuan_tuo_dong(glm::vec2 screen_point) {
    auto* bg = eng::get(xuan_qu_bg);
    auto* r = eng::get(xuan_qu);
    if (!bg || !r) return;
    yi_dong_dian = local_point(*bg, screen_point);
    dragged_ = true;
    // The rectangle appears with the first drag event; a plain press shows none.
    r->set_active(true);
    if (auto* rt = r->get<ui::RectTransform>()) {
        // Spans from the start point to the pointer, whichever way it went.
        rt->anchor_min = rt->anchor_max = glm::vec2(0.5f);
        // The pivot is the corner that stays at the start point. From (100, 80) to (40, 200) it is
        // (1, 0), so the 60 by 120 rectangle reaches towards smaller x and larger y.
        rt->pivot = {yi_dong_dian.x > kai_shi_dian.x ? 0.0f : 1.0f, yi_dong_dian.y > kai_shi_dian.y ? 0.0f : 1.0f};
        // Veil space has its pivot at the origin; anchors at its centre.
        auto el = ui::element_of(*bg, ui::context().screen);
        const glm::vec2 centre = el ? el->rect.min + el->rect.size * 0.5f : glm::vec2(0.0f);
        // With the anchors at the centre, the position counts from there: in a veil from (0, 0) to
        // (1000, 600), a start at (100, 80) gives (-400, -220).
        rt->anchored_position = kai_shi_dian - centre;
        rt->size_delta = glm::abs(kai_shi_dian - yi_dong_dian);
    }
}

void ball_xuan_qu::xuan_tai_qi() {
    auto* bg = eng::get(xuan_qu_bg);
    // A press and release without a drag skips the selection and the sound but still closes the
    // veil.
    if (dragged_ && bg && list && sz_list) {
        // Sorts the corners, so the test below works for a drag in any direction: (100, 80) and
        // (40, 200) give lo (40, 80) and hi (100, 200).
        const glm::vec2 lo = glm::min(kai_shi_dian, yi_dong_dian), hi = glm::max(kai_shi_dian, yi_dong_dian);
        // The buttons are gathered before the first sz_list call, so the loop does not walk the
        // containers' child lists while the callback runs.
        std::vector<eng::GameObject*> buttons;
        buttons_of(list->all_balls_pa, buttons);
        buttons_of(list->zm_xiao_pa, buttons);
        buttons_of(list->zm_da_pa, buttons);
        const glm::vec2 screen = ui::context().screen;
        for (auto* b : buttons) {
            // The button's centre in the veil's space; on an edge is outside.
            auto at = ui::screen_point_of(*b, screen);
            if (!at) continue;
            const glm::vec2 p = local_point(*bg, *at);
            if (p.x > lo.x && p.x < hi.x && p.y > lo.y && p.y < hi.y) sz_list(*b, is_add);
        }
        // One sound for the whole drag, played even when no button was inside.
        const eng::Prefab& sound = is_add ? xuan_sound : unxuan_sound;
        if (sound) scene().instantiate(sound);
    }
    dragged_ = false;
    close();
}

// Leaves sz_list and the two sounds unset. Until sz_list is assigned a release only closes the
// veil, and an unset sound is skipped.
ball_xuan_qu& build_ball_xuan_qu(eng::Scene& s, eng::GameObject& over, sz_ball_list_balls& list) {
    auto& root = ui::node(s, "ball_xuan_qu", &over, ui::RectLayout::fill());
    auto& sel = root.add<ball_xuan_qu>();
    sel.list = &list;
    auto& bg = ui::node(s, "xuan_qu_bg", &root, ui::RectLayout::fill());
    bg.add<ui::Image>().color = {0.16f, 0.19f, 0.30f, 0.10f};
    ui::RectLayout hint = ui::RectLayout::top_strip(64.0f, 8.0f, 16.0f);
    // Created empty: sz_is_add finds this label by its name and fills in the hint each time the
    // veil opens, so the two names must match.
    auto& t = ui::label(s, "xuan_qu_txt", &bg, hint, "", ui::style::px(ui::style::kCaption), ui::style::kInk);
    t.best_fit = true;
    t.min_font_size = 20.0f;
    // Must be a direct child of the veil, because xuan_tuo_dong places it relative to the veil's
    // centre.
    auto& rect = ui::node(s, "xuan_qu", &bg, ui::RectLayout::centered({0.0f, 0.0f}));
    auto& fill = rect.add<ui::Image>();
    fill.color = ui::style::kSelection;
    // Neither the fill nor its edge takes pointer hits, so the rectangle under the pointer does
    // not come between it and the veil's handler.
    fill.raycast_target = false;
    if (auto* sp = ui::context().sprites) {
        auto& edge = ui::node(s, "edge", &rect, ui::RectLayout::fill()).add<ui::Image>();
        edge.sprite = ui::Sprite::borrow(sp->rounded_rect, sp->rounded_rect_border);
        edge.type = ui::ImageType::Sliced;
        edge.border_scale = 0.25f;
        edge.color = {ui::style::kSecondary.r, ui::style::kSecondary.g, ui::style::kSecondary.b, 0.35f};
        edge.raycast_target = false;
    }
    rect.set_active(false);
    auto* self = &sel;
    auto& h = bg.add<ui::PointerHandler>();
    // The handlers capture a plain pointer to the selector and a reference to the veil. They sit
    // on the veil, which is a child of the selector's own object.
    h.on_press = [self, &bg](const ui::PointerEvent& e) {
        self->kai_shi_dian = local_point(bg, e.position);
        // Both points start out equal, so no end point is left over from the previous drag.
        self->yi_dong_dian = self->kai_shi_dian;
        if (auto* r = eng::get(self->xuan_qu)) r->set_active(false);
    };
    h.on_drag = [self](const ui::PointerEvent& e) { self->xuan_tuo_dong(e.position); };
    h.on_release = [self](const ui::PointerEvent&) { self->xuan_tai_qi(); };
    sel.xuan_qu = rect.ref();
    sel.xuan_qu_bg = bg.ref();
    bg.set_active(false);
    return sel;
}

}  // namespace plk
