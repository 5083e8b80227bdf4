/*
 * Composes UI objects from small builders: node() makes an object with a layout, label() and
 * card() put a Text or images on nodes, and button() stacks a card, a Button and a label. Objects
 * draw in hierarchy order, so the order in which children are created here is also what decides
 * what covers what.
 */
#include "engine/ui/builders.hpp"

#include <algorithm>

#include "engine/core/scene.hpp"
#include "engine/gfx/sprites.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/screen_shape.hpp"
#include "engine/ui/ui_context.hpp"

namespace ui {

namespace {
// The shared sprites live with the renderer; without a runtime (layout-only
// tests) cards are flat rectangles.
gfx::UiSprites* sprites() { return context().sprites; }
// The rounded-rect sprite has a 24-texel corner.
constexpr float kSpriteRadius = 24.0f;
}  // namespace

// Equal y anchors make size_delta.y the height itself, so 120 gives a radius of 60. Split anchors
// make the height depend on the parent, which a layout alone does not tell.
float pill_radius(const RectLayout& l) {
    if (l.anchor_min.y == l.anchor_max.y && l.size_delta.y > 0.0f) return l.size_delta.y * 0.5f;
    return style::px(style::kMinTouch) * 0.5f;
}

eng::GameObject& screen_canvas(eng::Scene& s, const std::string& name) {
    auto& g = s.create(name);
    g.add<RectTransform>();
    g.add<Canvas>();
    auto& scaler = g.add<CanvasScaler>();
    scaler.reference_resolution = {1080.0f, 2340.0f};
    // Follows the width alone: a 540x1170 screen gives a factor of 0.5, unless min_size asks for a
    // smaller one.
    scaler.match = 0.0f;
    scaler.follow_orientation = true;
    scaler.min_size = kMinCanvas;
    return g;
}

// Leaves the camera unset; the caller gives the Canvas one, since a world-space canvas draws and
// takes pointers through it.
eng::GameObject& world_canvas(eng::GameObject& root, int layer) {
    root.layer = layer;
    auto& r = root.add<RectTransform>();
    r.size_delta = {1080.0f, 2340.0f};
    auto& c = root.add<Canvas>();
    c.render_mode = RenderMode::WorldSpace;
    c.world_pixels_per_unit = 1.0f;
    return root;
}

eng::GameObject& node(eng::Scene& s, const std::string& name, eng::GameObject* parent, const RectLayout& layout) {
    auto& g = s.create(name, parent);
    auto& r = g.add<RectTransform>();
    // Copies just the layout part; the rest of the RectTransform stays as add() made it.
    static_cast<RectLayout&>(r) = layout;
    return g;
}

Image& card(eng::GameObject& obj, glm::vec4 color, bool shadow, float radius) {
    gfx::UiSprites* sp = sprites();
    if (shadow && sp) {
        // Created before the face so that it draws beneath it. The negative insets let it reach
        // past the card's edges.
        auto& sh = node(obj.scene(), "shadow", &obj, RectLayout::fill({-18.0f, -26.0f, -18.0f, -10.0f}));
        auto& img = sh.add<Image>();
        img.sprite = Sprite::borrow(sp->soft_shadow, sp->soft_shadow_border);
        img.type = ImageType::Sliced;
        img.color = style::kShadow;
        // The shadow is larger than the card, so it must not catch pointers outside it.
        img.raycast_target = false;
        img.border_scale = 1.5f;
    }
    auto& face = node(obj.scene(), "bg", &obj, RectLayout::fill());
    auto& img = face.add<Image>();
    if (sp) {
        img.sprite = Sprite::borrow(sp->rounded_rect, sp->rounded_rect_border);
        img.type = ImageType::Sliced;
    }
    img.color = color;
    // Scales the sprite's 24-texel corner to the wanted radius: 36 gives 1.5, 12 gives 0.5.
    img.border_scale = radius / kSpriteRadius;
    return img;
}

Text& label(eng::Scene& s, const std::string& name, eng::GameObject* parent, const RectLayout& layout,
            const std::string& text, float size, glm::vec4 color, TextAnchor align) {
    auto& g = node(s, name, parent, layout);
    auto& t = g.add<Text>();
    t.text = text;
    t.font_size = size;
    t.color = color;
    t.alignment = align;
    // Lets a press on the text reach the graphic behind it, such as a button's face.
    t.raycast_target = false;
    return t;
}

Text& fitted_label(eng::Scene& s, const std::string& name, eng::GameObject* parent, const RectLayout& layout,
                   const std::string& text, float size, glm::vec4 color, TextAnchor align) {
    auto& t = label(s, name, parent, layout, text, size, color, align);
    t.rich_text = false;
    t.best_fit = true;
    t.min_font_size = style::px(style::kLeastReadable);
    return t;
}

// Empty braces take the defaults of ButtonLook. The looks below replace fill and text colour only,
// so they keep the body text size and the negative radius that selects a pill.
ButtonLook primary_look() { return {}; }
ButtonLook secondary_look() { return {style::kSecondary, style::kWhite}; }
ButtonLook neutral_look() { return {style::kNeutral, style::kInk}; }
ButtonLook destructive_look() { return {style::kDestructive, style::kWhite}; }

Button& button(eng::Scene& s, const std::string& name, eng::GameObject* parent, const RectLayout& layout,
               const std::string& text, const ButtonLook& look, std::function<void()> on_click) {
    auto& g = node(s, name, parent, layout);
    auto& bg = card(g, look.fill, true, look.radius < 0.0f ? pill_radius(layout) : look.radius);
    auto& b = g.add<Button>();
    b.set_target_graphic(bg);
    // Calling an empty std::function throws, so none is registered.
    if (on_click) b.on_click.add_listener(std::move(on_click));
    auto& t = label(s, "label", &g, RectLayout::fill({12.0f, 4.0f, 12.0f, 4.0f}), text, look.text_size, look.text);
    t.bold = true;
    // One line, shrunk to fit no smaller than can be read: a word is never
    // broken across a button.
    t.wrap = false;
    t.best_fit = true;
    // Keeps the lower bound from exceeding the starting size when a look asks for very small text.
    t.min_font_size = std::min(look.text_size, style::px(style::kLeastReadable));
    return b;
}

}  // namespace ui
