/*
 * Owns one vertex array with its vertex and index buffers, fills them from a MeshData and draws
 * them. A handle of 0 means nothing is owned, which release, the moves and upload all rely on.
 * Uploading, drawing and releasing live handles call GL, so the context that holds these objects
 * must be current, also when a mesh is destroyed.
 */
#include "engine/gfx/mesh.hpp"

#include <stdexcept>
#include <utility>

#include "engine/gfx/gl.hpp"

namespace gfx {

Mesh::Mesh(const MeshData& data) { upload(data); }

Mesh::~Mesh() { release(); }

Mesh::Mesh(Mesh&& o) noexcept
    : vao_(std::exchange(o.vao_, 0u)),
      vbo_(std::exchange(o.vbo_, 0u)),
      ebo_(std::exchange(o.ebo_, 0u)),
      index_count_(std::exchange(o.index_count_, 0)),
      bounds_(o.bounds_),
      outline_error_(o.outline_error_),
      coarser_(std::move(o.coarser_)) {}

Mesh& Mesh::operator=(Mesh&& o) noexcept {
    if (this != &o) {
        // The old GL objects must go before their handles are overwritten, or nothing could delete
        // them. The self-move test keeps this from destroying the mesh's own data.
        release();
        vao_ = std::exchange(o.vao_, 0u);
        vbo_ = std::exchange(o.vbo_, 0u);
        ebo_ = std::exchange(o.ebo_, 0u);
        index_count_ = std::exchange(o.index_count_, 0);
        bounds_ = o.bounds_;
        outline_error_ = o.outline_error_;
        coarser_ = std::move(o.coarser_);
    }
    return *this;
}

void Mesh::release() {
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    vao_ = vbo_ = ebo_ = 0;
    index_count_ = 0;
}

void Mesh::upload(const MeshData& data) {
    const std::size_t n = data.positions.size();
    // All checks come before the first GL call, so rejected data leaves an earlier upload intact
    // and a throwing constructor has no GL objects to leak.
    if (data.normals.size() != n || data.uvs.size() != n)
        throw std::invalid_argument("Mesh: attribute arrays differ in length");
    for (std::uint32_t i : data.indices)
        if (i >= n) throw std::invalid_argument("Mesh: index out of range");

    // Eight floats per vertex: position at byte 0, normal at 12 and uv at 24, with a stride of 32.
    // The attribute pointers below must match this layout.
    std::vector<float> interleaved;
    interleaved.reserve(n * 8);
    for (std::size_t i = 0; i < n; ++i) {
        const auto& p = data.positions[i];
        const auto& nm = data.normals[i];
        const auto& uv = data.uvs[i];
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, nm.x, nm.y, nm.z, uv.x, uv.y});
    }

    // A repeated upload keeps the same objects and replaces their contents.
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ebo_);
    }
    // Bound first because the vertex array records the index buffer binding and the attribute
    // pointers set below.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(6 * sizeof(float)));
    // Unbound so that later index buffer binds elsewhere can't change this mesh's vertex array.
    glBindVertexArray(0);

    index_count_ = static_cast<int>(data.indices.size());
    bounds_ = data.bounds();
}

void Mesh::draw() const {
    if (!valid()) return;
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, index_count_, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

void Mesh::draw_instanced(int instances) const {
    // Zero or negative instance counts draw nothing instead of reaching GL, where a negative count
    // is an error.
    if (!valid() || instances <= 0) return;
    glBindVertexArray(vao_);
    glDrawElementsInstanced(GL_TRIANGLES, index_count_, GL_UNSIGNED_INT, nullptr, instances);
    glBindVertexArray(0);
}

}  // namespace gfx
