#pragma once
#include "engine/gfx/texture.hpp"
#include "engine/gfx/viewport.hpp"

namespace gfx {

// Offscreen framebuffer: RGBA8 colour texture plus a depth buffer. With
// samples > 1 drawing goes to multisampled buffers and resolve() copies the
// result into the colour texture.
class RenderTarget {
public:
    // Throws (std::invalid_argument, std::runtime_error) with the size in the
    // message when the target cannot be made: empty, past max_side, or a
    // framebuffer the driver will not complete.
    RenderTarget(int width, int height, int samples = 0, TextureOptions options = {});
    // The longest side a target can have on this GL context.
    static int max_side();
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Binds for drawing and sets the viewport to the whole target.
    void bind() const;
    // Back to the window's framebuffer (0); the caller sets its viewport.
    static void unbind();

    // Makes the colour texture current after drawing (MSAA blit, mipmaps).
    void resolve() const;
    void resize(int width, int height);

    const Texture& color_texture() const { return color_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }
    Viewport full_viewport() const { return {0, 0, width_, height_}; }
    // The framebuffer that holds the resolved pixels (for reading back).
    unsigned resolved_framebuffer() const { return fbo_; }

private:
    void create();
    void destroy();

    int width_ = 0;
    int height_ = 0;
    int samples_ = 0;
    TextureOptions options_;
    Texture color_;
    unsigned fbo_ = 0;
    unsigned depth_rb_ = 0;
    unsigned msaa_fbo_ = 0;
    unsigned msaa_color_rb_ = 0;
    unsigned msaa_depth_rb_ = 0;
};

}  // namespace gfx
