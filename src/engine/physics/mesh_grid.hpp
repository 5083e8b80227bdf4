#pragma once
// A static triangle mesh for sphere contacts: its triangles binned in a uniform grid, so a
// ball looks only at the triangles near it.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace phys::detail {

class MeshGrid {
public:
    // Indices are three a triangle and must be inside `vertices`.
    MeshGrid(const std::vector<glm::vec3>& vertices, const std::vector<std::uint32_t>& indices);

    std::size_t triangles() const { return a_.size(); }
    // Calls hit(triangle, closest point) for every triangle whose closest point to `centre`
    // is within `reach`, each triangle once, in triangle order within a cell walk.
    template <class Hit>
    void near(glm::vec3 centre, float reach, Hit&& hit) const;

    // Closest point of triangle t to p.
    glm::vec3 closest(std::uint32_t t, glm::vec3 p) const;
    glm::vec3 face_normal(std::uint32_t t) const { return normal_[t]; }

private:
    glm::ivec3 cell_of(glm::vec3 p) const;

    std::vector<glm::vec3> a_, b_, c_, normal_;
    glm::vec3 lo_{0.0f};
    float inv_cell_ = 1.0f;
    glm::ivec3 dims_{1};
    std::vector<std::uint32_t> cell_start_;  // dims.x * dims.y * dims.z + 1 offsets into cell_tris_
    std::vector<std::uint32_t> cell_tris_;
    // Triangles already visited by the current query (stamp == query_).
    mutable std::vector<std::uint32_t> stamp_;
    mutable std::uint32_t query_ = 0;
};

template <class Hit>
void MeshGrid::near(glm::vec3 centre, float reach, Hit&& hit) const {
    const glm::ivec3 lo = cell_of(centre - glm::vec3(reach));
    const glm::ivec3 hi = cell_of(centre + glm::vec3(reach));
    if (++query_ == 0) {
        std::fill(stamp_.begin(), stamp_.end(), 0u);
        query_ = 1;
    }
    for (int z = lo.z; z <= hi.z; ++z)
        for (int y = lo.y; y <= hi.y; ++y)
            for (int x = lo.x; x <= hi.x; ++x) {
                const std::size_t cell = (static_cast<std::size_t>(z) * dims_.y + y) * dims_.x + x;
                for (std::uint32_t k = cell_start_[cell]; k < cell_start_[cell + 1]; ++k) {
                    const std::uint32_t t = cell_tris_[k];
                    if (stamp_[t] == query_) continue;
                    stamp_[t] = query_;
                    const glm::vec3 q = closest(t, centre);
                    const glm::vec3 d = centre - q;
                    if (glm::dot(d, d) <= reach * reach) hit(t, q);
                }
            }
}

}  // namespace phys::detail
