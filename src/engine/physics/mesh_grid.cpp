/*
 * Builds the grid once from the triangle list and answers closest-point questions on it. The
 * constructor copies the corners, sizes the cells from the mesh's extent and edge lengths, then
 * files triangle numbers by cell in one flat array. Building and querying both turn points into
 * cells through cell_of, so lo_, inv_cell_ and dims_ must be set before any triangle is filed.
 */
#include "engine/physics/mesh_grid.hpp"

#include <algorithm>
#include <cmath>

namespace phys::detail {

MeshGrid::MeshGrid(const std::vector<glm::vec3>& vertices, const std::vector<std::uint32_t>& indices) {
    const std::size_t count = indices.size() / 3;
    glm::vec3 lo(1e30f), hi(-1e30f);
    float edge_sum = 0.0f;
    for (std::size_t t = 0; t < count; ++t) {
        const glm::vec3 a = vertices[indices[3 * t]], b = vertices[indices[3 * t + 1]], c = vertices[indices[3 * t + 2]];
        a_.push_back(a);
        b_.push_back(b);
        c_.push_back(c);
        const glm::vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        // A triangle without area has no direction of its own and gets straight up, which avoids a
        // division by zero.
        normal_.push_back(len > 0.0f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f));
        lo = glm::min(lo, glm::min(a, glm::min(b, c)));
        hi = glm::max(hi, glm::max(a, glm::max(b, c)));
        edge_sum += glm::length(b - a) + glm::length(c - b) + glm::length(a - c);
    }
    // Queries count from 1, so a zero stamp means not yet visited.
    stamp_.assign(count, 0u);
    // Cells about two triangle edges wide, at most 64 a side.
    const glm::vec3 extent = glm::max(hi - lo, glm::vec3(1e-3f));
    // An extent of 10 with a mean edge of 0.5 gives cells 1 wide, ten along that axis.
    const float mean_edge = count ? edge_sum / (3.0f * static_cast<float>(count)) : 1.0f;
    float cell = std::max(2.0f * mean_edge, std::max(extent.x, std::max(extent.y, extent.z)) / 64.0f);
    if (!(cell > 0.0f)) cell = 1.0f;
    inv_cell_ = 1.0f / cell;
    lo_ = lo;
    dims_ = glm::max(glm::ivec3(glm::ceil(extent * inv_cell_)), glm::ivec3(1));

    const std::size_t cells = static_cast<std::size_t>(dims_.x) * dims_.y * dims_.z;
    std::vector<std::uint32_t> counts(cells + 1, 0u);
    // Visits each cell the triangle's bounding box touches, so one triangle may be filed in
    // several cells.
    auto each_cell = [&](std::size_t t, auto&& f) {
        const glm::vec3 tlo = glm::min(a_[t], glm::min(b_[t], c_[t]));
        const glm::vec3 thi = glm::max(a_[t], glm::max(b_[t], c_[t]));
        const glm::ivec3 l = cell_of(tlo), h = cell_of(thi);
        for (int z = l.z; z <= h.z; ++z)
            for (int y = l.y; y <= h.y; ++y)
                for (int x = l.x; x <= h.x; ++x) f((static_cast<std::size_t>(z) * dims_.y + y) * dims_.x + x);
    };
    for (std::size_t t = 0; t < count; ++t) each_cell(t, [&](std::size_t c) { ++counts[c + 1]; });
    // Running sums turn counts into offsets: cells holding 2, 0 and 1 triangles give 0, 2, 2, 3.
    for (std::size_t c = 0; c < cells; ++c) counts[c + 1] += counts[c];
    // Copied before the fill below, which advances counts as write positions.
    cell_start_ = counts;
    cell_tris_.resize(counts[cells]);
    for (std::size_t t = 0; t < count; ++t)
        each_cell(t, [&](std::size_t c) { cell_tris_[counts[c]++] = static_cast<std::uint32_t>(t); });
}

glm::ivec3 MeshGrid::cell_of(glm::vec3 p) const {
    const glm::vec3 f = glm::floor((p - lo_) * inv_cell_);
    // Clamped in float first: a far-off point must not overflow the integer cast.
    const glm::vec3 top = glm::vec3(dims_ - 1);
    // A point on the far face of ten cells floors to 10 and is brought back to 9.
    return glm::ivec3(glm::clamp(f, glm::vec3(0.0f), top));
}

// The closest point of a triangle to p, by the Voronoi regions of its corners and edges.
glm::vec3 MeshGrid::closest(std::uint32_t t, glm::vec3 p) const {
    const glm::vec3 a = a_[t], b = b_[t], c = c_[t];
    const glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const glm::vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // d1 - d3 is the squared length of ab, so d1 = 3 and d3 = -1 land three quarters of the way to
    // b.
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const glm::vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && d4 - d3 >= 0.0f && d5 - d6 >= 0.0f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

}  // namespace phys::detail
