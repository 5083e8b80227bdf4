#pragma once
// Private to gfx: GL declarations. Desktop builds use the core-profile header
// and link straight against libGL (Mesa exports every core entry point, so no
// loader is needed). A build whose only GL is OpenGL ES 3.0 (WebGL 2 in a
// page) uses the ES header instead.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#if defined(__EMSCRIPTEN__)
#include "engine/gfx/gl_es_only.hpp"
#else
#include <GL/glcorearb.h>
#endif
