/*
 * Computes canvas scale from screen size, turning the reference and the minimum together when
 * orientation differs.
 */
#include "engine/ui/canvas_scaler.hpp"

#include <algorithm>
#include <cmath>

namespace ui {

float CanvasScaler::scale_factor(glm::vec2 screen) const {
    if (mode == ScaleMode::ConstantPixelSize) return constant_scale;
    if (screen.x <= 0.0f || screen.y <= 0.0f || reference_resolution.x <= 0.0f ||
        reference_resolution.y <= 0.0f)
        return 1.0f;
    glm::vec2 ref = reference_resolution;
    if (follow_orientation && (screen.x > screen.y) != (ref.x > ref.y)) ref = {ref.y, ref.x};
    float m = std::clamp(match, 0.0f, 1.0f);
    float log_w = std::log2(screen.x / ref.x);
    float log_h = std::log2(screen.y / ref.y);
    // Width ratio 2 and height ratio 1 with match 0.5 give about 1.41.
    float k = std::exp2(log_w + (log_h - log_w) * m);
    glm::vec2 least = min_size;
    if (follow_orientation && (screen.x > screen.y) != (reference_resolution.x > reference_resolution.y))
        least = {least.y, least.x};
    // Caps the factor so the minimum fits: 1080 pixels for 1200 units allow at most 0.9.
    if (least.x > 0.0f) k = std::min(k, screen.x / least.x);
    if (least.y > 0.0f) k = std::min(k, screen.y / least.y);
    return k;
}

}  // namespace ui
