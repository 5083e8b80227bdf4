/*
 * Owns one OpenGL texture and keeps its size, sampling options and serial alongside it. Contents
 * come from update, or storage alone is allocated for rendering; both paths end in
 * apply_parameters, which acts on whichever texture is bound. The calls need a current GL context
 * and change its bindings. A move hands over the id and leaves 0 behind, which release skips.
 */
#include "engine/gfx/texture.hpp"

#include <stdexcept>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/gfx/gl.hpp"

namespace gfx {

namespace {
// Counting starts at 1, which leaves 0 for textures that have received no storage yet.
std::uint64_t next_serial() {
    static std::uint64_t last = 0;  // GL is used from one thread only
    return ++last;
}
}  // namespace

Texture::Texture(const Image& image, TextureOptions options) : options_(options) {
    glGenTextures(1, &id_);
    // The stored size is still 0 by 0, so update takes the path that allocates storage.
    update(image);
}

Texture::Texture(int width, int height, TextureOptions options, bool origin_bottom)
    : serial_(next_serial()), width_(width), height_(height), origin_bottom_(origin_bottom), options_(options) {
    // Checked before glGenTextures, so a throw leaves no texture object behind.
    if (width <= 0 || height <= 0) throw std::invalid_argument("Texture: empty size");
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    apply_parameters();
}

Texture::~Texture() { release(); }

Texture::Texture(Texture&& o) noexcept
    : name(std::move(o.name)),
      id_(std::exchange(o.id_, 0u)),
      serial_(std::exchange(o.serial_, 0u)),
      width_(o.width_),
      height_(o.height_),
      origin_bottom_(o.origin_bottom_),
      options_(o.options_) {}

Texture& Texture::operator=(Texture&& o) noexcept {
    // Without this test, a self-move would delete the very texture it is meant to keep.
    if (this != &o) {
        release();
        name = std::move(o.name);
        id_ = std::exchange(o.id_, 0u);
        serial_ = std::exchange(o.serial_, 0u);
        width_ = o.width_;
        height_ = o.height_;
        origin_bottom_ = o.origin_bottom_;
        options_ = o.options_;
    }
    return *this;
}

void Texture::release() {
    if (id_) glDeleteTextures(1, &id_);
    id_ = 0;
}

void Texture::update(const Image& image) {
    if (image.empty()) throw std::invalid_argument("Texture: empty image");
    // A default-constructed texture gets its id on the first update.
    if (!id_) glGenTextures(1, &id_);
    serial_ = next_serial();
    glBindTexture(GL_TEXTURE_2D, id_);
    // Rows are tightly packed. An RGB row 5 pixels wide has 15 bytes, and GL's default alignment
    // of 4 would make it skip a byte after it.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GLES wants the upload format to match RGB8 storage, so drop alpha here.
    std::vector<std::uint8_t> rgb;
    const void* pixels = image.data();
    GLenum format = GL_RGBA;
    if (options_.rgb) {
        rgb.resize(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()) * 3);
        const std::uint8_t* src = image.data();
        for (std::size_t i = 0, n = rgb.size() / 3; i < n; ++i) {
            rgb[i * 3] = src[i * 4];
            rgb[i * 3 + 1] = src[i * 4 + 1];
            rgb[i * 3 + 2] = src[i * 4 + 2];
        }
        pixels = rgb.data();
        format = GL_RGB;
    }
    if (image.width() == width_ && image.height() == height_) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, format, GL_UNSIGNED_BYTE, pixels);
    } else {
        width_ = image.width();
        height_ = image.height();
        glTexImage2D(GL_TEXTURE_2D, 0, options_.rgb ? GL_RGB8 : GL_RGBA8, width_, height_, 0, format,
                     GL_UNSIGNED_BYTE, pixels);
    }
    // Uploaded images have their top row first, even if this texture was a render target before.
    origin_bottom_ = false;
    apply_parameters();
}

void Texture::set_options(TextureOptions options) {
    options_ = options;
    // Without an id the options are just stored; the first update applies them.
    if (!id_) return;
    glBindTexture(GL_TEXTURE_2D, id_);
    apply_parameters();
}

// The texture must already be bound. Because this also rebuilds the mipmaps, it has to come after
// the pixel upload.
void Texture::apply_parameters() const {
    GLint wrap = options_.wrap == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    GLint mag = options_.linear ? GL_LINEAR : GL_NEAREST;
    // The minifying filter is set even without mipmaps, since GL's default one expects them and
    // the texture would count as incomplete.
    GLint min = mag;
    if (options_.mipmaps) {
        min = options_.linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Drawing into the texture changes its largest level alone, so the smaller ones must be rebuilt.
void Texture::generate_mipmaps() const {
    if (!id_ || !options_.mipmaps) return;
    glBindTexture(GL_TEXTURE_2D, id_);
    glGenerateMipmap(GL_TEXTURE_2D);
}

void Texture::bind(int unit) const {
    // This unit stays active afterwards, so later bind calls act on it.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace gfx
