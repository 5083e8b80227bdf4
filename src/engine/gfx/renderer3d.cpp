#include "engine/gfx/renderer3d.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/gfx/gl.hpp"
#include "engine/gfx/gl_api.hpp"
#include "engine/gfx/gl_check.hpp"
#include "engine/gfx/mesh.hpp"
#include "engine/gfx/pass_probe.hpp"
#include "engine/gfx/render_target.hpp"
#include "engine/gfx/shader_program.hpp"
#include "engine/gfx/shaders_3d.hpp"
#include "engine/gfx/mesh_data.hpp"
#include "engine/gfx/texture.hpp"

namespace gfx {

namespace {

// A coarser mesh is drawn while its outline strays less than this from the
// finer one's: below what a pixel's coverage shows.
constexpr float kMaxOutlineErrorPx = 0.25f;

// Per instance: model matrix, normal matrix, colour, emissive + alpha, picture layer.
constexpr int kInstanceFloats = 16 + 9 + 4 + 4 + 1;

// The polygon each traced sphere is drawn on: a square around the unit circle, as a
// fan from its first corner. Its pixels outside the circle cost one trace each, spread
// over the rasterizer's threads; its triangles are set up on the one thread that
// records the frame, which bounds a software renderer's frame (measured: a 12-gon
// took 0.6-0.9 ms more at 152 balls). Both ways of drawing traced spheres use it, so
// every pixel's ray comes out the same to the bit.
constexpr int kTraceCorners = 4, kTraceIndices = (kTraceCorners - 2) * 3;

glm::vec2 trace_corner(int v) {
    const float rim = 1.0f / std::cos(3.14159265f / kTraceCorners);
    const float a = 6.28318531f * static_cast<float>(v) / kTraceCorners;
    return {rim * std::cos(a), rim * std::sin(a)};
}

MeshData trace_polygon() {
    MeshData m;
    for (int v = 0; v < kTraceCorners; ++v) {
        const glm::vec2 c = trace_corner(v);
        m.add_vertex({c.x, c.y, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.5f + 0.5f * c.x, 0.5f - 0.5f * c.y});
    }
    for (std::uint32_t j = 1; j + 1 < kTraceCorners; ++j) m.add_triangle(0, j, j + 1);
    return m;
}

// Opaque draws that may share one instanced draw: the same mesh and everything of
// the material but its colours, and pictures of one size and kind (copied as they
// are, so they sample exactly as the pictures themselves).
struct BatchKey {
    const Mesh* mesh = nullptr;
    MaterialKind kind = MaterialKind::Lit;
    float shininess = 0.0f, specular = 0.0f, reflectivity = 0.0f;
    bool double_sided = false;
    bool textured = false;
    std::uint64_t picture_kind = 0;
    bool operator==(const BatchKey&) const = default;
};

std::uint64_t picture_kind(const Texture& t) {
    const TextureOptions& o = t.options();
    const std::uint64_t flags = (o.linear ? 1u : 0u) | (o.mipmaps ? 2u : 0u) |
                                (o.wrap == Wrap::Repeat ? 4u : 0u) | (o.rgb ? 8u : 0u);
    return static_cast<std::uint64_t>(t.width()) | static_cast<std::uint64_t>(t.height()) << 20 | flags << 40;
}

// An RGBA8 texture of one level, sampled nearest, its pixels undefined: for copies of
// the screen fetched pixel for pixel.
void define_screen_texture(unsigned tex, int width, int height) {
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Pictures drawn into (render targets) change without a new serial: never copied.
bool batchable(const Material& m) {
    if (m.kind == MaterialKind::Glass) return false;
    if (!m.texture) return true;
    return m.texture->valid() && !m.texture->origin_bottom();
}

BatchKey batch_key(const Mesh* mesh, const Material& m) {
    BatchKey k;
    k.mesh = mesh;
    k.kind = m.kind;
    k.shininess = m.shininess;
    k.specular = m.specular;
    k.reflectivity = m.reflectivity;
    k.double_sided = m.double_sided;
    k.textured = m.texture != nullptr;
    k.picture_kind = m.texture ? picture_kind(*m.texture) : 0;
    return k;
}

// Bits of what a still draw's pixels come from; any change draws them again.
template <class T>
void push_bits(std::vector<std::uint32_t>& k, const T& v) {
    static_assert(sizeof(T) % 4 == 0);
    const std::size_t at = k.size();
    k.resize(at + sizeof(T) / 4);
    std::memcpy(k.data() + at, &v, sizeof(T));
}

void push_item(std::vector<std::uint32_t>& k, const Mesh* mesh, const Material& m, const glm::mat4& model) {
    push_bits(k, reinterpret_cast<std::uintptr_t>(mesh));
    push_bits(k, static_cast<std::uint32_t>(m.kind));
    push_bits(k, m.base_color);
    push_bits(k, reinterpret_cast<std::uintptr_t>(m.texture));
    push_bits(k, m.texture ? m.texture->serial() : std::uint64_t{0});
    push_bits(k, m.shininess);
    push_bits(k, m.specular);
    push_bits(k, m.reflectivity);
    push_bits(k, m.emissive);
    push_bits(k, m.alpha);
    push_bits(k, static_cast<std::uint32_t>(m.double_sided));
    push_bits(k, model);
}

// Pictures drawn into change without a new serial: such a draw is never kept.
bool keepable(const Material& m) { return !m.texture || (m.texture->valid() && !m.texture->origin_bottom()); }

void set_culling(bool double_sided) {
    if (double_sided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
}

}  // namespace

Renderer3D::Renderer3D()
    : glass_(std::make_unique<ShaderProgram>(shaders::kMeshVertex, shaders::glass_fragment())),
      gles_(context_is_gles()) {
    glGenBuffers(1, &instance_buffer_);
    glGenFramebuffers(2, copy_fbos_);
    GLint layers = 0;
    glGetIntegerv(GL_MAX_ARRAY_TEXTURE_LAYERS, &layers);
    max_layers_ = std::min(layers, 1024);
}

const ShaderProgram& Renderer3D::surface(bool instanced, bool textured, bool unlit, bool untinted, bool traced,
                                         bool by_stencil, bool nearest_picture) {
    auto& p = surfaces_[(nearest_picture ? 64 : 0) + (by_stencil ? 32 : 0) + (traced ? 16 : 0) + (instanced ? 8 : 0) +
                        (textured ? 4 : 0) + (unlit ? 2 : 0) + (untinted ? 1 : 0)];
    if (!p)
        p = std::make_unique<ShaderProgram>(traced      ? shaders::kSphereInstancedVertex
                                            : instanced ? shaders::kMeshInstancedVertex
                                                        : shaders::kMeshVertex,
                                            shaders::surface_fragment(instanced, textured, unlit, untinted, traced,
                                                                      by_stencil, nearest_picture));
    return *p;
}

const ShaderProgram& Renderer3D::surface_for(const Material& m, bool instanced, bool traced, bool by_stencil) {
    const bool unlit = m.kind == MaterialKind::Unlit;
    // Per instance the colours are not known here.
    const bool untinted = unlit && !instanced && glm::vec3(m.base_color) == glm::vec3(1.0f) &&
                          m.emissive == glm::vec3(0.0f);
    const bool textured = m.texture && m.texture->valid();
    const bool nearest = traced && textured && !m.texture->options().linear && !m.texture->options().mipmaps;
    return surface(instanced || traced, textured, unlit, untinted, traced, by_stencil, nearest);
}

bool Renderer3D::traceable(const Batch& batch) const {
    if (!trace_spheres_ || pass_.projection[2][3] == 0.0f) return false;
    const Item& head = opaque_[batch.items.front()];
    if (head.mesh->traced_sphere_radius() <= 0.0f) return false;
    for (std::size_t i : batch.items) {
        const glm::mat3 m(opaque_[i].model);
        const float a = glm::length(m[0]), b = glm::length(m[1]), c = glm::length(m[2]);
        const float tol = 1e-4f * a;
        if (a <= 0.0f || std::abs(a - b) > tol || std::abs(a - c) > tol) return false;
        if (std::abs(glm::dot(m[0], m[1])) > tol * a || std::abs(glm::dot(m[1], m[2])) > tol * a ||
            std::abs(glm::dot(m[0], m[2])) > tol * a)
            return false;
        // Never from inside or across the camera.
        if (opaque_[i].depth <= head.mesh->traced_sphere_radius() * a * 2.0f) return false;
    }
    return true;
}

Renderer3D::~Renderer3D() {
    for (auto& [kind, a] : arrays_) glDeleteTextures(1, &a.id);
    glDeleteFramebuffers(2, copy_fbos_);
    glDeleteBuffers(1, &instance_buffer_);
    if (traced_vao_) {
        glDeleteVertexArrays(1, &traced_vao_);
        glDeleteBuffers(1, &traced_vbo_);
        glDeleteBuffers(1, &traced_ebo_);
    }
    if (keep_.fbo) glDeleteFramebuffers(1, &keep_.fbo);
    if (keep_.color) glDeleteTextures(1, &keep_.color);
    if (glass_keep_.fbo) glDeleteFramebuffers(1, &glass_keep_.fbo);
    if (glass_keep_.color[0]) glDeleteTextures(2, glass_keep_.color);
}

void Renderer3D::begin(const PassDesc& pass) {
    if (in_pass_) throw std::logic_error("Renderer3D::begin: pass already open");
    in_pass_ = true;
    pass_ = pass;
    opaque_.clear();
    transparent_.clear();

    if (pass_.target) {
        pass_.target->bind();
        if (pass_.viewport.width <= 0) pass_.viewport = pass_.target->full_viewport();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (pass_.viewport.width <= 0) {
            GLint vp[4] = {0, 0, 0, 0};
            glGetIntegerv(GL_VIEWPORT, vp);
            pass_.viewport = {vp[0], vp[1], vp[2], vp[3]};
        }
    }
    const Viewport& v = pass_.viewport;
    glViewport(v.x, v.y, v.width, v.height);

    clear_pass();
}

void Renderer3D::probe_open(const char* kind, const char* label) {
    if (!probe_) return;
    std::string part = kind;
    if (label) part += std::string(": ") + label;
    probe_->open(part);
}

void Renderer3D::probe_draw(std::int64_t vertices) {
    if (probe_) probe_->add_draw(vertices);
}

void Renderer3D::clear(const Viewport& v, unsigned what, const glm::vec4& c) const {
    if (what == kClearNone) return;
    // glClear ignores the viewport; the scissor keeps it inside.
    glEnable(GL_SCISSOR_TEST);
    glScissor(v.x, v.y, v.width, v.height);
    GLbitfield bits = 0;
    if (what & kClearColor) {
        glClearColor(c.r, c.g, c.b, c.a);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (what & kClearDepth) {
        glDepthMask(GL_TRUE);
        // GLES has only the float form; desktop GL before 4.1 only the double one.
        if (gles_)
            glClearDepthf(1.0f);
        else
            glClearDepth(1.0);
        // The stencil goes with it (traced spheres keep their indices there).
        glStencilMask(0xFF);
        glClearStencil(0);
        bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    glClear(bits);
    glDisable(GL_SCISSOR_TEST);
}

void Renderer3D::clear_pass() {
    if (pass_.clear == kClearNone) return;
    probe_open(pass_.clear == kClearDepth ? "3d clear depth" : "3d clear");
    clear(pass_.viewport, pass_.clear, pass_.clear_color);
    probe_draw(0);
}

void Renderer3D::submit(const Mesh& mesh, const Material& material, const glm::mat4& model, bool still,
                        const char* label) {
    if (!in_pass_) throw std::logic_error("Renderer3D::submit outside a pass");
    if (!mesh.valid()) return;
    glm::vec4 centre = pass_.view * model * glm::vec4(mesh.bounds().center, 1.0f);
    const float depth = -centre.z;
    const Mesh* drawn = &mesh;
    if (mesh.coarser() && (depth > 1e-4f || pass_.projection[2][3] == 0.0f)) {
        // Pixels per mesh unit at the object's distance, for its largest axis.
        const glm::mat3 m3(model);
        const float scale = std::max({glm::length(m3[0]), glm::length(m3[1]), glm::length(m3[2])});
        // A perspective projection shrinks with distance; an orthographic one does not.
        const bool perspective = pass_.projection[2][3] != 0.0f;
        const float px_per_unit = std::abs(pass_.projection[1][1]) * 0.5f *
                                  static_cast<float>(pass_.viewport.height) * scale / (perspective ? depth : 1.0f);
        while (drawn->coarser() && drawn->coarser()->valid() &&
               drawn->coarser()->outline_error() * px_per_unit <= kMaxOutlineErrorPx)
            drawn = drawn->coarser().get();
    }
    Item item{drawn, material, model, depth, still, label};
    (material.transparent() ? transparent_ : opaque_).push_back(item);
}

void Renderer3D::set_frame_uniforms(const ShaderProgram& p) const {
    p.use();
    p.set("u_view_proj", pass_.projection * pass_.view);
    p.set("u_camera_pos", glm::vec3(glm::inverse(pass_.view)[3]));
    p.set("u_key_dir", glm::normalize(lighting_.key.to_light));
    p.set("u_key_color", lighting_.key.color * lighting_.key.intensity);
    p.set("u_fill_dir", glm::normalize(lighting_.fill.to_light));
    p.set("u_fill_color", lighting_.fill.color * lighting_.fill.intensity);
    p.set("u_sky", lighting_.sky);
    p.set("u_ground", lighting_.ground);
    p.set("u_exposure", lighting_.exposure);
    p.set("u_texture", 0);
}

void Renderer3D::set_batch_material(const ShaderProgram& p, const Material& m) {
    p.set("u_shininess", std::max(m.shininess, 1.0f));
    p.set("u_specular", m.specular);
    p.set("u_reflectivity", m.reflectivity);
    p.set("u_flip_v", 0);
    p.set("u_pictures", 0);
    if (m.texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D_ARRAY, arrays_[picture_kind(*m.texture)].id);
    }
}

void Renderer3D::draw_item(const Item& item, const ShaderProgram& p) {
    const Material& m = item.material;
    p.set("u_model", item.model);
    p.set("u_normal_matrix", glm::inverseTranspose(glm::mat3(item.model)));
    p.set("u_color", m.base_color);
    p.set("u_emissive", m.emissive);
    p.set("u_shininess", std::max(m.shininess, 1.0f));
    p.set("u_specular", m.specular);
    p.set("u_reflectivity", m.reflectivity);
    p.set("u_alpha", m.alpha);
    const bool textured = m.texture && m.texture->valid();
    p.set("u_flip_v", textured && m.texture->origin_bottom() ? 1 : 0);
    if (textured) m.texture->bind(0);
    item.mesh->draw();
    probe_draw(item.mesh->index_count());
    ++draw_calls_;
    ++objects_drawn_;
}

std::vector<int> Renderer3D::picture_layers(const Batch& batch) {
    std::vector<int> layers(batch.items.size(), 0);
    const Texture* first = opaque_[batch.items.front()].material.texture;
    if (!first) return layers;
    const Texture& model = *first;
    PictureArray& a = arrays_[picture_kind(model)];
    const TextureOptions& o = model.options();
    const bool rgb = o.rgb;

    // Distinct pictures of this batch, in first-use order.
    std::vector<const Texture*> wanted;
    std::unordered_map<std::uint64_t, int> seen;
    for (std::size_t i : batch.items) {
        const Texture* t = opaque_[i].material.texture;
        if (seen.emplace(t->serial(), static_cast<int>(wanted.size())).second) wanted.push_back(t);
    }
    const int need = static_cast<int>(wanted.size());
    int missing = 0;
    for (const Texture* t : wanted) missing += a.layer_of.count(t->serial()) ? 0 : 1;
    int free_layers = 0;
    for (std::uint64_t s : a.layer_serial) free_layers += s == 0 ? 1 : 0;

    if (missing > free_layers) {
        // Layers the batch does not use are dropped first; a batch larger than the
        // array gets a larger one (contents start again).
        std::unordered_map<std::uint64_t, int> keep;
        for (const Texture* t : wanted) {
            auto it = a.layer_of.find(t->serial());
            if (it != a.layer_of.end()) keep.insert(*it);
        }
        for (int l = 0; l < a.capacity; ++l) a.layer_serial[static_cast<std::size_t>(l)] = 0;
        for (auto& [serial, l] : keep) a.layer_serial[static_cast<std::size_t>(l)] = serial;
        a.layer_of = std::move(keep);
        if (need > a.capacity) {
            const int capacity = std::min(max_layers_, (need + 15) / 16 * 16);
            if (!a.id) glGenTextures(1, &a.id);
            glBindTexture(GL_TEXTURE_2D_ARRAY, a.id);
            const GLint internal = rgb ? GL_RGB8 : GL_RGBA8;
            const GLenum format = rgb ? GL_RGB : GL_RGBA;
            glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, internal, model.width(), model.height(), capacity, 0, format,
                         GL_UNSIGNED_BYTE, nullptr);
            const GLint wrap = o.wrap == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
            const GLint mag = o.linear ? GL_LINEAR : GL_NEAREST;
            const GLint min = o.mipmaps ? (o.linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
            glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, min);
            glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, mag);
            glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, wrap);
            glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, wrap);
            a.capacity = capacity;
            a.layer_serial.assign(static_cast<std::size_t>(capacity), 0);
            a.layer_of.clear();
        }
    }

