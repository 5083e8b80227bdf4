/*
 * Computes round, soft-edged pictures pixel by pixel, with one flat colour and an alpha that falls
 * from the centre. Both go through the asset cache under their own key.
 */
#include "machine/parts/machine_textures.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gfx/asset_cache.hpp"
#include "engine/gfx/image.hpp"
#include "engine/gfx/texture.hpp"

namespace plk {

namespace {
std::shared_ptr<gfx::Texture> radial(int size, float r_, float g_, float b_, float peak, float power) {
    gfx::Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Pixel centres mapped to -1..1: at size 128, x = 0 gives -0.992 and x = 127 gives
            // 0.992.
            float dx = (x + 0.5f) / size * 2.0f - 1.0f, dy = (y + 0.5f) / size * 2.0f - 1.0f;
            float d = std::sqrt(dx * dx + dy * dy);
            // Corners lie past distance 1, and without the clamp pow would get a negative base
            // with a fractional exponent, which is NaN.
            float a = std::pow(std::clamp(1.0f - d, 0.0f, 1.0f), power) * peak;
            img.set(x, y, {static_cast<std::uint8_t>(r_ * 255), static_cast<std::uint8_t>(g_ * 255),
                           static_cast<std::uint8_t>(b_ * 255), static_cast<std::uint8_t>(a * 255)});
        }
    gfx::TextureOptions o;
    o.mipmaps = true;
    return std::make_shared<gfx::Texture>(img, o);
}
}  // namespace

std::shared_ptr<gfx::Texture> glow_texture() {
    return gfx::cached_asset<gfx::Texture>("texture:glow", [] { return radial(128, 1.0f, 1.0f, 1.0f, 1.0f, 1.6f); });
}

std::shared_ptr<gfx::Texture> shadow_texture() {
    return gfx::cached_asset<gfx::Texture>("texture:shadow", [] { return radial(128, 0.1f, 0.12f, 0.25f, 0.55f, 1.3f); });
}

}  // namespace plk
