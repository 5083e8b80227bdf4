#include "engine/ui/canvas_scaler.hpp"

#include <algorithm>
#include <cmath>

namespace ui {

float CanvasScaler::scale_factor(glm::vec2 screen) const {
    if (mode == ScaleMode::ConstantPixelSize) return constant_scale;
    if (screen.x <= 0.0f || screen.y <= 0.0f || reference_resolution.x <= 0.0f ||
        reference_resolution.y <= 0.0f)
        return 1.0f;
    float m = std::clamp(match, 0.0f, 1.0f);
    float log_w = std::log2(screen.x / reference_resolution.x);
    float log_h = std::log2(screen.y / reference_resolution.y);
    return std::exp2(log_w + (log_h - log_w) * m);
}

}  // namespace ui