    // Copy in what is missing, level 0 as it is; mipmaps are made again after.
    bool copied = false;
    int next_free = 0;
    std::vector<int> layer_of_wanted(wanted.size(), -1);
    for (std::size_t w = 0; w < wanted.size(); ++w) {
        const Texture* t = wanted[w];
        auto it = a.layer_of.find(t->serial());
        if (it != a.layer_of.end()) {
            layer_of_wanted[w] = it->second;
            continue;
        }
        while (next_free < a.capacity && a.layer_serial[static_cast<std::size_t>(next_free)] != 0) ++next_free;
        if (next_free >= a.capacity) continue;  // drawn on its own
        if (!copied) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, copy_fbos_[0]);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copy_fbos_[1]);
            copied = true;
        }
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->id(), 0);
        glFramebufferTextureLayer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, a.id, 0, next_free);
        glBlitFramebuffer(0, 0, t->width(), t->height(), 0, 0, t->width(), t->height(), GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        a.layer_serial[static_cast<std::size_t>(next_free)] = t->serial();
        a.layer_of[t->serial()] = next_free;
        layer_of_wanted[w] = next_free;
    }
    if (copied) {
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        glFramebufferTextureLayer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, 0, 0, 0);
        if (o.mipmaps) {
            glBindTexture(GL_TEXTURE_2D_ARRAY, a.id);
            glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
        }
        // Back to the pass's own framebuffer and viewport.
        if (pass_.target)
            pass_.target->bind();
        else
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        const Viewport& v = pass_.viewport;
        glViewport(v.x, v.y, v.width, v.height);
    }
    for (std::size_t k = 0; k < batch.items.size(); ++k)
        layers[k] = layer_of_wanted[static_cast<std::size_t>(seen[opaque_[batch.items[k]].material.texture->serial()])];
    return layers;
}

