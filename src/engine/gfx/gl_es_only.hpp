#pragma once
// Private to gfx (through gl.hpp): the ES 3.0 header, and the few desktop GL
// names the renderer uses on desktop contexts alone. They are never reached
// on ES (each use checks the context first) and only make the code compile.
#include <GLES3/gl3.h>

#define GL_SAMPLES_PASSED 0x8914
#define GL_FRONT_LEFT 0x0400
#define GL_BACK_LEFT 0x0402

inline void glClearDepth(double depth) { glClearDepthf(static_cast<GLfloat>(depth)); }
inline void glGetQueryObjectui64v(GLuint, GLenum, GLuint64* value) { *value = 0; }
