#pragma once
#include <string>

namespace gfx::shaders {

// GLSL bodies for Renderer3D, without #version (ShaderProgram adds it).
extern const char* const kMeshVertex;
std::string surface_fragment();  // Lit and Unlit
std::string glass_fragment();

}  // namespace gfx::shaders