void Renderer3D::draw_batch(const Batch& batch, bool traced) {
    const std::vector<int> layers = picture_layers(batch);
    const Item& head = opaque_[batch.items.front()];
    const Material& m = head.material;
    instance_data_.clear();
    int count = 0;
    for (std::size_t k = 0; k < batch.items.size(); ++k) {
        const Item& it = opaque_[batch.items[k]];
        if (layers[k] < 0) continue;
        const glm::mat4& model = it.model;
        const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
        const float* mp = &model[0][0];
        instance_data_.insert(instance_data_.end(), mp, mp + 16);
        const float* np = &normal[0][0];
        instance_data_.insert(instance_data_.end(), np, np + 9);
        const Material& im = it.material;
        instance_data_.insert(instance_data_.end(), {im.base_color.r, im.base_color.g, im.base_color.b,
                                                     im.base_color.a, im.emissive.r, im.emissive.g, im.emissive.b,
                                                     im.alpha, static_cast<float>(layers[k])});
        ++count;
    }
    if (count > 0 && traced && stencil_trace_.planned) {
        trace_by_stencil(m, head.mesh->traced_sphere_radius(), count);
    } else if (count > 0) {
        const ShaderProgram& p = surface_for(m, true, traced);
        if (traced) {
            if (!sphere_quad_) sphere_quad_ = std::make_unique<Mesh>(trace_polygon());
            p.set("u_sphere_radius", head.mesh->traced_sphere_radius());
            // Each quad faces the camera whatever the winding; the trace sees only the near side.
            glDisable(GL_CULL_FACE);
        }
        set_batch_material(p, m);
        const Mesh& mesh = traced ? *sphere_quad_ : *head.mesh;
        glBindVertexArray(mesh.vao());
        glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_data_.size() * sizeof(float)),
                     instance_data_.data(), GL_STREAM_DRAW);
        const GLsizei stride = kInstanceFloats * sizeof(float);
        auto attrib = [&](GLuint loc, int size, int offset_floats) {
            glEnableVertexAttribArray(loc);
            glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(static_cast<std::size_t>(offset_floats) * sizeof(float)));
            glVertexAttribDivisor(loc, 1);
        };
        for (GLuint c = 0; c < 4; ++c) attrib(3 + c, 4, static_cast<int>(c) * 4);
        for (GLuint c = 0; c < 3; ++c) attrib(7 + c, 3, 16 + static_cast<int>(c) * 3);
        attrib(10, 4, 25);
        attrib(11, 4, 29);
        attrib(12, 1, 33);
        mesh.draw_instanced(count);
        probe_draw(static_cast<std::int64_t>(mesh.index_count()) * count);
        glBindVertexArray(mesh.vao());
        for (GLuint loc = 3; loc <= 12; ++loc) {
            glVertexAttribDivisor(loc, 0);
            glDisableVertexAttribArray(loc);
        }
        glBindVertexArray(0);
        ++draw_calls_;
        objects_drawn_ += count;
    }
    if (traced) set_culling(m.double_sided);
    if (count == static_cast<int>(batch.items.size())) return;
    // Pictures that found no layer.
    const ShaderProgram& single = surface_for(m, false);
    set_frame_uniforms(single);
    for (std::size_t k = 0; k < batch.items.size(); ++k)
        if (layers[k] < 0) draw_item(opaque_[batch.items[k]], single);
    set_frame_uniforms(surface_for(m, true, traced));
}

