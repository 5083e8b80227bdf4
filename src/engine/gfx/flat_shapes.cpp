/*
 * Builds a disc and a rectangle as flat meshes centred on the origin in the z = 0 plane, facing
 * +z, with triangles counter-clockwise from that side and v running downwards.
 */
#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/gfx/shapes.hpp"

namespace gfx {

MeshData disc(float radius, int segments) {
    segments = std::max(segments, 3);
    const glm::vec3 n{0.0f, 0.0f, 1.0f};
    MeshData m;
    auto centre = m.add_vertex({0.0f, 0.0f, 0.0f}, n, {0.5f, 0.5f});
    // The rim's first point is added again at the end, so the last triangle needs no wrap-around:
    // 4 segments give rim vertices 1 to 5, ending with triangle 0, 4, 5.
    for (int i = 0; i <= segments; ++i) {
        float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        float x = std::cos(a), y = std::sin(a);
        m.add_vertex({x * radius, y * radius, 0.0f}, n, {0.5f + x * 0.5f, 0.5f - y * 0.5f});
    }
    for (int i = 0; i < segments; ++i) {
        auto a = static_cast<std::uint32_t>(i + 1);
        m.add_triangle(centre, a, a + 1);
    }
    return m;
}

MeshData quad(float width, float height) {
    const glm::vec3 n{0.0f, 0.0f, 1.0f};
    const float w = width * 0.5f, h = height * 0.5f;
    MeshData m;
    m.add_vertex({-w, h, 0.0f}, n, {0.0f, 0.0f});
    m.add_vertex({w, h, 0.0f}, n, {1.0f, 0.0f});
    m.add_vertex({-w, -h, 0.0f}, n, {0.0f, 1.0f});
    m.add_vertex({w, -h, 0.0f}, n, {1.0f, 1.0f});
    m.add_triangle(0, 2, 1);
    m.add_triangle(1, 2, 3);
    return m;
}

}  // namespace gfx
