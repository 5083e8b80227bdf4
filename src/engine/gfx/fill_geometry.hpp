#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/gfx/viewport.hpp"

namespace gfx {

enum class FillMode { Full, Horizontal, Vertical, Radial360 };

// Partial drawing of a sprite, e.g. progress bars and countdown rings.
// Canvas coordinates have y growing downwards.
struct Fill {
    FillMode mode = FillMode::Full;
    float amount = 1.0f;       // 0..1 of the sprite shown
    bool reverse = false;      // horizontal: from the right; vertical: from the top;
                               // radial: counter-clockwise
    float start_angle = 0.0f;  // radial: radians clockwise from 12 o'clock
};

struct FillVertex {
    glm::vec2 pos;
    glm::vec2 uv;
};

struct FillShape {
    std::vector<FillVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles into vertices
};

// The visible part of `dst` (textured with `uv`) for the fill, as triangles.
// Radial angles are measured in the rectangle's normalised square, so a
// half-filled wide sprite still splits through its centre.
FillShape build_fill(const Rect& dst, const Rect& uv, const Fill& fill);

}  // namespace gfx
