#pragma once
// The two GL dialects the renderer runs on: desktop GL 3.3 core and OpenGL ES
// 3.0. The renderer keeps to what both have; what little differs is chosen
// here, at run time, from the context that is current.
namespace gfx {

// True when the current context is OpenGL ES (its version string says so).
bool context_is_gles();
// Put in front of every shader source: the #version line and, for ES, the
// default precisions.
const char* shader_header();

}  // namespace gfx
