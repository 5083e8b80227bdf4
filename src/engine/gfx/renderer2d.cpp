/*
 * Collects 2D triangles on the CPU between begin and end, then draws them in one go. Each draw
 * call picks its texture through use_texture and appends to the shared vertex and index arrays; a
 * change of texture or scissor closes the current run as a Batch. Nothing reaches the GPU's
 * buffers until end, which closes the last run, uploads the arrays and issues one draw call per
 * batch in the order of submission. The GL state and program set by begin must therefore hold
 * until end.
 */
#include "engine/gfx/renderer2d.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/gfx/gl.hpp"
#include "engine/gfx/image.hpp"
#include "engine/gfx/shader_program.hpp"
#include "engine/gfx/shaders_2d.hpp"

namespace gfx {

namespace {

Vertex2D make_vertex(glm::vec2 pos, glm::vec2 uv, Rgba8 c) { return {pos, uv, {c.r, c.g, c.b, c.a}}; }

// Render-target textures have their origin at the bottom.
glm::vec2 orient(const Texture* t, glm::vec2 uv) {
    // For such a texture v = 0.25 becomes 0.75; a null texture keeps its uv.
    return (t && t->origin_bottom()) ? glm::vec2{uv.x, 1.0f - uv.y} : uv;
}

}  // namespace

Renderer2D::Renderer2D()
    : program_(std::make_unique<ShaderProgram>(shaders::kSpriteVertex, shaders::kSpriteFragment)),
      white_(Image(4, 4, {255, 255, 255, 255})) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array object remembers the index buffer binding, so draw_batches only has to bind
    // vao_ to upload and use the indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    const GLsizei stride = sizeof(Vertex2D);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex2D, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    // Normalised: the bytes 0 to 255 reach the shader as 0.0 to 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex2D, color)));
    glBindVertexArray(0);
}

Renderer2D::~Renderer2D() {
    glDeleteBuffers(1, &ebo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void Renderer2D::begin_pixels(int width, int height) {
    // Passing height as the bottom and 0 as the top makes y grow downwards.
    begin(glm::ortho(0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f, -1.0f, 1.0f),
          {0, 0, width, height});
}

void Renderer2D::begin(const glm::mat4& matrix, const Viewport& viewport, bool depth_test) {
    if (active_) throw std::logic_error("Renderer2D::begin: already drawing");
    active_ = true;
    viewport_ = viewport;
    draw_calls_ = 0;
    scissor_.reset();
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    batch_first_ = 0;
    // Matches no texture, so the first draw always selects its own.
    batch_texture_ = nullptr;

    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    if (depth_test) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // With depth writes off, the canvas's own triangles never hide one another; later ones blend
    // over earlier ones even with the depth test on.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha uses GL_ONE for its source so that an offscreen target collects coverage: alpha 0.5
    // over an empty pixel stores 0.5, where GL_SRC_ALPHA would store 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_->use();
    program_->set("u_matrix", matrix);
    program_->set("u_texture", 0);
}

void Renderer2D::end() {
    if (!active_) throw std::logic_error("Renderer2D::end without begin");
    // The last run is still open here and would be missing from batches_ otherwise.
    close_batch();
    draw_batches();
    active_ = false;
    // Sets fixed values rather than the state found at begin: a caller that had blending or depth
    // testing on must enable it again.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glUseProgram(0);
}

void Renderer2D::use_texture(const Texture* texture) {
    if (!active_) throw std::logic_error("Renderer2D: draw outside begin/end");
    // Null and invalid textures share white_, so flat shapes drawn in a row stay in one batch.
    const Texture* t = (texture && texture->valid()) ? texture : &white_;
    if (t != batch_texture_) {
        // Must come before the assignment, because close_batch records the texture of the
        // triangles already collected.
        close_batch();
        batch_texture_ = t;
    }
}

// Turns the indices added since batch_first_ into a batch: with 18 indices and batch_first_ at 6,
// it covers 12 from position 6. An empty run adds nothing, so switching texture or clip without
// drawing costs no draw call.
void Renderer2D::close_batch() {
    if (indices_.size() > batch_first_)
        batches_.push_back({batch_texture_, scissor_, batch_first_, indices_.size() - batch_first_});
    batch_first_ = indices_.size();
}

// One upload for the whole canvas: a software driver copies and allocates per
// upload, and a canvas changes texture tens of times.
void Renderer2D::draw_batches() {
    if (batches_.empty()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex2D)),
                 vertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)), indices_.data(),
                 GL_STREAM_DRAW);
    // Tracks the clip GL has now. It starts empty to agree with the disabled scissor test, and GL
    // is touched only when a batch differs.
    std::optional<PixelRect> clip;
    glDisable(GL_SCISSOR_TEST);
    for (const Batch& b : batches_) {
        if (b.scissor != clip) {
            apply_scissor(b.scissor);
            clip = b.scissor;
        }
        b.texture->bind(0);
        // GL wants the start as a byte offset: index 6 is byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(b.first * sizeof(std::uint32_t)));
        // Counted here, so draw_calls() stays 0 until end and keeps its value until the next
        // begin.
        ++draw_calls_;
    }
    glBindVertexArray(0);
    batches_.clear();
    vertices_.clear();
    indices_.clear();
    batch_first_ = 0;
}

