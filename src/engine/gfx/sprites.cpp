/*
 * Draws the UI sprites from formulas and uploads them as one set. Most shapes give paint a
 * function of the pixel position that returns alpha: either a distance to the outline, negative
 * inside, passed through coverage, or a soft falloff computed directly. UiSprites::create then
 * fixes the sizes, turns each picture into a texture and stores the matching nine-slice borders
 * beside it.
 */
#include "engine/gfx/sprites.hpp"

#include "engine/gfx/sdf.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace gfx {

using namespace sdf;

Image make_white(int size) { return Image(std::max(size, 1), std::max(size, 1), {255, 255, 255, 255}); }

Image make_rounded_rect(int width, int height, float radius) {
    glm::vec2 half{width * 0.5f, height * 0.5f};
    return paint(width, height, [&](glm::vec2 p) {
        return coverage(rounded_box_distance(p - half, half, radius));
    });
}

// Radius 24 gives 25 on each side, which leaves a 14-pixel stretchable middle in a 64-pixel
// picture.
Borders rounded_rect_borders(float radius) {
    // One extra pixel keeps the anti-aliased edge out of the stretched middle.
    float b = std::ceil(radius) + 1.0f;
    return {b, b, b, b};
}

Image make_circle(int diameter) {
    float r = diameter * 0.5f;
    return paint(diameter, diameter, [&](glm::vec2 p) {
        return coverage(glm::length(p - glm::vec2(r)) - r);
    });
}

Image make_ring(int diameter, float thickness) {
    float outer = diameter * 0.5f;
    float mid = outer - thickness * 0.5f;
    return paint(diameter, diameter, [&](glm::vec2 p) {
        // abs() measures the distance from the band's centre line on both sides. Diameter 128 and
        // thickness 14 give mid 57, so the ring covers radii 50 to 64.
        return coverage(std::abs(glm::length(p - glm::vec2(outer)) - mid) - thickness * 0.5f);
    });
}

Image make_shadow_blob(int width, int height) {
    glm::vec2 half{width * 0.5f, height * 0.5f};
    return paint(width, height, [&](glm::vec2 p) {
        float d = glm::length((p - half) / half);  // 0 centre, 1 at the edge
        // The Gaussian alone is still about 0.018 at d = 1, so the second factor brings it to zero
        // there, starting at d = 0.875.
        return std::exp(-d * d * 4.0f) * std::clamp((1.0f - d) * 8.0f, 0.0f, 1.0f);
    });
}

Image make_soft_shadow(int size, float radius, float blur) {
    glm::vec2 half{size * 0.5f, size * 0.5f};
    // Keeps the division by blur below away from zero.
    blur = std::max(blur, 0.5f);
    return paint(size, size, [&](glm::vec2 p) {
        float d = rounded_box_distance(p - half, half - glm::vec2(blur), radius);
        // Smooth falloff from the inner rectangle's edge to the picture's edge.
        float t = std::clamp(d / blur, 0.0f, 1.0f);
        float s = 1.0f - t;
        return s * s * (3.0f - 2.0f * s);
    });
}

Image make_check_mark(int size, float stroke) {
    float k = static_cast<float>(size);
    glm::vec2 a{0.2f * k, 0.53f * k}, b{0.42f * k, 0.74f * k}, c{0.81f * k, 0.29f * k};
    return paint(size, size, [&](glm::vec2 p) {
        // The nearer of the two strokes wins, which joins them with a round corner at b.
        float d = std::min(segment_distance(p, a, b), segment_distance(p, b, c));
        return coverage(d - stroke * 0.5f);
    });
}

Image make_gradient(int width, int height, const Color& from, const Color& to, bool vertical) {
    Image img(std::max(width, 1), std::max(height, 1));
    const int steps = vertical ? img.height() : img.width();
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            int i = vertical ? y : x;
            // Dividing by steps - 1 makes the last row or column exactly `to`; a single step stays
            // at `from`.
            float t = steps > 1 ? static_cast<float>(i) / static_cast<float>(steps - 1) : 0.0f;
            img.set(x, y, to_rgba8(from + (to - from) * t));
        }
    }
    return img;
}

UiSprites UiSprites::create() {
    const TextureOptions smooth{true, false, Wrap::Clamp};
    const TextureOptions mipped{true, true, Wrap::Clamp};
    UiSprites s;
    s.white = Texture(make_white(), smooth);
    s.rounded_rect = Texture(make_rounded_rect(64, 64, 24.0f), smooth);
    s.rounded_rect_border = rounded_rect_borders(24.0f);
    s.circle = Texture(make_circle(128), mipped);
    s.ring = Texture(make_ring(128, 14.0f), mipped);
    s.shadow_blob = Texture(make_shadow_blob(128, 128), mipped);
    s.soft_shadow = Texture(make_soft_shadow(96, 24.0f, 20.0f), smooth);
    // Covers the 20 pixels of blur and the radius of 24 with 2 to spare, leaving 4 of the 96
    // pixels to stretch.
    s.soft_shadow_border = {46, 46, 46, 46};
    s.check_mark = Texture(make_check_mark(96, 12.0f), mipped);
    s.vertical_gradient = Texture(make_gradient(4, 64, {1, 1, 1, 1}, {1, 1, 1, 0}), smooth);
    // Stored by enum value, the index that icon() looks up.
    for (int i = 0; i < static_cast<int>(Icon::Count); ++i)
        s.icons[static_cast<std::size_t>(i)] = Texture(make_icon(static_cast<Icon>(i), 96), mipped);
    return s;
}

}  // namespace gfx