void Renderer3D::set_opaque_state() const {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(pass_.mirrored ? GL_CW : GL_CCW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void Renderer3D::draw_opaque(const std::vector<std::size_t>& which, bool from_keep) {
    if (which.empty()) return;
    // Batches go out where their nearest member would have.
    std::vector<BatchKey> keys;
    std::vector<Batch> batches;
    std::vector<int> batch_of(opaque_.size(), -1);
    for (std::size_t i : which) {
        const Item& it = opaque_[i];
        if (!batchable(it.material)) continue;
        const BatchKey k = batch_key(it.mesh, it.material);
        auto found = std::find(keys.begin(), keys.end(), k);
        if (found == keys.end()) {
            keys.push_back(k);
            batches.emplace_back();
            found = keys.end() - 1;
        }
        const auto b = static_cast<std::size_t>(found - keys.begin());
        batches[b].items.push_back(i);
        batch_of[i] = static_cast<int>(b);
    }
    // The stencil way for the traced batches of a pass that clears depth (and so the
    // stencil), with at most 255 spheres in all and no other batch on the picture array
    // of one (it is bound again when they are shaded). Pictures of two sizes make two
    // batches: the captured ones come one pixel wider or narrower by where they sat.
    stencil_trace_ = StencilTrace{};
    traced_vertices_.clear();
    {
        int traced = 0, spheres = 0;
        bool alone = true;
        auto kind_of = [&](const Batch& b) {
            const Material& m = opaque_[b.items.front()].material;
            return m.texture ? picture_kind(*m.texture) : std::uint64_t{0};
        };
        for (const Batch& b : batches) {
            if (!traceable(b)) continue;
            ++traced;
            spheres += static_cast<int>(b.items.size());
            const std::uint64_t kind = kind_of(b);
            if (kind != 0)
                alone = alone && std::count_if(batches.begin(), batches.end(),
                                               [&](const Batch& o) { return kind_of(o) == kind; }) == 1;
        }
        stencil_trace_.planned = stencil_spheres_ && traced > 0 && spheres <= 255 && alone && !pass_.target &&
                                 (pass_.clear & kClearDepth) && stencil_usable();
    }
    if (stencil_trace_.planned) {
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0xFF);
        glStencilFunc(GL_ALWAYS, 0, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);  // 0 wherever something else is nearest
    }
    const ShaderProgram* bound = nullptr;
    auto use = [&](const ShaderProgram& p) {
        if (&p == bound) return;
        set_frame_uniforms(p);
        bound = &p;
    };
    if (from_keep) {
        // The keep stays on unit 1; pictures use unit 0.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, keep_.color);
        glActiveTexture(GL_TEXTURE0);
    }
    for (std::size_t i : which) {
        const Item& it = opaque_[i];
        const int b = batch_of[i];
        // A traced sphere goes out as a batch of one.
        const bool traced = b >= 0 && traceable(batches[static_cast<std::size_t>(b)]);
        const bool batched = b >= 0 && (traced || batches[static_cast<std::size_t>(b)].items.size() > 1);
        if (batched && batches[static_cast<std::size_t>(b)].items.front() != i) continue;  // drawn with its batch
        if (from_keep && it.still && keepable(it.material)) {
            // In its place in the order, so ties in depth come out as in a full pass.
            probe_open("opaque kept", it.label);
            use(keep_program());
            set_culling(it.material.double_sided);
            bound->set("u_model", it.model);
            it.mesh->draw();
            probe_draw(it.mesh->index_count());
            ++draw_calls_;
            ++objects_drawn_;
            continue;
        }
        if (batched) {
            const Batch& batch = batches[static_cast<std::size_t>(b)];
            probe_open(traced ? "opaque batch traced" : "opaque batch");
            use(surface_for(it.material, true, traced));
            set_culling(it.material.double_sided);
            draw_batch(batch, traced);
            continue;
        }
        probe_open("opaque", it.label);
        const ShaderProgram& p = surface_for(it.material, false);
        use(p);
        set_culling(it.material.double_sided);
        draw_item(it, p);
    }
    if (!stencil_trace_.traced.empty()) shade_by_stencil();
    if (stencil_trace_.planned) glDisable(GL_STENCIL_TEST);
    stencil_trace_.planned = false;
}

bool Renderer3D::stencil_usable() {
    if (stencil_checked_) return stencil_usable_;
    stencil_checked_ = true;
    take_gl_errors();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint bits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &bits);
    stencil_usable_ = take_gl_errors().empty() && bits >= 8;
    return stencil_usable_;
}