// No rectangle means no clipping. Otherwise y is measured from the other edge: in a viewport 600
// high at y 0, a rectangle with y 10 and height 50 starts at 600 - 60 = 540.
void Renderer2D::apply_scissor(const std::optional<PixelRect>& rect) const {
    if (!rect) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // Top-left rectangle to GL's bottom-left one.
    glScissor(viewport_.x + rect->x, viewport_.y + viewport_.height - (rect->y + rect->h),
              std::max(rect->w, 0), std::max(rect->h, 0));
}

void Renderer2D::push_shape(const Texture* texture, const FillShape& shape, const Color& tint) {
    use_texture(texture);
    const Rgba8 c = to_rgba8(tint);
    // The shape's indices count from 0, so they are shifted past the vertices that are already
    // stored.
    auto base = static_cast<std::uint32_t>(vertices_.size());
    for (const FillVertex& v : shape.vertices)
        vertices_.push_back(make_vertex(v.pos, orient(texture, v.uv), c));
    for (std::uint32_t i : shape.indices) indices_.push_back(base + i);
}

void Renderer2D::draw(const Texture* texture, const Rect& dst, const Color& tint, const Rect& uv,
                      const Fill& fill) {
    // A fully transparent tint returns before use_texture, so it doesn't split the current batch.
    if (tint.a <= 0.0f) return;
    push_shape(texture, build_fill(dst, uv, fill), tint);
}

void Renderer2D::draw_rotated(const Texture* texture, const Rect& dst, float radians,
                              const Color& tint, const Rect& uv) {
    if (tint.a <= 0.0f) return;
    FillShape shape = build_fill(dst, uv, {});
    const glm::vec2 centre{dst.x + dst.w * 0.5f, dst.y + dst.h * 0.5f};
    const float c = std::cos(radians), s = std::sin(radians);
    // A quarter turn takes the offset (1, 0) to (0, 1), which points down on a pixel canvas and so
    // looks clockwise.
    for (FillVertex& v : shape.vertices) {
        glm::vec2 d = v.pos - centre;
        v.pos = centre + glm::vec2{d.x * c - d.y * s, d.x * s + d.y * c};
    }
    push_shape(texture, shape, tint);
}

void Renderer2D::draw_nine_slice(const Texture& texture, const Rect& dst, const Borders& border_px,
                                 const Color& tint, float border_scale) {
    if (tint.a <= 0.0f) return;
    for (const SliceCell& cell :
         nine_slice_cells(dst, border_px, texture.width(), texture.height(), border_scale)) {
        // Borders of zero, or a destination they fill completely, leave cells without area; these
        // add no triangles.
        if (cell.dst.w <= 0.0f || cell.dst.h <= 0.0f) continue;
        push_shape(&texture, build_fill(cell.dst, cell.uv, {}), tint);
    }
}

void Renderer2D::draw_triangles(const Texture* texture, std::span<const Vertex2D> vertices,
                                std::span<const std::uint32_t> indices) {
    use_texture(texture);
    auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (std::uint32_t i : indices) {
        // Checked against this call's vertices before shifting; a larger index could otherwise
        // pick up vertices of another draw.
        if (i >= vertices.size()) throw std::out_of_range("Renderer2D::draw_triangles: bad index");
        indices_.push_back(base + i);
    }
}

void Renderer2D::set_scissor(const PixelRect& rect) {
    // Setting the same rectangle again keeps the batch open.
    if (scissor_ && *scissor_ == rect) return;
    // The triangles collected so far must be closed under the old clip before it changes.
    close_batch();
    scissor_ = rect;
}

void Renderer2D::clear_scissor() {
    if (!scissor_) return;
    // Likewise, pending triangles keep the clip they were drawn with.
    close_batch();
    scissor_.reset();
}

}  // namespace gfx
