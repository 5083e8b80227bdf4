#include "engine/gfx/renderer3d.hpp"

#include <algorithm>
#include <stdexcept>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/gfx/gl.hpp"
#include "engine/gfx/gl_api.hpp"
#include "engine/gfx/mesh.hpp"
#include "engine/gfx/render_target.hpp"
#include "engine/gfx/shader_program.hpp"
#include "engine/gfx/shaders_3d.hpp"
#include "engine/gfx/texture.hpp"

namespace gfx {

Renderer3D::Renderer3D()
    : surface_(std::make_unique<ShaderProgram>(shaders::kMeshVertex, shaders::surface_fragment())),
      glass_(std::make_unique<ShaderProgram>(shaders::kMeshVertex, shaders::glass_fragment())),
      gles_(context_is_gles()) {}

Renderer3D::~Renderer3D() = default;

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

    if (pass_.clear != kClearNone) {
        // glClear ignores the viewport; the scissor keeps it inside.
        glEnable(GL_SCISSOR_TEST);
        glScissor(v.x, v.y, v.width, v.height);
        GLbitfield bits = 0;
        if (pass_.clear & kClearColor) {
            const glm::vec4& c = pass_.clear_color;
            glClearColor(c.r, c.g, c.b, c.a);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        if (pass_.clear & kClearDepth) {
            glDepthMask(GL_TRUE);
            // GLES has only the float form; desktop GL before 4.1 only the double one.
            if (gles_)
                glClearDepthf(1.0f);
            else
                glClearDepth(1.0);
            bits |= GL_DEPTH_BUFFER_BIT;
        }
        glClear(bits);
        glDisable(GL_SCISSOR_TEST);
    }
}

void Renderer3D::submit(const Mesh& mesh, const Material& material, const glm::mat4& model) {
    if (!in_pass_) throw std::logic_error("Renderer3D::submit outside a pass");
    if (!mesh.valid()) return;
    glm::vec4 centre = pass_.view * model * glm::vec4(mesh.bounds().center, 1.0f);
    Item item{&mesh, material, model, -centre.z};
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
    p.set("u_unlit", m.kind == MaterialKind::Unlit ? 1 : 0);
    const bool textured = m.texture && m.texture->valid();
    p.set("u_has_texture", textured ? 1 : 0);
    p.set("u_flip_v", textured && m.texture->origin_bottom() ? 1 : 0);
    if (textured) m.texture->bind(0);
    item.mesh->draw();
    ++draw_calls_;
}

void Renderer3D::end() {
    if (!in_pass_) throw std::logic_error("Renderer3D::end without begin");
    in_pass_ = false;
    draw_calls_ = 0;

    std::stable_sort(opaque_.begin(), opaque_.end(),
                     [](const Item& a, const Item& b) { return a.depth < b.depth; });
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(pass_.mirrored ? GL_CW : GL_CCW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    if (!opaque_.empty()) {
        set_frame_uniforms(*surface_);
        for (const Item& it : opaque_) {
            if (it.material.double_sided)
                glDisable(GL_CULL_FACE);
            else
                glEnable(GL_CULL_FACE);
            draw_item(it, *surface_);
        }
    }

    if (!transparent_.empty()) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        const ShaderProgram* bound = nullptr;
        for (const Item& it : transparent_) {
            const bool glass = it.material.kind == MaterialKind::Glass;
            const ShaderProgram& p = glass ? *glass_ : *surface_;
            if (&p != bound) {
                set_frame_uniforms(p);
                bound = &p;
            }
            if (glass) {
                // Premultiplied output; the far wall first so the near one lies over it.
                glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                glEnable(GL_CULL_FACE);
                glCullFace(GL_FRONT);
                draw_item(it, p);
                glCullFace(GL_BACK);
                draw_item(it, p);
            } else {
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                    GL_ONE_MINUS_SRC_ALPHA);
                if (it.material.double_sided)
                    glDisable(GL_CULL_FACE);
                else
                    glEnable(GL_CULL_FACE);
                draw_item(it, p);
            }
        }
    }

    // Leave plain state for whoever draws next (usually the UI).
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(0);
    opaque_.clear();
    transparent_.clear();
    if (pass_.target) pass_.target->resolve();
}

}  // namespace gfx