void Renderer3D::trace_by_stencil(const Material& m, float radius, int count) {
    constexpr int kVertices = kTraceCorners, kIndices = kTraceIndices, kFloats = 3 + kInstanceFloats;
    if (!traced_vao_) {
        glGenVertexArrays(1, &traced_vao_);
        glGenBuffers(1, &traced_vbo_);
        glGenBuffers(1, &traced_ebo_);
        std::vector<std::uint32_t> indices;
        // trace_polygon's fan, once per sphere.
        for (std::uint32_t k = 0; k < 255; ++k)
            for (std::uint32_t j = 1; j + 1 < kVertices; ++j)
                indices.insert(indices.end(), {k * kVertices, k * kVertices + j, k * kVertices + j + 1});
        glBindVertexArray(traced_vao_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, traced_ebo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, traced_vbo_);
        // The per-instance values on every vertex of its polygon, at the instanced locations.
        const GLsizei stride = kFloats * sizeof(float);
        auto attrib = [&](GLuint loc, int size, int offset_floats) {
            glEnableVertexAttribArray(loc);
            glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(static_cast<std::size_t>(offset_floats) * sizeof(float)));
        };
        attrib(0, 3, 0);
        for (GLuint c = 0; c < 4; ++c) attrib(3 + c, 4, 3 + static_cast<int>(c) * 4);
        for (GLuint c = 0; c < 3; ++c) attrib(7 + c, 3, 19 + static_cast<int>(c) * 3);
        attrib(10, 4, 28);
        attrib(11, 4, 32);
        attrib(12, 1, 36);
        glBindVertexArray(0);
    }
    // Group the spheres, nearest first, so that no two in a group meet on screen: a
    // pixel a group's index marks then belongs to the one sphere of the group over it.
    // The outline on screen is bounded generously (off-axis stretch).
    struct Disc {
        glm::vec2 centre;
        float radius;
    };
    std::vector<Disc> discs(static_cast<std::size_t>(count));
    const float focal = std::abs(pass_.projection[1][1]) * 0.5f * static_cast<float>(pass_.viewport.height);
    for (int k = 0; k < count; ++k) {
        const float* inst = &instance_data_[static_cast<std::size_t>(k) * kInstanceFloats];
        const glm::vec4 view = pass_.view * glm::vec4(inst[12], inst[13], inst[14], 1.0f);
        const glm::vec4 clip = pass_.projection * view;
        const float r = radius * glm::length(glm::vec3(inst[0], inst[1], inst[2]));
        const float z = std::max(-view.z - r, 1e-3f);
        discs[static_cast<std::size_t>(k)] = {glm::vec2(clip) / clip.w * 0.5f * glm::vec2(pass_.viewport.width, pass_.viewport.height),
                                              focal * r / z * 1.25f + 2.0f};
    }
    std::vector<std::vector<int>> members;
    for (int k = 0; k < count; ++k) {
        const Disc& d = discs[static_cast<std::size_t>(k)];
        auto apart = [&](const std::vector<int>& group) {
            for (int j : group) {
                const Disc& o = discs[static_cast<std::size_t>(j)];
                const glm::vec2 gap = d.centre - o.centre;
                if (glm::dot(gap, gap) <= (d.radius + o.radius) * (d.radius + o.radius)) return false;
            }
            return true;
        };
        auto g = std::find_if(members.begin(), members.end(), apart);
        if (g == members.end()) {
            members.emplace_back();
            g = members.end() - 1;
        }
        g->push_back(k);
    }
    StencilTrace& t = stencil_trace_;
    StencilTrace::Traced batch{m, radius, count, t.indices + 1, {}};
    int placed = t.spheres;
    for (const std::vector<int>& group : members) {
      batch.groups.emplace_back(placed, static_cast<int>(group.size()));
      placed += static_cast<int>(group.size());
      for (int k : group) {
        const float* inst = &instance_data_[static_cast<std::size_t>(k) * kInstanceFloats];
        for (int v = 0; v < kVertices; ++v) {
            const glm::vec2 c = trace_corner(v);
            traced_vertices_.insert(traced_vertices_.end(), {c.x, c.y, 0.0f});
            traced_vertices_.insert(traced_vertices_.end(), inst, inst + kInstanceFloats);
        }
      }
    }
    // Every traced batch of the pass so far: the shading draws them all from one buffer.
    glBindVertexArray(traced_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, traced_vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(traced_vertices_.size() * sizeof(float)),
                 traced_vertices_.data(), GL_STREAM_DRAW);
    if (!sphere_depth_)
        sphere_depth_ = std::make_unique<ShaderProgram>(shaders::kSphereInstancedVertex, shaders::sphere_depth_fragment());
    set_frame_uniforms(*sphere_depth_);
    sphere_depth_->set("u_sphere_radius", radius);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    for (std::size_t g = 0; g < batch.groups.size(); ++g) {
        const auto [first, spheres] = batch.groups[g];
        glStencilFunc(GL_ALWAYS, batch.first_index + static_cast<GLint>(g), 0xFF);
        glDrawElements(GL_TRIANGLES, spheres * kIndices, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(first) * kIndices * sizeof(std::uint32_t)));
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_ALWAYS, 0, 0xFF);
    glBindVertexArray(0);
    probe_draw(static_cast<std::int64_t>(count) * kIndices);
    draw_calls_ += static_cast<int>(batch.groups.size());
    objects_drawn_ += count;
    t.spheres = placed;
    t.indices += static_cast<int>(batch.groups.size());
    t.traced.push_back(std::move(batch));
    // The caller expects its program in use.
    surface_for(m, true, true).use();
}

