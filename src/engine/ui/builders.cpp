#include "engine/ui/builders.hpp"

#include "engine/core/scene.hpp"
#include "engine/gfx/sprites.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_context.hpp"

namespace ui {

namespace {
gfx::UiSprites& sprites() { return *context().sprites; }
}  // namespace

eng::GameObject& screen_canvas(eng::Scene& s, const std::string& name) {
    auto& g = s.create(name);
    g.add<ui::RectTransform>();
    g.add<ui::Canvas>();
    auto& scaler = g.add<ui::CanvasScaler>();
    scaler.reference_resolution = {1080.0f, 2340.0f};
    scaler.match = 0.0f;
    scaler.follow_orientation = true;
    return g;
}

eng::GameObject& world_canvas(eng::GameObject& root, int layer) {
    root.layer = layer;
    auto& r = root.add<ui::RectTransform>();
    r.size_delta = {1080.0f, 2340.0f};
    auto& c = root.add<ui::Canvas>();
    c.render_mode = ui::RenderMode::WorldSpace;
    c.world_pixels_per_unit = 1.0f;
    return root;
}

eng::GameObject& node(eng::Scene& s, const std::string& name, eng::GameObject* parent, const ui::RectLayout& layout) {
    auto& g = s.create(name, parent);
    auto& r = g.add<ui::RectTransform>();
    static_cast<ui::RectLayout&>(r) = layout;
    return g;
}

ui::Image& card(eng::GameObject& obj, glm::vec4 color, bool shadow) {
    // Children draw over their parent, so the shadow and the face are both children,
    // shadow first; whatever the caller adds later lies on top of them.
    auto& sp = sprites();
    ui::RectLayout l;
    if (shadow) {
        auto& sh = node(obj.scene(), "shadow", &obj, l.stretch_fill({-18.0f, -26.0f, -18.0f, -10.0f}));
        auto& img = sh.add<ui::Image>();
        img.sprite = ui::Sprite::borrow(sp.soft_shadow, sp.soft_shadow_border);
        img.type = ui::ImageType::Sliced;
        img.color = {0.1f, 0.14f, 0.35f, 0.22f};
        img.raycast_target = false;
        img.border_scale = 1.5f;
    }
    auto& face = node(obj.scene(), "bg", &obj, l.stretch_fill());
    auto& img = face.add<ui::Image>();
    img.sprite = ui::Sprite::borrow(sp.rounded_rect, sp.rounded_rect_border);
    img.type = ui::ImageType::Sliced;
    img.color = color;
    img.border_scale = 1.6f;
    return img;
}

ui::Text& label(eng::Scene& s, const std::string& name, eng::GameObject* parent, const ui::RectLayout& layout,
                const std::string& text, float size, glm::vec4 color, ui::TextAnchor align) {
    auto& g = node(s, name, parent, layout);
    auto& t = g.add<ui::Text>();
    t.text = text;
    t.font_size = size;
    t.color = color;
    t.alignment = align;
    t.raycast_target = false;
    return t;
}

ui::Button& button(eng::Scene& s, const std::string& name, eng::GameObject* parent, const ui::RectLayout& layout,
                   const std::string& text, glm::vec4 color, glm::vec4 text_color, std::function<void()> on_click,
                   float text_size) {
    auto& g = node(s, name, parent, layout);
    auto& bg = card(g, color, true);
    bg.border_scale = 2.2f;
    auto& b = g.add<ui::Button>();
    b.set_target_graphic(bg);
    if (on_click) b.on_click.add_listener(std::move(on_click));
    ui::RectLayout fill;
    fill.stretch_fill({12.0f, 4.0f, 12.0f, 4.0f});
    auto& t = label(s, "label", &g, fill, text, text_size, text_color);
    t.bold = true;
    t.best_fit = true;
    return b;
}

}  // namespace ui
