#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace gfx {

struct Bounds {
    glm::vec3 center{0.0f};
    float radius = 0.0f;
};

// CPU-side triangle list; counter-clockwise triangles face outwards. uv (0,0)
// is the top-left of a picture.
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;

    std::uint32_t add_vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv);
    void add_triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Appends another mesh (indices rebased).
    void append(const MeshData& other);

    std::size_t vertex_count() const { return positions.size(); }
    Bounds bounds() const;
};

}  // namespace gfx