void Renderer3D::shade_by_stencil() {
    probe_open("opaque traced, shaded by stencil");
    // Depth is in place from the first pass; each sphere's own index picks its pixels
    // before the shader runs.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    constexpr int kIndices = kTraceIndices;
    for (const StencilTrace::Traced& batch : stencil_trace_.traced) {
        const ShaderProgram& p = surface_for(batch.material, true, true, true);
        set_frame_uniforms(p);
        p.set("u_sphere_radius", batch.radius);
        set_batch_material(p, batch.material);
        glBindVertexArray(traced_vao_);
        for (std::size_t g = 0; g < batch.groups.size(); ++g) {
            const auto [first, spheres] = batch.groups[g];
            glStencilFunc(GL_EQUAL, batch.first_index + static_cast<GLint>(g), 0xFF);
            glDrawElements(GL_TRIANGLES, spheres * kIndices, GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<std::size_t>(first) * kIndices * sizeof(std::uint32_t)));
        }
        glBindVertexArray(0);
        probe_draw(static_cast<std::int64_t>(batch.count) * kIndices);
        draw_calls_ += static_cast<int>(batch.groups.size());
    }
    stencil_trace_.traced.clear();
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glEnable(GL_DEPTH_TEST);
}

void Renderer3D::draw_transparent(std::size_t from, std::size_t to) {
    if (from >= to) return;
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    const ShaderProgram* bound = nullptr;
    for (std::size_t i = from; i < to; ++i) {
        const Item& it = transparent_[i];
        const bool glass = it.material.kind == MaterialKind::Glass;
        const ShaderProgram& p = glass ? *glass_ : surface_for(it.material, false);
        if (&p != bound) {
            set_frame_uniforms(p);
            bound = &p;
        }
        if (glass && glass_from_keep(it)) {
            // The same faces in the same order and blend, each pixel's colour fetched.
            const ShaderProgram& k = glass_keep_program();
            bound = &k;
            glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glEnable(GL_CULL_FACE);
            k.set("u_model", it.model);
            glActiveTexture(GL_TEXTURE2);
            for (int face = 0; face < 2; ++face) {
                probe_open(face == 0 ? "glass back kept" : "glass front kept", it.label);
                glCullFace(face == 0 ? GL_FRONT : GL_BACK);
                glBindTexture(GL_TEXTURE_2D, glass_keep_.color[face]);
                it.mesh->draw();
                probe_draw(it.mesh->index_count());
                ++draw_calls_;
            }
            glBindTexture(GL_TEXTURE_2D, 0);
            glActiveTexture(GL_TEXTURE0);
            ++objects_drawn_;
            reused_glass_ = true;
        } else if (glass) {
            // Premultiplied output; the far wall first so the near one lies over it.
            glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glEnable(GL_CULL_FACE);
            glCullFace(GL_FRONT);
            probe_open("glass back", it.label);
            draw_item(it, p);
            glCullFace(GL_BACK);
            probe_open("glass front", it.label);
            draw_item(it, p);
        } else {
            probe_open("blended", it.label);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            if (it.material.double_sided)
                glDisable(GL_CULL_FACE);
            else
                glEnable(GL_CULL_FACE);
            draw_item(it, p);
        }
    }
}

