#pragma once
// The four shapes a screen comes in, each with layouts of its own: a phone
// upright (much taller than wide), a tablet upright (a little taller than
// wide), a phone on its side (much wider than tall: little height for panels)
// and a wide screen with room both ways (a tablet on its side, a desktop or
// projector window).
#include <glm/glm.hpp>

namespace ui {

enum class ScreenShape { Phone, Tablet, PhoneWide, Wide };

ScreenShape screen_shape(glm::vec2 screen);
// Of the UI context's screen.
ScreenShape screen_shape();

// Canvas units every screen canvas has at least, upright (turned on a wide
// screen): a tablet's canvas grows wider rather than shorter than a phone's.
inline constexpr glm::vec2 kMinCanvas{1080.0f, 1920.0f};

}  // namespace ui
