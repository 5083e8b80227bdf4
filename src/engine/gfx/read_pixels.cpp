#include "engine/gfx/read_pixels.hpp"

#include "engine/gfx/gl.hpp"
#include "engine/gfx/render_target.hpp"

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

Image read_pixels(const RenderTarget& target) {
    target.resolve();
    GLint prev_read = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &prev_read);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.resolved_framebuffer());
    Image img = read_pixels(target.full_viewport());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(prev_read));
    return img;
}

}  // namespace gfx
