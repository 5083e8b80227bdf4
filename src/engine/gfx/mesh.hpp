#pragma once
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

    bool valid() const { return vao_ != 0 && index_count_ > 0; }
    int index_count() const { return index_count_; }
    const Bounds& bounds() const { return bounds_; }

private:
    void release();

    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    unsigned ebo_ = 0;
    int index_count_ = 0;
    Bounds bounds_;
};

}  // namespace gfx
