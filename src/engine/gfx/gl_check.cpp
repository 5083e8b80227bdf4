/*
 * Turns pending GL errors into text or an exception. check_gl drains the whole queue through
 * take_gl_errors before it throws, so errors up to the limit there don't get blamed on a later
 * call.
 */
#include "engine/gfx/gl_check.hpp"

#include <stdexcept>

#include "engine/gfx/gl.hpp"

namespace gfx {

namespace {
const char* error_name(GLenum e) {
    switch (e) {
        case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
        case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
        case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
        default: return "GL_UNKNOWN_ERROR";
    }
}
}  // namespace

std::string take_gl_errors() {
    std::string out;
    // Bounded: a lost context can report errors forever.
    for (int i = 0; i < 16; ++i) {
        // Each call returns one recorded error and clears it, so several may be waiting and a
        // single call is not enough.
        GLenum e = glGetError();
        if (e == GL_NO_ERROR) break;
        if (!out.empty()) out += ", ";
        out += error_name(e);
    }
    return out;
}

void check_gl(const char* where) {
    std::string errors = take_gl_errors();
    if (!errors.empty()) throw std::runtime_error(std::string(where) + ": " + errors);
}

}  // namespace gfx
