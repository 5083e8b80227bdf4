/*
 * Makes and manages an offscreen framebuffer whose result ends up in a colour texture. A
 * single-sampled framebuffer around that texture is built in every case; with multisampling a
 * second one takes the drawing, and resolve() copies it across. So the order is bind(), draw,
 * resolve(), then sample the texture. Sizes are checked against the GL limits before GL objects
 * are made, and resize() rebuilds them all.
 */
#include "engine/gfx/render_target.hpp"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "engine/gfx/gl.hpp"

namespace gfx {

namespace {
std::string size_text(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

// Checks whichever framebuffer is bound at the time, so it has to run after the attachments are
// made and before another one is bound.
void require_complete(const char* what, int w, int h) {
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(status));
        throw std::runtime_error("cannot make a " + size_text(w, h) + " render target: incomplete " + what +
                                 " framebuffer " + code);
    }
}
}  // namespace

// The smallest limit wins because one size serves the texture, the renderbuffers and the viewport:
// 16384, 8192 and 16384 x 16384 give 8192. Needs a current GL context.
int RenderTarget::max_side() {
    GLint texture = 0, renderbuffer = 0, viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    return std::max(1, std::min({texture, renderbuffer, viewport[0], viewport[1]}));
}

namespace {
void require_size(int w, int h) {
    if (w <= 0 || h <= 0) throw std::invalid_argument("cannot make a " + size_text(w, h) + " render target: empty size");
    const int most = RenderTarget::max_side();
    if (w > most || h > most)
        throw std::invalid_argument("cannot make a " + size_text(w, h) + " render target: this GL takes at most " +
                                    std::to_string(most) + " a side");
}
}  // namespace

// Requests of 1 or fewer samples are stored as 0, so a non-zero samples_ means multisampling is
// wanted.
RenderTarget::RenderTarget(int width, int height, int samples, TextureOptions options)
    : width_(width), height_(height), samples_(samples > 1 ? samples : 0), options_(options) {
    require_size(width, height);
    create();
}

RenderTarget::~RenderTarget() { destroy(); }

// Expects every id to be zero, as in a new object or after destroy(), since it overwrites them.
// The framebuffer bound on entry is bound again at the end.
void RenderTarget::create() {
    GLint prev = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);

    color_ = Texture(width_, height_, options_, /*origin_bottom=*/true);

    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.id(), 0);
    glGenRenderbuffers(1, &depth_rb_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_rb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depth_rb_);
    require_complete("colour", width_, height_);

    // Asking for 8 where GL offers 4 gives 4. If the limit leaves 1 or less, the multisampled
    // buffers are skipped and samples_ becomes 0. A later resize() starts from this reduced count.
    if (samples_) {
        GLint max_samples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
        samples_ = std::min(samples_, static_cast<int>(max_samples));
    }
    if (samples_ > 1) {
        glGenFramebuffers(1, &msaa_fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, msaa_fbo_);
        glGenRenderbuffers(1, &msaa_color_rb_);
        glBindRenderbuffer(GL_RENDERBUFFER, msaa_color_rb_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  msaa_color_rb_);
        glGenRenderbuffers(1, &msaa_depth_rb_);
        glBindRenderbuffer(GL_RENDERBUFFER, msaa_depth_rb_);
        // Colour and depth must have the same sample count, or the framebuffer is incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8,
                                         width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  msaa_depth_rb_);
        require_complete("multisample", width_, height_);
    } else {
        samples_ = 0;
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prev));
}

void RenderTarget::destroy() {
    if (msaa_fbo_) glDeleteFramebuffers(1, &msaa_fbo_);
    if (msaa_color_rb_) glDeleteRenderbuffers(1, &msaa_color_rb_);
    if (msaa_depth_rb_) glDeleteRenderbuffers(1, &msaa_depth_rb_);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depth_rb_) glDeleteRenderbuffers(1, &depth_rb_);
    // Zeroed ids tell create() and a second destroy() that nothing is held.
    msaa_fbo_ = msaa_color_rb_ = msaa_depth_rb_ = fbo_ = depth_rb_ = 0;
    color_ = Texture();
}

void RenderTarget::resize(int width, int height) {
    if (width == width_ && height == height_) return;
    // Checked before destroy(), so a refused size leaves the present target and its pixels as they
    // were. An accepted one loses the old contents.
    require_size(width, height);
    destroy();
    width_ = width;
    height_ = height;
    create();
}

void RenderTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, msaa_fbo_ ? msaa_fbo_ : fbo_);
    glViewport(0, 0, width_, height_);
}

void RenderTarget::unbind() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

void RenderTarget::resolve() const {
    if (msaa_fbo_) {
        GLint prev = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);
        // Only colour is copied; the depth of the resolved framebuffer is not updated. Source and
        // destination rectangles match because a multisample blit cannot scale.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaa_fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prev));
    }
    // Comes after the blit, since the smaller levels are computed from the level it fills.
    color_.generate_mipmaps();
}

}  // namespace gfx