bool Renderer3D::still_keep_usable() {
    if (keep_.checked) return keep_.usable;
    keep_.checked = true;
    // The copy out of the window's framebuffer needs it single-sampled with 8-bit
    // colour, copied as it is: desktop GL converts no sRGB while GL_FRAMEBUFFER_SRGB
    // is off, GLES would decode an sRGB window.
    take_gl_errors();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
    GLint draw_buffer = GL_BACK;
    glGetIntegerv(GL_DRAW_BUFFER0, &draw_buffer);
    GLenum color = static_cast<GLenum>(draw_buffer);
    if (!gles_) color = draw_buffer == GL_FRONT ? GL_FRONT_LEFT : draw_buffer == GL_BACK ? GL_BACK_LEFT : color;
    auto query = [](GLenum attachment, GLenum what) {
        GLint v = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, what, &v);
        return v;
    };
    const GLint r = query(color, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE);
    const GLint g = query(color, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE);
    const GLint b = query(color, GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE);
    const GLint encoding = query(color, GL_FRAMEBUFFER_ATTACHMENT_COLOR_ENCODING);
    if (!take_gl_errors().empty()) return false;
    if (samples != 0 || r != 8 || g != 8 || b != 8) return false;
    if (encoding != GL_LINEAR && (gles_ || encoding != GL_SRGB)) return false;
    glGenFramebuffers(1, &keep_.fbo);
    glGenTextures(1, &keep_.color);
    keep_.usable = true;
    return true;
}

