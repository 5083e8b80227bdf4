/*
 * Builds a triangle list on the CPU: add_vertex returns the index that add_triangle expects,
 * append merges in a second list, and bounds derives a sphere from the positions alone.
 */
#include "engine/gfx/mesh_data.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

namespace gfx {

std::uint32_t MeshData::add_vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    return static_cast<std::uint32_t>(positions.size() - 1);
}

void MeshData::add_triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

void MeshData::append(const MeshData& other) {
    auto base = static_cast<std::uint32_t>(positions.size());
    positions.insert(positions.end(), other.positions.begin(), other.positions.end());
    normals.insert(normals.end(), other.normals.begin(), other.normals.end());
    uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
    // base is the vertex count before the inserts: with 4 vertices already here, the other mesh's
    // index 2 becomes 6.
    for (std::uint32_t i : other.indices) indices.push_back(base + i);
}

Bounds MeshData::bounds() const {
    if (positions.empty()) return {};
    glm::vec3 lo = positions.front(), hi = positions.front();
    for (const auto& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Centring on the box's middle gives a sphere that encloses the points, though not necessarily
    // the smallest one.
    Bounds b;
    b.center = (lo + hi) * 0.5f;
    for (const auto& p : positions) b.radius = std::max(b.radius, glm::length(p - b.center));
    return b;
}

}  // namespace gfx
