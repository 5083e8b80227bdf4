#pragma once
#include "engine/gfx/color.hpp"
#include "engine/gfx/texture.hpp"

namespace gfx {

class Renderer2D;

struct BusyOverlayStyle {
    Color dim{0.0f, 0.0f, 0.0f, 0.45f};      // over the whole screen
    Color track{1.0f, 1.0f, 1.0f, 0.22f};    // the full faint ring
    Color arc{1.0f, 1.0f, 1.0f, 0.95f};      // the moving part
    float ring_size = 72.0f;                 // canvas pixels
    float turns_per_second = 1.1f;
};

// "Please wait" layer: dims the screen and spins a ring whose arc grows and
// shrinks as it turns. Draw it last, inside a Renderer2D pixel pass.
class BusyOverlay {
public:
    BusyOverlay();

    void draw(Renderer2D& r, float canvas_width, float canvas_height, float time_seconds,
              const BusyOverlayStyle& style = {}) const;

private:
    Texture ring_;
};

}  // namespace gfx
