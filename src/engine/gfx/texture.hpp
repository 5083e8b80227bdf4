#pragma once
#include <cstdint>
#include <string>

#include "engine/gfx/image.hpp"

namespace gfx {

enum class Wrap { Clamp, Repeat };

struct TextureOptions {
    bool linear = true;   // bilinear (trilinear with mipmaps) vs nearest
    bool mipmaps = false;
    Wrap wrap = Wrap::Clamp;
    bool rgb = false;     // 24-bit storage without alpha (samples read alpha 1)
};

// RGBA8 GL texture. Uploaded Images keep their top row at v = 0, so a uv of
// (0,0) is the picture's top-left. Render-target textures are the other way up
// (GL's bottom-left origin) and say so through origin_bottom(); the renderers
// flip v for them.
class Texture {
public:
    Texture() = default;
    explicit Texture(const Image& image, TextureOptions options = {});
    // Storage only (contents undefined), e.g. for a render target.
    Texture(int width, int height, TextureOptions options, bool origin_bottom);
    ~Texture();

    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Replaces the contents; reallocates when the size differs.
    void update(const Image& image);
    void set_options(TextureOptions options);

    void bind(int unit) const;
    // After rendering into the texture; no-op without the mipmaps option.
    void generate_mipmaps() const;

    // What the texture shows, e.g. the ball number of a ball picture.
    std::string name;

    bool valid() const { return id_ != 0; }
    // Changes whenever the pixels are replaced, and differs between textures; what a
    // copy of the pixels elsewhere (Renderer3D's picture arrays) is checked against.
    std::uint64_t serial() const { return serial_; }
    unsigned id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool origin_bottom() const { return origin_bottom_; }
    const TextureOptions& options() const { return options_; }

private:
    void apply_parameters() const;
    void release();

    unsigned id_ = 0;
    std::uint64_t serial_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool origin_bottom_ = false;
    TextureOptions options_;
};

}  // namespace gfx
