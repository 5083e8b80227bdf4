#pragma once
#include <string>

namespace gfx::shaders {

// GLSL bodies for Renderer3D, without #version (ShaderProgram adds it).
extern const char* const kMeshVertex;
extern const char* const kMeshInstancedVertex;
// Instanced spheres as one camera-facing quad each (a_position: the quad's corner in
// [-1, 1]); the fragment stage traces the sphere (surface_fragment's `traced`).
extern const char* const kSphereInstancedVertex;
// Lit or Unlit, with or without a picture; instanced goes with kMeshInstancedVertex.
// Untinted (Unlit only): a white base colour and no emissive, left out of the sums.
// Traced (instanced only): the surface is the sphere of each instance, hit per pixel,
// with the picture laid on as the label sphere's mesh lays it (gfx::label_uv, u mirrored).
// Shaded (traced only, for the stencil way): no depth written and no pixel discarded;
// the stencil picks each sphere's visible pixels.
// Nearest picture (traced only): the picture has one level sampled nearest, so the
// same texels come without the uv gradients.
std::string surface_fragment(bool instanced, bool textured, bool unlit, bool untinted, bool traced = false,
                             bool shaded_by_stencil = false, bool nearest_picture = false);
// The traced sphere's depth alone (and its pixels, for the stencil).
std::string sphere_depth_fragment();
std::string glass_fragment();

}  // namespace gfx::shaders
