#pragma once

namespace gfx {

// Pixel rectangle in GL's convention: (x, y) is the bottom-left corner.
// A zero width means "the whole current target".
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Viewport&) const = default;
};

// Axis-aligned rectangle in 2D canvas units (y grows downwards in pixel canvases).
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect&) const = default;
};

// Pixel rectangle, top-left origin, for scissoring UI.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

}  // namespace gfx
