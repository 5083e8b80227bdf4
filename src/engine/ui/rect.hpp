#pragma once
// Axis-aligned rectangle in UI units, y up (min is the bottom-left corner).
#include <glm/glm.hpp>

namespace ui {

struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    // Point at fractions (0,0) bottom-left .. (1,1) top-right.
    glm::vec2 point_at(glm::vec2 t) const { return min + size * t; }
    // Edges included, so abutting rects both claim the seam.
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace ui
