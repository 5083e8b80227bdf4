#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

namespace gfx {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

// CPU-side RGBA8 picture, rows stored top row first.
class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba8 fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }

    Rgba8 at(int x, int y) const;
    void set(int x, int y, Rgba8 c);
    void fill(Rgba8 c);

    // Straight-alpha "over" of `c` onto the pixel; out-of-range is ignored.
    void blend(int x, int y, Rgba8 c);

    // Replaces the colour of fully transparent pixels by a neighbour's so that
    // linear filtering at ink edges doesn't pull in dark fringes.
    void bleed_transparent_edges();

    void flip_vertical();

    std::uint8_t* data() { return pixels_.data(); }
    const std::uint8_t* data() const { return pixels_.data(); }
    std::size_t byte_size() const { return pixels_.size(); }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

Rgba8 to_rgba8(const glm::vec4& c);
glm::vec4 to_vec4(Rgba8 c);

}  // namespace gfx
