/*
 * Turns an image's rect, sprite and fill settings into shapes submitted to the 2D renderer.
 * Drawing resolves the tinted colour first and stops if it is fully transparent, then shrinks the
 * rect to the sprite's aspect if asked and flips it to y-down. A sliced image submits one shape
 * per cell; everything else, including a sliced image without a sprite, goes out as a single
 * shape.
 */
#include "engine/ui/image.hpp"

#include <algorithm>

#include "engine/core/json_writer.hpp"
#include "engine/gfx/renderer2d.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/ui_geometry.hpp"

namespace ui {

namespace {
gfx::Fill fill_of(const Image& img) {
    gfx::Fill f;
    // The fill settings count only for Filled images; the other types keep the default Fill.
    if (img.type != ImageType::Filled) return f;
    switch (img.fill_method) {
        case FillMethod::Horizontal: f.mode = gfx::FillMode::Horizontal; break;
        case FillMethod::Vertical: f.mode = gfx::FillMode::Vertical; break;
        case FillMethod::Radial360: f.mode = gfx::FillMode::Radial360; break;
    }
    f.amount = img.fill_amount;
    f.reverse = img.fill_reverse;
    f.start_angle = img.fill_start_angle;
    return f;
}
}  // namespace

void Image::dump(eng::JsonWriter& w) const {
    Graphic::dump(w);
    if (type == ImageType::Filled) w.key("fill_amount").value(fill_amount);
}

Rect Image::drawn_rect(const Rect& rect) const {
    if (!preserve_aspect || type == ImageType::Sliced || !sprite || rect.size.x <= 0.0f ||
        rect.size.y <= 0.0f)
        return rect;
    float aspect = static_cast<float>(sprite.texture->width()) /
                   static_cast<float>(std::max(sprite.texture->height(), 1));
    glm::vec2 size = rect.size;
    // Only the side that is too long shrinks: a 2:1 texture in a 300 by 100 rect becomes 200 by
    // 100, and with a centred pivot its min becomes (-100, -50).
    if (size.x / size.y > aspect)
        size.x = size.y * aspect;
    else
        size.y = size.x / aspect;
    // Keep the pivot (the origin of element space) where it is.
    glm::vec2 pivot = -rect.min / rect.size;
    return {-pivot * size, size};
}

void Image::draw(DrawContext& ctx, const Element& e) {
    const glm::vec4 c = final_color(e);
    if (c.a <= 0.0f) return;
    const gfx::Texture* tex = sprite ? sprite.texture.get() : nullptr;
    const gfx::Rect dst = to_ydown(drawn_rect(e.rect));
    if (type == ImageType::Sliced && tex) {
        for (const gfx::SliceCell& cell :
             gfx::nine_slice_cells(dst, sprite.border, tex->width(), tex->height(), border_scale)) {
            // Cells without area, such as those of a zero-width border, have nothing to draw.
            if (cell.dst.w <= 0.0f || cell.dst.h <= 0.0f) continue;
            submit_shape(ctx.renderer, tex, gfx::build_fill(cell.dst, cell.uv, {}), e.to_canvas, c);
        }
        return;
    }
    submit_shape(ctx.renderer, tex, gfx::build_fill(dst, {0, 0, 1, 1}, fill_of(*this)), e.to_canvas, c);
}

}  // namespace ui
