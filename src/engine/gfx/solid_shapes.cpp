#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/gfx/shapes.hpp"

namespace gfx {

namespace {

// Grid of (cols+1) x (rows+1) vertices whose columns run left to right and
// rows top to bottom as seen from outside.
void grid_triangles(MeshData& m, std::uint32_t base, int cols, int rows) {
    const auto row = static_cast<std::uint32_t>(cols + 1);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            std::uint32_t tl = base + static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(c);
            std::uint32_t tr = tl + 1, bl = tl + row, br = bl + 1;
            m.add_triangle(tl, bl, tr);
            m.add_triangle(tr, bl, br);
        }
    }
}

// Around Y starting at +Z and turning towards +X, i.e. left to right for a
// viewer outside.
glm::vec3 around_y(float angle) { return {std::sin(angle), 0.0f, std::cos(angle)}; }

float turn(int i, int n) {
    return glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(n);
}

void add_cap(MeshData& m, float radius, float y, int segments, bool up) {
    const glm::vec3 n{0.0f, up ? 1.0f : -1.0f, 0.0f};
    auto centre = m.add_vertex({0.0f, y, 0.0f}, n, {0.5f, 0.5f});
    auto first = static_cast<std::uint32_t>(m.vertex_count());
    for (int i = 0; i <= segments; ++i) {
        glm::vec3 d = around_y(turn(i, segments));
        // Seen from above +Z is the picture's bottom; from below it is the top.
        glm::vec2 uv{0.5f + d.x * 0.5f, up ? 0.5f + d.z * 0.5f : 0.5f - d.z * 0.5f};
        m.add_vertex(d * radius + glm::vec3{0.0f, y, 0.0f}, n, uv);
    }
    for (int i = 0; i < segments; ++i) {
        auto a = first + static_cast<std::uint32_t>(i);
        if (up)
            m.add_triangle(centre, a, a + 1);
        else
            m.add_triangle(centre, a + 1, a);
    }
}

}  // namespace

MeshData box(const glm::vec3& size) {
    struct Face {
        glm::vec3 n, right, up;
    };
    static constexpr Face kFaces[6] = {
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    };
    const glm::vec3 h = size * 0.5f;
    auto extent = [&](const glm::vec3& axis) { return glm::dot(glm::abs(axis), h); };
    MeshData m;
    for (const auto& f : kFaces) {
        glm::vec3 c = f.n * extent(f.n);
        glm::vec3 r = f.right * extent(f.right);
        glm::vec3 u = f.up * extent(f.up);
        auto base = static_cast<std::uint32_t>(m.vertex_count());
        m.add_vertex(c - r + u, f.n, {0, 0});
        m.add_vertex(c + r + u, f.n, {1, 0});
        m.add_vertex(c - r - u, f.n, {0, 1});
        m.add_vertex(c + r - u, f.n, {1, 1});
        grid_triangles(m, base, 1, 1);
    }
    return m;
}

MeshData cylinder(float radius, float height, int segments, bool capped) {
    segments = std::max(segments, 3);
    const float top = height * 0.5f;
    MeshData m;
    auto base = static_cast<std::uint32_t>(m.vertex_count());
    for (int row = 0; row <= 1; ++row) {
        float y = row == 0 ? top : -top;
        for (int i = 0; i <= segments; ++i) {
            glm::vec3 d = around_y(turn(i, segments));
            m.add_vertex(d * radius + glm::vec3{0.0f, y, 0.0f}, d,
                         {static_cast<float>(i) / static_cast<float>(segments),
                          static_cast<float>(row)});
        }
    }
    grid_triangles(m, base, segments, 1);
    if (capped) {
        add_cap(m, radius, top, segments, true);
        add_cap(m, radius, -top, segments, false);
    }
    return m;
}

MeshData torus(float major_radius, float minor_radius, int segments, int sides) {
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    MeshData m;
    // Rows start at the top of the tube and run outwards and down, so the
    // outer wall reads top to bottom like the other shapes.
    for (int j = 0; j <= sides; ++j) {
        float theta = glm::half_pi<float>() - turn(j, sides);
        for (int i = 0; i <= segments; ++i) {
            glm::vec3 radial = around_y(turn(i, segments));
            glm::vec3 n = radial * std::cos(theta) + glm::vec3{0.0f, std::sin(theta), 0.0f};
            m.add_vertex(radial * major_radius + n * minor_radius, n,
                         {static_cast<float>(i) / static_cast<float>(segments),
                          static_cast<float>(j) / static_cast<float>(sides)});
        }
    }
    grid_triangles(m, 0, segments, sides);
    return m;
}

MeshData lathe(const std::vector<glm::vec2>& profile, int segments) {
    MeshData m;
    if (profile.size() < 2) return m;
    segments = std::max(segments, 3);
    const std::size_t n = profile.size();
    // Outward normal of each profile segment in the (radius, y) plane; zero
    // for repeated points, which is what makes a crease.
    std::vector<glm::vec2> seg_normal(n - 1, glm::vec2{0.0f});
    for (std::size_t i = 0; i + 1 < n; ++i) {
        glm::vec2 t = profile[i + 1] - profile[i];
        if (glm::length(t) > 1e-7f) seg_normal[i] = glm::normalize(glm::vec2{-t.y, t.x});
    }
    for (std::size_t k = 0; k < n; ++k) {
        // Smooth: average the segments on both sides. A repeated point has a
        // zero-length neighbour, so each copy takes only its own side's normal.
        glm::vec2 nn{0.0f};
        if (k > 0) nn += seg_normal[k - 1];
        if (k + 1 < n) nn += seg_normal[k];
        if (glm::length(nn) < 1e-7f) nn = {1.0f, 0.0f};
        nn = glm::normalize(nn);
        float v = static_cast<float>(k) / static_cast<float>(n - 1);
        for (int i = 0; i <= segments; ++i) {
            glm::vec3 radial = around_y(turn(i, segments));
            glm::vec3 pos = radial * profile[k].x + glm::vec3{0.0f, profile[k].y, 0.0f};
            glm::vec3 normal = glm::normalize(radial * nn.x + glm::vec3{0.0f, nn.y, 0.0f});
            m.add_vertex(pos, normal, {static_cast<float>(i) / static_cast<float>(segments), v});
        }
    }
    grid_triangles(m, 0, segments, static_cast<int>(n) - 1);
    return m;
}

}  // namespace gfx
