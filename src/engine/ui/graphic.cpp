/*
 * Multiplies a graphic's colour by its tint, then lets the element's alpha fade the alpha channel
 * alone.
 */
#include "engine/ui/graphic.hpp"

#include "engine/core/json_writer.hpp"
#include "engine/ui/layout.hpp"

namespace ui {

void Graphic::dump(eng::JsonWriter& w) const { w.key("color").color(color); }

glm::vec4 Graphic::final_color(const Element& e) const {
    glm::vec4 c = color * tint;
    c.a *= e.alpha;
    return c;
}

}  // namespace ui