void Renderer3D::still_blit() {
    const Viewport& v = pass_.viewport;
    if (keep_.width != v.width || keep_.height != v.height) {
        keep_.width = v.width;
        keep_.height = v.height;
        define_screen_texture(keep_.color, v.width, v.height);
        glBindFramebuffer(GL_FRAMEBUFFER, keep_.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, keep_.color, 0);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, keep_.fbo);
    glBlitFramebuffer(v.x, v.y, v.x + v.width, v.y + v.height, 0, 0, v.width, v.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool Renderer3D::glass_from_keep(const Item& it) {
    GlassKeep& g = glass_keep_;
    if (!keep_still_ || pass_.target || !still_keep_usable()) return false;
    // One glass a pass: a second one would need keeps of its own.
    int glasses = 0;
    for (const Item& t : transparent_) glasses += t.material.kind == MaterialKind::Glass ? 1 : 0;
    if (glasses != 1) return false;
    std::vector<std::uint32_t> key;
    push_bits(key, pass_.view);
    push_bits(key, pass_.projection);
    push_bits(key, pass_.viewport);
    push_bits(key, static_cast<std::uint32_t>(pass_.mirrored));
    push_bits(key, lighting_);
    push_item(key, it.mesh, it.material, it.model);
    if (g.valid && key == g.key) return true;
    const bool held = key == g.last_key;
    g.last_key = std::move(key);
    if (!held) return false;

    probe_open("glass keep made", it.label);
    const Viewport& v = pass_.viewport;
    if (!g.fbo) {
        glGenFramebuffers(1, &g.fbo);
        glGenTextures(2, g.color);
    }
    // Drawn at the viewport's own place: shifted, the rasterizer's interpolation
    // differs in the last bits and a pixel here and there would come out a level off.
    const int width = v.x + v.width, height = v.y + v.height;
    if (g.width != width || g.height != height) {
        g.width = width;
        g.height = height;
        for (unsigned tex : g.color) define_screen_texture(tex, width, height);
    }
    // Every pixel of each face, nothing in front of it: the pass's depth test picks
    // the pixels when the keep is drawn. A closed convex glass covers a pixel once per face.
    // Drawn into a texture that lives only while the keep is made.
    unsigned drawn = 0;
    glGenTextures(1, &drawn);
    define_screen_texture(drawn, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, drawn, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glClearColor(0, 0, 0, 0);
    set_frame_uniforms(*glass_);
    // Upside down: the window's pixels are stored top row first, so its rasterizer
    // works on y mirrored; drawn mirrored here, the keep sees the same numbers.
    glass_->set("u_view_proj", glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, -1.0f, 1.0f)) * pass_.projection * pass_.view);
    glFrontFace(pass_.mirrored ? GL_CCW : GL_CW);
    glViewport(v.x, height - v.y - v.height, v.width, v.height);
    // A texture the software rasterizer drew into makes every later draw that samples
    // it wait for all drawing queued before it, once a frame; a copy the CPU uploaded
    // does not. So each face is drawn, read back once and kept as an upload.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int face = 0; face < 2; ++face) {
        glClear(GL_COLOR_BUFFER_BIT);
        glCullFace(face == 0 ? GL_FRONT : GL_BACK);
        draw_item(it, *glass_);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glBindTexture(GL_TEXTURE_2D, g.color[face]);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    --objects_drawn_;
    draw_calls_ -= 2;
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glDeleteTextures(1, &drawn);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glFrontFace(pass_.mirrored ? GL_CW : GL_CCW);
    glViewport(v.x, v.y, v.width, v.height);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    g.valid = take_gl_errors().empty();
    g.key = g.last_key;
    return g.valid;
}

const ShaderProgram& Renderer3D::glass_keep_program() {
    if (!glass_keep_program_) {
        glass_keep_program_ = std::make_unique<ShaderProgram>(shaders::kMeshVertex, R"(
uniform sampler2D u_glass;
uniform int u_keep_height;
out vec4 o_color;
void main() { o_color = texelFetch(u_glass, ivec2(int(gl_FragCoord.x), u_keep_height - 1 - int(gl_FragCoord.y)), 0); }
)");
        glass_keep_program_->use();
        glass_keep_program_->set("u_glass", 2);
    }
    const ShaderProgram& p = *glass_keep_program_;
    p.use();
    p.set("u_view_proj", pass_.projection * pass_.view);
    p.set("u_keep_height", glass_keep_.height);
    return p;
}

const ShaderProgram& Renderer3D::keep_program() {
    // The kept colour of the pixel, with the mesh's own depth: a depth copy is not
    // bit for bit on every driver (Mesa's goes through float), and a step off shows
    // where the glass meets the stand.
    if (!keep_program_) {
        keep_program_ = std::make_unique<ShaderProgram>(shaders::kMeshVertex, R"(
uniform sampler2D u_keep;
uniform vec2 u_keep_origin;
out vec4 o_color;
void main() { o_color = texelFetch(u_keep, ivec2(gl_FragCoord.xy - u_keep_origin), 0); }
)");
        keep_program_->use();
        keep_program_->set("u_keep", 1);
    }
    keep_program_->use();
    keep_program_->set("u_keep_origin", glm::vec2(pass_.viewport.x, pass_.viewport.y));
    return *keep_program_;
}

void Renderer3D::end() {
    if (!in_pass_) throw std::logic_error("Renderer3D::end without begin");
    in_pass_ = false;
    draw_calls_ = 0;
    objects_drawn_ = 0;
    reused_still_ = false;
    reused_glass_ = false;

    std::stable_sort(opaque_.begin(), opaque_.end(),
                     [](const Item& a, const Item& b) { return a.depth < b.depth; });
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });

    set_opaque_state();

    std::vector<std::size_t> still, moving;
    for (std::size_t i = 0; i < opaque_.size(); ++i)
        (opaque_[i].still && keepable(opaque_[i].material) ? still : moving).push_back(i);

    // Only opaque still draws are kept: a transparent one blends over whatever lies
    // behind it, the glass and the balls as well.
    bool keep = keep_still_ && !pass_.target && pass_.clear == kClearAll && !still.empty() && still_keep_usable();
    bool reuse = false;
    if (keep) {
        std::vector<std::uint32_t> key;
        push_bits(key, pass_.view);
        push_bits(key, pass_.projection);
        push_bits(key, pass_.viewport);
        push_bits(key, pass_.clear_color);
        push_bits(key, static_cast<std::uint32_t>(pass_.clear | (pass_.mirrored ? 256u : 0u)));
        push_bits(key, lighting_);
        for (std::size_t i : still) push_item(key, opaque_[i].mesh, opaque_[i].material, opaque_[i].model);
        reuse = keep_.valid && key == keep_.key;
        // Kept only once it held for two passes: an orbit does not pay a copy a frame.
        if (!reuse && key == keep_.last_key) {
            // The still ones alone, kept, then the pass cleared again and drawn in full.
            draw_opaque(still);
            probe_open("keep copy");
            still_blit();
            keep_.valid = take_gl_errors().empty();
            keep_.usable = keep_.valid;
            keep_.key = key;
            clear_pass();
            set_opaque_state();
        }
        keep_.last_key = std::move(key);
    }
    std::vector<std::size_t> all(opaque_.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    draw_opaque(all, reuse);
    reused_still_ = reuse;
    draw_transparent(0, transparent_.size());

    // Leave plain state for whoever draws next (usually the UI).
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glUseProgram(0);
    opaque_.clear();
    transparent_.clear();
    if (pass_.target) pass_.target->resolve();
    if (probe_) probe_->close();
}

}  // namespace gfx
