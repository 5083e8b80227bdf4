#pragma once
// Something a canvas draws in its object's rect. `color` is the designer's
// colour; `tint` multiplies it and belongs to control transitions, so the
// colour a dump reports stays the one that was set.
#include <glm/glm.hpp>

#include "engine/core/component.hpp"

namespace gfx {
class Renderer2D;
class TextRasterizer;
}  // namespace gfx

namespace ui {

struct Element;

struct DrawContext {
    gfx::Renderer2D& renderer;
    gfx::TextRasterizer* text = nullptr;  // null: texts are not drawn
    float text_pixels_per_unit = 1.0f;    // output pixels per canvas unit
};

class Graphic : public eng::Component {
public:
    glm::vec4 color{1.0f};
    glm::vec4 tint{1.0f};
    bool raycast_target = true;

    void dump(eng::JsonWriter& w) const override;
    virtual void draw(DrawContext& ctx, const Element& e) = 0;
    // Colour with tint and the alpha inherited from canvas groups.
    glm::vec4 final_color(const Element& e) const;
};

}  // namespace ui
