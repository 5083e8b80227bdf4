#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace gfx {

class Texture;

enum class MaterialKind {
    Lit,    // Blinn-Phong with key, fill and hemisphere light
    Unlit,  // base colour (x texture) + emissive, no shading
    Glass,  // fresnel-rim transparency with a sharp highlight, both faces
};

// Colours are sRGB as picked by a designer; the shaders light in linear space.
struct Material {
    MaterialKind kind = MaterialKind::Lit;
    glm::vec4 base_color{1.0f};
    const Texture* texture = nullptr;  // multiplied with base_color; not owned
    float shininess = 32.0f;           // Blinn-Phong exponent
    float specular = 0.35f;            // highlight strength
    float reflectivity = 0.0f;         // fresnel sky reflection; glossy plastic ~0.3-0.5
    glm::vec3 emissive{0.0f};          // added after lighting
    float alpha = 1.0f;                // below 1 draws in the transparent queue
    bool double_sided = false;

    bool transparent() const {
        return kind == MaterialKind::Glass || alpha * base_color.a < 0.999f;
    }
};

// Presets the machine uses; tweak fields after calling.
Material glossy_plastic(const glm::vec4& color, const Texture* label = nullptr);
Material clear_glass(const glm::vec4& tint = {0.85f, 0.93f, 1.0f, 0.10f});
Material metal(const glm::vec4& color);

}  // namespace gfx
