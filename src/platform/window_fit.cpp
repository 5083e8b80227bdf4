/*
 * Fits a window and its frame into a screen area, using one scale for both axes so the shape
 * holds.
 */
#include "platform/window_fit.hpp"

#include <algorithm>
#include <cmath>

namespace plat {

WindowPlace fit_window(glm::ivec2 asked, const ScreenArea& usable, glm::ivec2 frame) {
    WindowPlace out{usable.origin, glm::max(asked, glm::ivec2(1))};
    const glm::ivec2 room = usable.size - frame;
    if (room.x <= 0 || room.y <= 0) return out;
    // The cap of 1.0 prevents enlarging. Asking 1000x2000 with room 1920x1000 gives k = 0.5, so
    // 500x1000.
    const double k = std::min({1.0, static_cast<double>(room.x) / out.size.x, static_cast<double>(room.y) / out.size.y});
    if (k < 1.0)
        out.size = glm::max(glm::ivec2(static_cast<int>(std::floor(out.size.x * k)),
                                       static_cast<int>(std::floor(out.size.y * k))),
                            glm::ivec2(1));
    const glm::ivec2 outer = out.size + frame;
    out.position = usable.origin + glm::max((usable.size - outer) / 2, glm::ivec2(0)) + frame / 2;
    return out;
}

}  // namespace plat
