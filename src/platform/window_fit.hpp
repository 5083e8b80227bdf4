#pragma once
// Where a window of the asked size opens on a desktop: wholly inside the
// screen's usable area (without panels and docks), shrunk with its shape kept
// when it does not fit, and centred there.
#include <glm/glm.hpp>

namespace plat {

struct ScreenArea {
    glm::ivec2 origin{0};
    glm::ivec2 size{0};
};

struct WindowPlace {
    glm::ivec2 position{0};
    glm::ivec2 size{0};
};

// `frame` is what the system adds around the window (title bar and borders:
// left+right, top+bottom). An area of no size leaves the asked size as it is.
WindowPlace fit_window(glm::ivec2 asked, const ScreenArea& usable, glm::ivec2 frame = glm::ivec2(0));

}  // namespace plat
