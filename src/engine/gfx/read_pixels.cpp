/*
 * Copies pixels from GL into an Image with the top row first. The overloads for a target and for a
 * texture bind a suitable read framebuffer, call the basic read_pixels, then put the former read
 * binding back.
 */
#include "engine/gfx/read_pixels.hpp"

#include "engine/gfx/gl.hpp"
#include "engine/gfx/render_target.hpp"
#include "engine/gfx/texture.hpp"

namespace gfx {

Image read_pixels(const Viewport& area) {
    Image img(area.width, area.height);
    if (img.empty()) return img;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE,
                 img.data());
    // GL hands rows bottom-up.
    img.flip_vertical();
    return img;
}

Image read_pixels(const RenderTarget& target) { return read_pixels(target, target.full_viewport()); }

Image read_pixels(const RenderTarget& target, const Viewport& area) {
    // glReadPixels can't read a multisampled framebuffer, so the samples are first brought into
    // the one bound below.
    target.resolve();
    GLint prev_read = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &prev_read);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.resolved_framebuffer());
    Image img = read_pixels(area);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(prev_read));
    return img;
}

Image read_texture(const Texture& texture) {
    if (!texture.valid()) return {};
    GLint prev_read = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &prev_read);
    GLuint fbo = 0;
    // GLES can't read a texture's pixels directly, so the texture is attached to a temporary
    // framebuffer that lives for this one call.
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.id(), 0);
    Image img = read_pixels(Viewport{0, 0, texture.width(), texture.height()});
    // Rebinding comes before the delete, since deleting a bound framebuffer would leave 0 bound.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(prev_read));
    glDeleteFramebuffers(1, &fbo);
    // Uploaded pictures keep their top row in GL's first row; read_pixels flipped it.
    if (!texture.origin_bottom()) img.flip_vertical();
    return img;
}

}  // namespace gfx
