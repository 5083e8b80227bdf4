/*
 * Draws ball labels with the text rasterizer onto opaque white squares and wraps them as mipmapped
 * textures. The list builder goes through the texture function, which in turn uses the picture
 * function with the runtime's rasterizer, so the runtime must be up before textures are asked for.
 */
#include "appearance/plain_ball_pictures.hpp"

#include "core/ball_numbers.hpp"
#include "engine/gfx/image.hpp"
#include "engine/gfx/text_rasterizer.hpp"
#include "engine/gfx/texture.hpp"
#include "engine/runtime/runtime.hpp"

namespace plk {

gfx::Image plain_ball_picture(gfx::TextRasterizer& text, int n) {
    const int size = kPlainPictureSize;
    gfx::Image img(size, size, gfx::Rgba8{255, 255, 255, 255});
    gfx::TextRequest req;
    req.text = ball_label(n);
    req.size_px = req.text.size() > 1 ? 58 : 70;
    req.color = gfx::Color{128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f};
    req.bold = true;
    req.box_width = size;
    req.box_height = size;
    req.wrap = false;
    req.h_align = gfx::HAlign::Center;
    req.v_align = gfx::VAlign::Middle;
    req.outline_px = 3;
    req.outline_color = gfx::Color{0.0f, 0.0f, 0.0f, 1.0f};
    gfx::TextImage label = text.render(req);
    // The label image may differ in size from the picture, so both bounds are checked.
    for (int y = 0; y < size && y < label.image.height(); ++y)
        for (int x = 0; x < size && x < label.image.width(); ++x) img.blend(x, y, label.image.at(x, y));
    return img;
}

std::shared_ptr<gfx::Texture> plain_ball_texture(int n) {
    gfx::TextureOptions opt;
    opt.mipmaps = true;
    return std::make_shared<gfx::Texture>(plain_ball_picture(eng::rt().text(), n), opt);
}

void make_plain_ball_pictures(std::vector<std::shared_ptr<gfx::Texture>>& numbers,
                              std::vector<std::shared_ptr<gfx::Texture>>& letters) {
    // Clearing first makes position equal index: number n lands at n, letter -k at k - 1, so -1 is
    // at 0 and -52 at 51.
    numbers.clear();
    letters.clear();
    for (int n = 0; n < 100; ++n) numbers.push_back(plain_ball_texture(n));
    for (int k = 1; k <= 52; ++k) letters.push_back(plain_ball_texture(-k));
}

}  // namespace plk
