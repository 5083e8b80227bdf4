/*
 * Sorts a screen into one of four shapes by its side ratio; a zero or negative side counts as
 * Phone.
 */
#include "engine/ui/screen_shape.hpp"

#include "engine/ui/ui_context.hpp"

namespace ui {

ScreenShape screen_shape(glm::vec2 s) {
    if (s.x <= 0.0f || s.y <= 0.0f) return ScreenShape::Phone;
    if (s.y >= s.x) return s.y >= 1.6f * s.x ? ScreenShape::Phone : ScreenShape::Tablet;
    // 1920 by 1080 has ratio 1.78, below 1.9, so it is Wide.
    return s.x >= 1.9f * s.y ? ScreenShape::PhoneWide : ScreenShape::Wide;
}

ScreenShape screen_shape() { return screen_shape(context().screen); }

}  // namespace ui
