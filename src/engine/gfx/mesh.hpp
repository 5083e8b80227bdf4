#pragma once
#include <memory>

#include "engine/gfx/mesh_data.hpp"

namespace gfx {

// GPU copy of a MeshData: one VAO with an interleaved VBO
// (location 0 position, 1 normal, 2 uv) and a 32-bit index buffer.
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(const MeshData& data);
    ~Mesh();
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(Mesh&& other) noexcept;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    void upload(const MeshData& data);
    // Draws with whatever program is in use.
    void draw() const;
    // Draws `instances` copies; the caller has set the per-instance attributes
    // (locations 3 and up) on vao() beforehand.
    void draw_instanced(int instances) const;
    unsigned vao() const { return vao_; }

    bool valid() const { return vao_ != 0 && index_count_ > 0; }
    int index_count() const { return index_count_; }
    const Bounds& bounds() const { return bounds_; }

    // How far, in mesh units, the outline may stray from the true shape (a sphere's
    // facets inside its circle); 0 when exact or unknown.
    float outline_error() const { return outline_error_; }
    void set_outline_error(float e) { outline_error_ = e; }
    // The same shape with fewer triangles, drawn where its larger outline error
    // stays below what a pixel shows (Renderer3D::submit).
    const std::shared_ptr<const Mesh>& coarser() const { return coarser_; }
    void set_coarser(std::shared_ptr<const Mesh> coarser) { coarser_ = std::move(coarser); }
    // Non-zero: the mesh is a sphere of this radius about its origin carrying the label
    // uv (gfx::label_uv, u mirrored), which Renderer3D may trace per pixel instead.
    float traced_sphere_radius() const { return traced_sphere_radius_; }
    void set_traced_sphere_radius(float r) { traced_sphere_radius_ = r; }

private:
    void release();

    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    unsigned ebo_ = 0;
    int index_count_ = 0;
    Bounds bounds_;
    float outline_error_ = 0.0f;
    float traced_sphere_radius_ = 0.0f;
    std::shared_ptr<const Mesh> coarser_;
};

}  // namespace gfx
