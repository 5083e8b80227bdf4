#pragma once
// Private to gfx: core-profile GL declarations, linked straight against libGL
// (Mesa exports every core entry point, so no loader is needed).
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
