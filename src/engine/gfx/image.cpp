/*
 * Stores pixels as one tightly packed block of four bytes each and edits them on the CPU.
 * Single-pixel access goes through at and set, whose bounds checks let blend and
 * bleed_transparent_edges work up to the border without special cases.
 */
#include "engine/gfx/image.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace gfx {

Image::Image(int width, int height, Rgba8 fill_colour) {
    // Checked before the casts below, which would turn a negative size into a huge one.
    if (width < 0 || height < 0) throw std::invalid_argument("Image: negative size");
    width_ = width;
    height_ = height;
    pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    fill(fill_colour);
}

Rgba8 Image::at(int x, int y) const {
    // Outside the picture reads as transparent black, which bleed_transparent_edges skips like any
    // other transparent neighbour.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::set(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::fill(Rgba8 c) {
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = c.r;
        pixels_[i + 1] = c.g;
        pixels_[i + 2] = c.b;
        pixels_[i + 3] = c.a;
    }
}

void Image::blend(int x, int y, Rgba8 src) {
    if (src.a == 0 || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Rgba8 dst = at(x, y);
    // An opaque source or a transparent destination needs no mixing. Past this point the source
    // alpha is above zero, so oa can be divided by.
    if (src.a == 255 || dst.a == 0) {
        set(x, y, src);
        return;
    }
    float sa = src.a / 255.0f;
    float da = dst.a / 255.0f;
    float oa = sa + da * (1.0f - sa);
    auto mix = [&](std::uint8_t s, std::uint8_t d) {
        // Colours are weighted by alpha and divided by the result's alpha to stay straight. Red
        // 200 at alpha 128 over opaque red 100 gives about 150.
        float v = (s * sa + d * da * (1.0f - sa)) / oa;
        return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    };
    set(x, y, {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b),
               static_cast<std::uint8_t>(std::clamp(std::lround(oa * 255.0f), 0L, 255L))});
}

void Image::bleed_transparent_edges() {
    // Reading from a copy keeps the spread to one pixel; in place, newly coloured pixels would
    // depend on the scan order.
    Image src = *this;
    static constexpr int kOffsets[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1},
                                           {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (src.at(x, y).a != 0) continue;
            for (const auto& o : kOffsets) {
                Rgba8 n = src.at(x + o[0], y + o[1]);
                if (n.a != 0) {
                    set(x, y, {n.r, n.g, n.b, 0});
                    break;
                }
            }
        }
    }
}

void Image::flip_vertical() {
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Stops at half the height, so an odd middle row stays put and no pair is swapped back.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* a = &pixels_[y * row];
        std::uint8_t* b = &pixels_[(height_ - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

Rgba8 to_rgba8(const glm::vec4& c) {
    auto q = [](float v) {
        // Rounds to nearest and clamps, so 0.5 becomes 128 and 1.2 becomes 255.
        return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255.0f), 0L, 255L));
    };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

glm::vec4 to_vec4(Rgba8 c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

}  // namespace gfx
