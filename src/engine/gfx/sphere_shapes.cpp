#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/gfx/shapes.hpp"

namespace gfx {

namespace {

// Azimuthal equidistant projection around the hemisphere's pole: the angle
// from the pole becomes the distance from the picture centre, so the decal
// keeps its proportions near the middle and reaches the circle's edge at the
// equator. Seen from -Z the viewer's right is -X, hence the flip for the back.
glm::vec2 hemisphere_uv(const glm::vec3& d, bool back) {
    float x = back ? -d.x : d.x;
    float z = back ? -d.z : d.z;
    float len = std::sqrt(x * x + d.y * d.y);
    if (len < 1e-6f) return {0.5f, 0.5f};
    float rho = std::acos(std::clamp(z, -1.0f, 1.0f)) / glm::pi<float>();  // 0..0.5 on its half
    return {0.5f + rho * x / len, 0.5f - rho * d.y / len};
}

int round_up(int v, int multiple, int minimum) {
    v = std::max(v, minimum);
    return (v + multiple - 1) / multiple * multiple;
}

}  // namespace

glm::vec2 label_uv(const glm::vec3& unit_dir) { return hemisphere_uv(unit_dir, unit_dir.z < 0.0f); }

MeshData uv_sphere(float radius, int segments, int rings) {
    segments = round_up(segments, 4, 8);
    rings = round_up(rings, 2, 4);
    const int half = segments / 2;
    MeshData m;
    // Two separate halves so no triangle straddles z = 0, where the two
    // copies of the label meet.
    for (int hemi = 0; hemi < 2; ++hemi) {
        const bool back = hemi == 1;
        const auto base = static_cast<std::uint32_t>(m.vertex_count());
        const float phi0 = back ? glm::half_pi<float>() : -glm::half_pi<float>();
        for (int r = 0; r <= rings; ++r) {
            float a = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
            float y = std::cos(a), s = std::sin(a);
            for (int c = 0; c <= half; ++c) {
                float phi = phi0 + glm::pi<float>() * static_cast<float>(c) / static_cast<float>(half);
                glm::vec3 d{s * std::sin(phi), y, s * std::cos(phi)};
                if (r == 0 || r == rings) d = {0.0f, y, 0.0f};
                m.add_vertex(d * radius, d, hemisphere_uv(d, back));
            }
        }
        const auto row = static_cast<std::uint32_t>(half + 1);
        for (int r = 0; r < rings; ++r) {
            for (int c = 0; c < half; ++c) {
                std::uint32_t tl = base + static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(c);
                std::uint32_t tr = tl + 1, bl = tl + row, br = bl + 1;
                if (r != 0) m.add_triangle(tl, bl, tr);
                if (r != rings - 1) m.add_triangle(tr, bl, br);
            }
        }
    }
    return m;
}

MeshData icosphere(float radius, int subdivisions) {
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    std::vector<glm::vec3> verts = {
        {-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
        {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (auto& v : verts) v = glm::normalize(v);
    std::vector<std::array<std::uint32_t, 3>> faces = {
        {0, 11, 5}, {0, 5, 1}, {0, 1, 7}, {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8}, {3, 9, 4}, {3, 4, 2}, {3, 2, 6}, {3, 6, 8},
        {3, 8, 9}, {4, 9, 5}, {2, 4, 11}, {6, 2, 10}, {8, 6, 7}, {9, 8, 1}};

    subdivisions = std::clamp(subdivisions, 0, 7);
    for (int s = 0; s < subdivisions; ++s) {
        std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> midpoint;
        auto mid = [&](std::uint32_t a, std::uint32_t b) {
            auto key = std::minmax(a, b);
            auto it = midpoint.find(key);
            if (it != midpoint.end()) return it->second;
            verts.push_back(glm::normalize(verts[a] + verts[b]));
            auto idx = static_cast<std::uint32_t>(verts.size() - 1);
            midpoint.emplace(key, idx);
            return idx;
        };
        std::vector<std::array<std::uint32_t, 3>> next;
        next.reserve(faces.size() * 4);
        for (const auto& f : faces) {
            std::uint32_t ab = mid(f[0], f[1]), bc = mid(f[1], f[2]), ca = mid(f[2], f[0]);
            next.push_back({f[0], ab, ca});
            next.push_back({f[1], bc, ab});
            next.push_back({f[2], ca, bc});
            next.push_back({ab, bc, ca});
        }
        faces = std::move(next);
    }

    // Each triangle takes the label copy of the half its centre lies in;
    // vertices on the boundary are duplicated per copy.
    MeshData m;
    std::map<std::pair<std::uint32_t, bool>, std::uint32_t> emitted;
    for (const auto& f : faces) {
        bool back = (verts[f[0]].z + verts[f[1]].z + verts[f[2]].z) < 0.0f;
        std::array<std::uint32_t, 3> out{};
        for (int k = 0; k < 3; ++k) {
            auto key = std::make_pair(f[k], back);
            auto it = emitted.find(key);
            if (it == emitted.end()) {
                const glm::vec3& d = verts[f[k]];
                it = emitted.emplace(key, m.add_vertex(d * radius, d, hemisphere_uv(d, back))).first;
            }
            out[k] = it->second;
        }
        m.add_triangle(out[0], out[1], out[2]);
    }
    return m;
}

}  // namespace gfx
