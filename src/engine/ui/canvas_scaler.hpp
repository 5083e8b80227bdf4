#pragma once
// Scale factor of an overlay canvas. With ScaleWithScreenSize the canvas keeps
// the reference resolution's layout: the factor blends the width and height
// ratios in log space, so match 0 follows the width, 1 the height, and 0.5 gives
// their geometric mean. Other code may change `match` while running.
#include <glm/glm.hpp>

#include "engine/core/component.hpp"

namespace ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public eng::Component {
public:
    ScaleMode mode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 reference_resolution{800.0f, 600.0f};
    float match = 0.0f;          // 0 width .. 1 height
    float constant_scale = 1.0f;  // ConstantPixelSize
    // On a landscape screen the reference turns too, so a portrait layout of
    // 1080x2340 becomes 2340x1080 instead of growing huge.
    bool follow_orientation = false;
    // Canvas units the canvas keeps at least (turned with the reference): the
    // factor shrinks where following `match` alone would give less.
    glm::vec2 min_size{0.0f};

    std::string_view kind() const override { return "CanvasScaler"; }
    float scale_factor(glm::vec2 screen) const;
};

}  // namespace ui
