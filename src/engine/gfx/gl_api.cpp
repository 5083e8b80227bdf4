#include "engine/gfx/gl_api.hpp"

#include <cstring>

#include "engine/gfx/gl.hpp"

namespace gfx {

bool context_is_gles() {
    // Asked each time: tests make and drop contexts of both kinds in one process.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version && std::strncmp(version, "OpenGL ES", 9) == 0;
}

const char* shader_header() {
    // ES fragment shaders have no default float precision; highp matches what
    // desktop GL computes in, so both give the same picture.
    return context_is_gles() ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                               "precision mediump sampler2D;\nprecision mediump sampler2DArray;\n"
                             : "#version 330 core\n";
}

}  // namespace gfx
