#pragma once
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/gfx/mesh_data.hpp"

namespace gfx {

// Sphere centred on the origin, poles on ±Y. Its uvs print a square label
// picture like a decal: the picture's centre faces +Z, upright (+Y is the
// picture's top) and readable, and a second unmirrored copy faces -Z. Each
// hemisphere maps onto the picture's inscribed circle with uniform scale
// along the surface. segments is rounded up to a multiple of 4, rings to even.
MeshData uv_sphere(float radius = 0.5f, int segments = 48, int rings = 24);

// Subdivided icosahedron (more even triangles); same label uvs as uv_sphere.
MeshData icosphere(float radius = 0.5f, int subdivisions = 3);

// Where a unit direction lands on the label picture (see uv_sphere).
glm::vec2 label_uv(const glm::vec3& unit_dir);

// Axis-aligned box centred on the origin, each face showing the whole picture upright.
MeshData box(const glm::vec3& size = {1.0f, 1.0f, 1.0f});

// Upright cylinder along Y, centred on the origin; flat caps when capped.
MeshData cylinder(float radius = 0.5f, float height = 1.0f, int segments = 48,
                  bool capped = true);

// Ring lying in the XZ plane around the Y axis.
MeshData torus(float major_radius = 0.5f, float minor_radius = 0.15f, int segments = 48,
               int sides = 24);

// Surface of revolution around Y from a profile of (radius, y) points listed
// top to bottom. Repeating a point makes a hard crease there.
MeshData lathe(const std::vector<glm::vec2>& profile, int segments = 48);

// Flat shapes in the XY plane facing +Z.
MeshData disc(float radius = 0.5f, int segments = 48);
MeshData quad(float width = 1.0f, float height = 1.0f);

}  // namespace gfx
