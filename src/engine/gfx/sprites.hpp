#pragma once
#include "engine/gfx/color.hpp"
#include <array>

#include "engine/gfx/icons.hpp"
#include "engine/gfx/image.hpp"
#include "engine/gfx/nine_slice.hpp"
#include "engine/gfx/texture.hpp"

namespace gfx {

// UI sprites drawn in code. All are white with anti-aliased alpha (even the
// transparent texels are white, so filtering adds no dark fringe); tint them
// when drawing.
Image make_white(int size = 4);
// Corner radius in pixels; nine-slice it with rounded_rect_borders(radius).
Image make_rounded_rect(int width, int height, float radius);
Borders rounded_rect_borders(float radius);
Image make_circle(int diameter);
Image make_ring(int diameter, float thickness);
// Gaussian-like soft blob filling the image (ellipse for non-square sizes).
Image make_shadow_blob(int width, int height);
// Soft shadow of a rounded rectangle for nine-slicing under panels; `blur`
// pixels of falloff around a rectangle inset by `blur`.
Image make_soft_shadow(int size, float radius, float blur);
Image make_check_mark(int size, float stroke);
// Linear gradient between two colours, top to bottom (or left to right).
Image make_gradient(int width, int height, const Color& from, const Color& to,
                    bool vertical = true);

// The common set uploaded once, with the borders to nine-slice them.
struct UiSprites {
    Texture white;
    Texture rounded_rect;  // radius 24 in a 64x64 picture
    Borders rounded_rect_border;
    Texture circle;
    Texture ring;
    Texture shadow_blob;
    Texture soft_shadow;   // nine-slice with soft_shadow_border
    Borders soft_shadow_border;
    Texture check_mark;
    Texture vertical_gradient;  // white to transparent white
    std::array<Texture, static_cast<std::size_t>(Icon::Count)> icons;
    const Texture& icon(Icon i) const { return icons[static_cast<std::size_t>(i)]; }

    static UiSprites create();
};

}  // namespace gfx
