/*
 * Builds preset materials by overriding some of Material's defaults and returning a copy.
 */
#include "engine/gfx/material.hpp"

namespace gfx {

Material glossy_plastic(const glm::vec4& color, const Texture* label) {
    Material m;
    m.base_color = color;
    // Only the pointer is kept, so the texture must outlive the material.
    m.texture = label;
    m.shininess = 90.0f;
    m.specular = 0.85f;
    m.reflectivity = 0.35f;
    return m;
}

Material clear_glass(const glm::vec4& tint) {
    Material m;
    // This kind makes transparent() true whatever the tint's alpha.
    m.kind = MaterialKind::Glass;
    m.base_color = tint;
    m.shininess = 220.0f;
    m.specular = 1.4f;
    m.reflectivity = 0.9f;
    return m;
}

Material metal(const glm::vec4& color) {
    Material m;
    m.base_color = color;
    m.shininess = 60.0f;
    m.specular = 0.9f;
    m.reflectivity = 0.6f;
    return m;
}

}  // namespace gfx
