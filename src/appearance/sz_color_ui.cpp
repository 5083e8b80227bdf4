/*
 * Turns a press on the hue bar or the saturation-value square into a colour and paints it onto the
 * previews. The press handlers only raise a flag; update then polls the pointer every frame and
 * hands its position to follow, which changes the parts of the flagged control, until the release
 * clears both flags. A drag therefore goes on when the pointer leaves the control, with the values
 * held at its edge. Hue, saturation and value live in the component between drags, while callers
 * fetch the finished colour from the first preview of a kind. sz_hsv should load a starting colour
 * before the first drag, or the drag starts from the default parts.
 */
#include "appearance/sz_color_ui.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.hpp"
#include "engine/gfx/sprites.hpp"
#include "engine/gfx/texture.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "engine/ui/raycast.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_context.hpp"
#include "platform/input.hpp"

namespace plk {

// The largest channel picks the third of the hue circle and the difference of the other two shifts
// within it. For (1, 0, 0.5) red is largest, so h = -0.5 / 6 = -0.083, which wraps to 0.917. Greys
// have no spread and get hue 0; black also gets saturation 0, which avoids dividing by zero.
glm::vec3 rgb_to_hsv(glm::vec3 c) {
    const float mx = std::max({c.r, c.g, c.b});
    const float mn = std::min({c.r, c.g, c.b});
    const float d = mx - mn;
    float h = 0.0f;
    if (d > 0.0f) {
        if (mx == c.r)
            h = (c.g - c.b) / d;
        else if (mx == c.g)
            h = 2.0f + (c.b - c.r) / d;
        else
            h = 4.0f + (c.r - c.g) / d;
        h /= 6.0f;
        if (h < 0.0f) h += 1.0f;
    }
    const float s = mx > 0.0f ? d / mx : 0.0f;
    return {h, s, mx};
}

// Input outside 0..1 is clamped, so a hue of 1.2 gives red rather than wrapping to 0.2. Example: h
// = 0.25, s = 1, v = 1 gives x = 1.5, sector 1, f = 0.5 and q = 0.5, so the result is (0.5, 1, 0).
glm::vec3 hsv_to_rgb(float h, float s, float v) {
    h = std::clamp(h, 0.0f, 1.0f);
    s = std::clamp(s, 0.0f, 1.0f);
    v = std::clamp(v, 0.0f, 1.0f);
    // Six sectors; hue 1 lands on sector 6, which is sector 0 (red) again.
    const float x = h * 6.0f;
    int sector = static_cast<int>(std::floor(x));
    const float f = x - static_cast<float>(sector);
    // Has to follow the line that computes f: at hue 1 the sector is still 6 there, giving f = 0,
    // whereas a sector already reduced to 0 would give f = 6.
    sector %= 6;
    const float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

namespace {

glm::vec4 opaque_hsv(float h, float s, float v) { return glm::vec4(hsv_to_rgb(h, s, v), 1.0f); }

}  // namespace

// Touches come before the mouse, and the first one that has not ended wins. Input positions count
// from the top, so y is flipped against the screen height: on a screen 1000 high, y = 100 becomes
// 900. When nothing is held, at_out is left untouched.
bool pointer_held(glm::vec2* at_out) {
    glm::vec2 at;
    const plat::Input* in = ui::context().input;
    if (!in) return false;
    const float h = ui::context().screen.y;
    for (const plat::Touch& t : in->touches()) {
        if (t.phase == plat::TouchPhase::Ended) continue;
        at = {t.position.x, h - t.position.y};
        if (at_out) *at_out = at;
        return true;
    }
    if (in->mouse_held(plat::MouseButton::Left) || in->mouse_down(plat::MouseButton::Left)) {
        at = {in->mouse_position().x, h - in->mouse_position().y};
        if (at_out) *at_out = at;
        return true;
    }
    return false;
}

namespace {

// The point in `obj`'s rect as fractions 0..1 of its width and height, clamped
// to the edges, and the clamped point in its own space.
bool fraction_in(eng::GameObject& obj, glm::vec2 screen_point, glm::vec2& frac, glm::vec2& local) {
    // Fails without touching the outputs when the point or the element cannot be resolved, or when
    // the rect has no area, which would mean dividing by zero. Example: with min (-100, -50) and
    // size (200, 100), the point (150, 0) gives fractions (1.25, 0.5), clamped to (1, 0.5), and
    // local becomes (100, 0).
    const glm::vec2 screen = ui::context().screen;
    auto p = ui::screen_to_local(obj, screen_point, screen);
    auto el = ui::element_of(obj, screen);
    if (!p || !el || el->rect.size.x <= 0.0f || el->rect.size.y <= 0.0f) return false;
    // Past an edge the fraction is exactly 0 or 1.
    frac = glm::clamp((*p - el->rect.min) / el->rect.size, glm::vec2(0.0f), glm::vec2(1.0f));
    local = el->rect.min + frac * el->rect.size;
    return true;
}

// The hue bar's picture: every hue at full saturation and value, red at both ends.
gfx::Image hue_strip() {
    constexpr int kWidth = 256;
    gfx::Image img(kWidth, 2);
    for (int x = 0; x < kWidth; ++x) {
        // Dividing by kWidth - 1 makes the last column exactly hue 1, so the picture agrees with
        // the fraction follow reads at the right edge.
        const float h = static_cast<float>(x) / static_cast<float>(kWidth - 1);
        for (int y = 0; y < 2; ++y) img.set(x, y, gfx::to_rgba8(opaque_hsv(h, 1.0f, 1.0f)));
    }
    return img;
}

// The sprite owns the texture made here, so the picture need not be kept. Layers ignore raycasts
// by default, which leaves presses on the square to the base image below them.
ui::Image& gradient_layer(eng::Scene& s, const char* name, eng::GameObject& parent, gfx::Image pic) {
    auto& g = ui::node(s, name, &parent, ui::RectLayout::fill());
    auto& img = g.add<ui::Image>();
    img.sprite = ui::Sprite::own(gfx::Texture(pic, gfx::TextureOptions{true, false, gfx::Wrap::Clamp}));
    img.raycast_target = false;
    return img;
}

}  // namespace

void sz_color_ui::on_enable() {
    if (auto* m = eng::get(color_pick_tip)) m->set_active(false);
}

void sz_color_ui::start() {
    is_sz_h = false;
    is_sz_sv = false;
}

// Changes no colour by itself; the flag lets the next update with the pointer still held take
// over.
void sz_color_ui::sz_color_h() {
    if (auto* m = eng::get(color_pick_tip)) m->set_active(true);
    is_sz_h = true;
}

void sz_color_ui::sz_color_sv() {
    if (auto* m = eng::get(color_pick_tip)) m->set_active(true);
    is_sz_sv = true;
}

// Previews get the colour as given, not one rebuilt from the three parts, which is how alpha
// survives. The first drag afterwards paints opaque colours, so alpha is 1 from then on. Loading a
// grey sets hue 0 and turns the square's base red.
void sz_color_ui::sz_hsv(glm::vec4 i_c) {
    const glm::vec3 hsv = rgb_to_hsv(glm::vec3(i_c));
    h_shu_ti = hsv.x;
    s_shu_ti = hsv.y;
    v_shu_ti = hsv.z;
    if (color_sv_tu) color_sv_tu->color = opaque_hsv(h_shu_ti, 1.0f, 1.0f);
    sz_all_tip_tu(i_c);
}

void sz_color_ui::sz_all_tip_tu(glm::vec4 i_c) {
    for (auto* t : color_tip_tu)
        if (t) t->color = i_c;
    for (auto* t : color_tip_txt)
        if (t) t->color = i_c;
    for (auto* t : color_tip_out_txt)
        if (t) t->outline_color = i_c;
}

// White is returned when there is no first preview, so a caller cannot tell that case from a white
// result. The two readers below do the same.
glm::vec4 sz_color_ui::image_color() const {
    return !color_tip_tu.empty() && color_tip_tu[0] ? color_tip_tu[0]->color : glm::vec4(1.0f);
}
glm::vec4 sz_color_ui::text_color() const {
    return !color_tip_txt.empty() && color_tip_txt[0] ? color_tip_txt[0]->color : glm::vec4(1.0f);
}
glm::vec4 sz_color_ui::outline_color() const {
    return !color_tip_out_txt.empty() && color_tip_out_txt[0] ? color_tip_out_txt[0]->outline_color
                                                              : glm::vec4(1.0f);
}

void sz_color_ui::place_marker(eng::GameObject& on, glm::vec2 local) {
    auto* m = eng::get(color_pick_tip);
    if (!m) return;
    // The marker rides on the control being dragged, so its point is that control's own.
    if (m->parent() != &on) m->set_parent(&on, false);
    // Anchored at the control's centre, the marker needs an offset from there, while local is
    // measured in the control's own space. With min (0, -72) and size (600, 72) the centre is
    // (300, -36), so local (150, -36) gives (-150, 0).
    if (auto* r = m->get<ui::RectTransform>()) {
        auto el = ui::element_of(on, ui::context().screen);
        const glm::vec2 centre = el ? el->rect.min + el->rect.size * 0.5f : glm::vec2(0.0f);
        r->anchor_min = r->anchor_max = glm::vec2(0.5f);
        r->anchored_position = local - centre;
    }
}

void sz_color_ui::follow(glm::vec2 p) {
    if (is_sz_h) {
        if (auto* bar = eng::get(color_h_btn)) {
            glm::vec2 f, local;
            if (fraction_in(*bar, p, f, local)) {
                // The marker runs along the bar's middle.
                auto el = ui::element_of(*bar, ui::context().screen);
                if (el) local.y = el->rect.min.y + el->rect.size.y * 0.5f;
                place_marker(*bar, local);
                // Only the hue changes here, and the square's drag changes only the other two
                // parts. None is recomputed from the painted colour, so dragging value down to
                // black and back up keeps hue and saturation.
                h_shu_ti = f.x;
                if (color_sv_tu) color_sv_tu->color = opaque_hsv(h_shu_ti, 1.0f, 1.0f);
                sz_all_tip_tu(opaque_hsv(h_shu_ti, s_shu_ti, v_shu_ti));
            }
        }
    }
    if (is_sz_sv) {
        if (auto* sq = eng::get(color_sv_btn)) {
            glm::vec2 f, local;
            if (fraction_in(*sq, p, f, local)) {
                place_marker(*sq, local);
                s_shu_ti = f.x;
                v_shu_ti = f.y;
                sz_all_tip_tu(opaque_hsv(h_shu_ti, s_shu_ti, v_shu_ti));
            }
        }
    }
}

// The pointer is polled rather than waiting for a release event, so letting go anywhere on the
// screen ends the drag. While it is held with neither flag set, follow does nothing.
void sz_color_ui::update() {
    glm::vec2 at;
    if (!pointer_held(&at)) {
        if (auto* m = eng::get(color_pick_tip)) m->set_active(false);
        is_sz_h = false;
        is_sz_sv = false;
        return;
    }
    follow(at);
}

// The preview lists are left empty for the caller to fill; until then a drag moves the marker and
// the three parts but the readers return white.
sz_color_ui& build_color_picker(eng::Scene& s, const std::string& name, eng::GameObject& parent,
                                const ui::RectLayout& layout, float bar_height) {
    auto& root = ui::node(s, name, &parent, layout);
    auto& picker = root.add<sz_color_ui>();
    auto* self = &picker;

    auto& bar = ui::node(s, "color_h_btn", &root, ui::RectLayout::top_strip(bar_height));
    auto& bar_hit = gradient_layer(s, "hue", bar, hue_strip());
    // The bar node has no image of its own, so this layer has to catch the presses.
    bar_hit.raycast_target = true;
    bar.add<ui::PointerHandler>().on_press = [self](const ui::PointerEvent&) { self->sz_color_h(); };

    auto& square = ui::node(s, "color_sv_btn", &root, ui::RectLayout::fill({0.0f, 0.0f, 0.0f, bar_height + 24.0f}));
    auto& base = square.add<ui::Image>();
    // Matches the component's initial hue of 0; later changes reach it through color_sv_tu.
    base.color = opaque_hsv(0.0f, 1.0f, 1.0f);
    // Over the pure hue: white fading out to the right (saturation), then black
    // fading in downwards (value), so each point is the HSV colour it stands for.
    gradient_layer(s, "saturation", square, gfx::make_gradient(256, 2, {1, 1, 1, 1}, {1, 1, 1, 0}, false));
    // Must lie above the saturation layer, since darkening applies to the already whitened hue.
    // For red at s = 0.5, v = 0.5: whitening gives (1, 0.5, 0.5) and half black gives (0.5, 0.25,
    // 0.25), the same as hsv_to_rgb.
    gradient_layer(s, "value", square, gfx::make_gradient(2, 256, {0, 0, 0, 0}, {0, 0, 0, 1}, true));
    square.add<ui::PointerHandler>().on_press = [self](const ui::PointerEvent&) { self->sz_color_sv(); };

    ui::RectLayout tip;
    tip.set_fixed({0.5f, 0.5f}, {56.0f, 56.0f});
    // Starts under the square, but place_marker moves it to whichever control is dragged. Both
    // rings ignore raycasts, so the marker never blocks a press on the control beneath it.
    auto& marker = ui::node(s, "color_pick_tip", &square, tip);
    auto& ring = marker.add<ui::Image>();
    if (auto* sp = ui::context().sprites) ring.sprite = ui::Sprite::borrow(sp->ring);
    ring.color = ui::style::kWhite;
    ring.raycast_target = false;
    ui::RectLayout inner;
    inner.set_fixed({0.5f, 0.5f}, {44.0f, 44.0f});
    auto& dark = ui::node(s, "ring", &marker, inner).add<ui::Image>();
    if (auto* sp = ui::context().sprites) dark.sprite = ui::Sprite::borrow(sp->ring);
    dark.color = ui::style::kInk;
    dark.raycast_target = false;
    marker.set_active(false);

    picker.color_h_btn = bar.ref();
    picker.color_sv_btn = square.ref();
    picker.color_sv_tu = &base;
    picker.color_pick_tip = marker.ref();
    return picker;
}

}  // namespace plk
