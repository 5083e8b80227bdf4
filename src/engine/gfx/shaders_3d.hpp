#pragma once
#include <string>

namespace gfx::shaders {

// GLSL bodies for Renderer3D, without #version (ShaderProgram adds it).
extern const char* const kMeshVertex;
extern const char* const kMeshInstancedVertex;
// Lit or Unlit, with or without a picture; instanced goes with kMeshInstancedVertex.
// Untinted (Unlit only): a white base colour and no emissive, left out of the sums.
std::string surface_fragment(bool instanced, bool textured, bool unlit, bool untinted);
std::string glass_fragment();

}  // namespace gfx::shaders
