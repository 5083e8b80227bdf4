#pragma once
#include <array>

#include "engine/gfx/viewport.hpp"

namespace gfx {

// Widths of the fixed border of a nine-slice sprite, in texture pixels.
struct Borders {
    float left = 0, top = 0, right = 0, bottom = 0;
};

struct SliceCell {
    Rect dst;
    Rect uv;
};

// The nine cells (row by row, top-left first) that stretch a sprite over
// `dst` while its corners keep their size (times border_scale). When `dst`
// is smaller than the two borders together, the borders shrink in proportion.
// Cells of zero size come back with zero size.
std::array<SliceCell, 9> nine_slice_cells(const Rect& dst, const Borders& border_px,
                                          int texture_width, int texture_height,
                                          float border_scale = 1.0f);

}  // namespace gfx
