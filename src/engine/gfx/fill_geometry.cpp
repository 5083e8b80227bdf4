/*
 * Turns a rectangle, its texture rectangle and a fill setting into indexed triangles for the
 * visible part. build_fill clamps the amount, settles the full and empty cases, then passes a
 * cut-down rectangle to add_rect or a sweep to add_radial. Both append to one FillShape and take
 * texture coordinates from uv_at, measured against the whole destination, so a partial fill crops
 * the picture instead of squeezing it.
 */
#include "engine/gfx/fill_geometry.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace gfx {

namespace {

glm::vec2 uv_at(const Rect& dst, const Rect& uv, glm::vec2 p) {
    // A zero width or height maps to t = 0 on that axis, which avoids a division by zero.
    glm::vec2 t{dst.w != 0.0f ? (p.x - dst.x) / dst.w : 0.0f,
                dst.h != 0.0f ? (p.y - dst.y) / dst.h : 0.0f};
    return {uv.x + t.x * uv.w, uv.y + t.y * uv.h};
}

void add_rect(FillShape& s, const Rect& dst, const Rect& uv, const Rect& part) {
    auto base = static_cast<std::uint32_t>(s.vertices.size());
    for (glm::vec2 p : {glm::vec2{part.x, part.y}, glm::vec2{part.x + part.w, part.y},
                        glm::vec2{part.x, part.y + part.h},
                        glm::vec2{part.x + part.w, part.y + part.h}})
        s.vertices.push_back({p, uv_at(dst, uv, p)});
    s.indices.insert(s.indices.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
}

// Point on the border of `dst` in the direction `angle` (clockwise from up)
// measured in the normalised square.
glm::vec2 border_point(const Rect& dst, float angle) {
    glm::vec2 d{std::sin(angle), -std::cos(angle)};
    // Dividing by the larger component pushes the point from the unit circle out to the square: at
    // 45 degrees (0.71, -0.71) becomes (1, -1), the top-right corner.
    d /= std::max(std::abs(d.x), std::abs(d.y));
    return {dst.x + dst.w * 0.5f * (1.0f + d.x), dst.y + dst.h * 0.5f * (1.0f + d.y)};
}

void add_radial(FillShape& s, const Rect& dst, const Rect& uv, float start, float amount,
                bool ccw) {
    const float quarter = glm::half_pi<float>();
    const float corner0 = quarter * 0.5f;  // top-right corner sits at 45 degrees
    const float sweep = amount * glm::two_pi<float>();
    const float end = ccw ? start - sweep : start + sweep;

    std::vector<float> angles{start};
    if (!ccw) {
        // Starts at the first corner strictly past start, so a start on a corner adds no
        // duplicate: 0 degrees gives 45, and 45 gives 135. Without these corner points the fan
        // would cut straight across the corners.
        for (float a = corner0 + quarter * std::floor((start - corner0) / quarter + 1.0f);
             a < end; a += quarter)
            angles.push_back(a);
    } else {
        for (float a = corner0 + quarter * std::ceil((start - corner0) / quarter - 1.0f);
             a > end; a -= quarter)
            angles.push_back(a);
    }
    angles.push_back(end);

    glm::vec2 centre{dst.x + dst.w * 0.5f, dst.y + dst.h * 0.5f};
    auto c = static_cast<std::uint32_t>(s.vertices.size());
    s.vertices.push_back({centre, uv_at(dst, uv, centre)});
    for (float a : angles) {
        glm::vec2 p = border_point(dst, a);
        s.vertices.push_back({p, uv_at(dst, uv, p)});
    }
    // Half a turn clockwise from 0 has the angles 0, 45, 135 and 180 degrees, hence three
    // triangles round the centre.
    for (std::uint32_t i = 1; i + 1 < static_cast<std::uint32_t>(angles.size()) + 1; ++i)
        s.indices.insert(s.indices.end(), {c, c + i, c + i + 1});
}

}  // namespace

FillShape build_fill(const Rect& dst, const Rect& uv, const Fill& fill) {
    FillShape s;
    const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (fill.mode == FillMode::Full || amount >= 1.0f) {
        add_rect(s, dst, uv, dst);
        return s;
    }
    if (amount <= 0.0f) return s;
    switch (fill.mode) {
        case FillMode::Horizontal: {
            float w = dst.w * amount;
            add_rect(s, dst, uv, {fill.reverse ? dst.x + dst.w - w : dst.x, dst.y, w, dst.h});
            break;
        }
        case FillMode::Vertical: {
            float h = dst.h * amount;
            add_rect(s, dst, uv, {dst.x, fill.reverse ? dst.y : dst.y + dst.h - h, dst.w, h});
            break;
        }
        case FillMode::Radial360:
            add_radial(s, dst, uv, fill.start_angle, amount, fill.reverse);
            break;
        case FillMode::Full:
            break;
    }
    return s;
}

}  // namespace gfx
