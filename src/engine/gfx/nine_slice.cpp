/*
 * Cuts the destination and the texture into matching 3x3 grids. Borders are scaled and fitted to
 * the destination, then four edges per axis are worked out in both spaces, and each cell spans two
 * neighbouring edges.
 */
#include "engine/gfx/nine_slice.hpp"

#include <algorithm>

namespace gfx {

namespace {
// Scales a pair of borders down to fit `room` when they overlap.
void fit(float& a, float& b, float room) {
    // Borders of 30 and 10 in a room of 20 give k = 0.5, hence 15 and 5, which leaves the middle
    // cell no width.
    float total = a + b;
    if (total > room && total > 0.0f) {
        float k = std::max(room, 0.0f) / total;
        a *= k;
        b *= k;
    }
}
}  // namespace

std::array<SliceCell, 9> nine_slice_cells(const Rect& dst, const Borders& border_px,
                                          int texture_width, int texture_height,
                                          float border_scale) {
    float l = border_px.left * border_scale, r = border_px.right * border_scale;
    float t = border_px.top * border_scale, b = border_px.bottom * border_scale;
    fit(l, r, dst.w);
    fit(t, b, dst.h);

    const float tw = static_cast<float>(std::max(texture_width, 1));
    const float th = static_cast<float>(std::max(texture_height, 1));
    const float xs[4] = {dst.x, dst.x + l, dst.x + dst.w - r, dst.x + dst.w};
    const float ys[4] = {dst.y, dst.y + t, dst.y + dst.h - b, dst.y + dst.h};
    // These edges use the unscaled borders, so a shrunken corner still shows its whole picture. A
    // border of 16 in a 64 pixel texture ends at 0.25.
    const float us[4] = {0.0f, border_px.left / tw, 1.0f - border_px.right / tw, 1.0f};
    const float vs[4] = {0.0f, border_px.top / th, 1.0f - border_px.bottom / th, 1.0f};

    std::array<SliceCell, 9> cells{};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            SliceCell& c = cells[static_cast<std::size_t>(row * 3 + col)];
            c.dst = {xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            c.uv = {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
        }
    }
    return cells;
}

}  // namespace gfx
