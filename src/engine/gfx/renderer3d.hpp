#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/gfx/lighting.hpp"
#include "engine/gfx/material.hpp"
#include "engine/gfx/viewport.hpp"

namespace gfx {

class Mesh;
class PassProbe;
class RenderTarget;
class ShaderProgram;

enum ClearFlags : unsigned {
    kClearNone = 0,
    kClearColor = 1u << 0,
    kClearDepth = 1u << 1,
    kClearAll = kClearColor | kClearDepth,
};

struct PassDesc {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    Viewport viewport;                   // zero width: the whole target / current viewport
    glm::vec4 clear_color{0, 0, 0, 1};   // sRGB
    unsigned clear = kClearAll;
    RenderTarget* target = nullptr;      // nullptr: the window's framebuffer
    // The projection mirrors one axis (a left-handed view): front faces wind the other way.
    bool mirrored = false;
};

// Collects the draws of one pass and issues them at end(): opaque front to
// back, then transparent back to front (glass as back faces, then front faces,
// without depth writes). Opaque draws of one mesh that differ only in their
// transform, colours and picture go out as one instanced draw, the pictures
// copied into layers of a texture array. Needs a current GL context for its
// whole life.
class Renderer3D {
public:
    Renderer3D();
    ~Renderer3D();
    Renderer3D(const Renderer3D&) = delete;
    Renderer3D& operator=(const Renderer3D&) = delete;

    void set_lighting(const Lighting& lighting) { lighting_ = lighting; }
    const Lighting& lighting() const { return lighting_; }

    void begin(const PassDesc& pass);
    // Clears `what` (kClear* bits; depth takes the stencil with it) inside `area` of the
    // bound framebuffer, colour to `colour`. Outside a pass too.
    void clear(const Viewport& area, unsigned what, const glm::vec4& colour = glm::vec4(0.0f)) const;
    // The mesh and the material's texture must live until end(). `still`: expected
    // to look the same next frame; while every opaque still draw of a pass on the
    // window, the pass itself and the lighting stay the same, those meshes take their
    // colour from a copy of an earlier frame instead of being lit again.
    // `label` names the draw in a probe's parts and must live until end().
    void submit(const Mesh& mesh, const Material& material, const glm::mat4& model, bool still = false,
                const char* label = nullptr);
    void end();

    // Off: label spheres are drawn as meshes, never traced.
    void set_trace_spheres(bool on) { trace_spheres_ = on; }
    // Off: traced spheres write their depth in their shading pass and shade every pixel
    // they cover (no stencil).
    void set_stencil_spheres(bool on) { stencil_spheres_ = on; }
    // Draw calls issued by the last end() (glass counts twice, a batch once).
    int draw_calls() const { return draw_calls_; }
    // Objects drawn by the last end(), each instance of a batch counted.
    int objects_drawn() const { return objects_drawn_; }
    // Whether the last end() drew its still meshes with their kept colour.
    bool reused_still() const { return reused_still_; }
    // Whether the last end() drew the glass with its kept colour.
    bool reused_glass() const { return reused_glass_; }
    // Off: every pass is drawn in full, glass included (the pixels are the same
    // either way, within one level).
    void set_keep_still(bool on) { keep_still_ = on; }
    // Times every part of the passes into `probe` (benchmarks only); nullptr: off.
    void set_probe(PassProbe* probe) { probe_ = probe; }

private:
    struct Item {
        const Mesh* mesh;
        Material material;
        glm::mat4 model;
        float depth;
        bool still;
        const char* label;
    };

    // The colour of the window's opaque still draws as drawn last; later passes draw
    // those meshes with it instead of their lighting.
    struct StillKeep {
        bool checked = false, usable = false;  // the window's framebuffer allows it
        unsigned fbo = 0, color = 0;  // colour: a texture
        int width = 0, height = 0;
        bool valid = false;
        std::vector<std::uint32_t> key;       // what the kept pixels were drawn from
        std::vector<std::uint32_t> last_key;  // the previous pass's, kept or not
    };

    // The glass's own colour, back and front faces, as its shader gave it for the
    // window's pass: it depends only on the view, the lighting and the glass, so
    // while those stay the same each frame fetches it instead of shading again.
    struct GlassKeep {
        unsigned fbo = 0, color[2] = {0, 0};  // back faces, front faces
        int width = 0, height = 0;
        bool valid = false;
        std::vector<std::uint32_t> key, last_key;
    };

    // Pictures of one size and kind in the layers of a 2D texture array.
    struct PictureArray {
        unsigned id = 0;
        int capacity = 0;
        std::vector<std::uint64_t> layer_serial;  // 0: free
        std::unordered_map<std::uint64_t, int> layer_of;
    };
    struct Batch {
        std::vector<std::size_t> items;  // indices into opaque_, front to back
    };

    void draw_item(const Item& item, const ShaderProgram& program);
    // The opaque items of `which` (indices into opaque_, front to back), batched.
    // `from_keep`: still draws take their colour from the keep.
    void draw_opaque(const std::vector<std::size_t>& which, bool from_keep = false);
    void draw_transparent(std::size_t from, std::size_t to);
    void set_opaque_state() const;
    bool still_keep_usable();
    // Whether the glass `it` may be drawn from the glass keep, making the keep first
    // when its bits held for two passes.
    bool glass_from_keep(const Item& it);
    const ShaderProgram& glass_keep_program();
    void still_blit();
    const ShaderProgram& keep_program();
    void clear_pass();
    // `traced`: as traced spheres (traceable), with its program in use.
    void draw_batch(const Batch& batch, bool traced);
    // Layers for the batch's pictures, copying in those not there yet; -1 for an
    // item whose picture found no layer (it is drawn on its own).
    std::vector<int> picture_layers(const Batch& batch);
    void set_frame_uniforms(const ShaderProgram& program) const;
    // What a batched draw takes from its material: the shading numbers and the picture array.
    void set_batch_material(const ShaderProgram& program, const Material& m);

    // Made on first use, one per kind (shaders::surface_fragment).
    const ShaderProgram& surface(bool instanced, bool textured, bool unlit, bool untinted, bool traced,
                                 bool by_stencil = false, bool nearest_picture = false);
    const ShaderProgram& surface_for(const Material& m, bool instanced, bool traced = false, bool by_stencil = false);
    // The stencil way for a pass's one traced batch: each sphere's depth and index into
    // the stencil now, every other opaque draw writing 0, and each sphere shaded on its
    // own index once the opaque draws are done, so hidden pixels are never shaded.
    bool stencil_usable();
    void trace_by_stencil(const Material& m, float radius, int count);
    void shade_by_stencil();
    struct StencilTrace {
        bool planned = false;
        // One traced batch of the pass: spheres whose outlines do not meet on screen
        // share an index and a draw, the indices running on from the batch before.
        struct Traced {
            Material material;
            float radius = 0.0f;
            int count = 0, first_index = 1;
            std::vector<std::pair<int, int>> groups;  // first sphere, spheres
        };
        std::vector<Traced> traced;  // depth and indices in, waiting to be shaded
        int spheres = 0, indices = 0;  // placed so far in the pass
    };
    StencilTrace stencil_trace_;
    bool stencil_checked_ = false, stencil_usable_ = false;
    unsigned traced_vao_ = 0, traced_vbo_ = 0, traced_ebo_ = 0;
    std::vector<float> traced_vertices_;
    std::unique_ptr<ShaderProgram> sphere_depth_;
    // Whether the batch's spheres may be traced: a label sphere, a perspective view and
    // every model a turn and one scale.
    bool traceable(const Batch& batch) const;

    std::unique_ptr<ShaderProgram> surfaces_[128];
    std::unique_ptr<Mesh> sphere_quad_;  // the outline of a traced sphere's polygon
    unsigned instance_buffer_ = 0;
    unsigned copy_fbos_[2] = {0, 0};
    int max_layers_ = 0;
    std::unordered_map<std::uint64_t, PictureArray> arrays_;  // by size and options
    std::vector<float> instance_data_;
    int objects_drawn_ = 0;
    std::unique_ptr<ShaderProgram> glass_;
    std::unique_ptr<ShaderProgram> keep_program_;
    Lighting lighting_;
    PassDesc pass_;
    bool in_pass_ = false;
    bool gles_ = false;  // of the context it was made in
    std::vector<Item> opaque_;
    std::vector<Item> transparent_;
    int draw_calls_ = 0;
    StillKeep keep_;
    GlassKeep glass_keep_;
    std::unique_ptr<ShaderProgram> glass_keep_program_;
    bool keep_still_ = true;
    bool reused_still_ = false;
    bool reused_glass_ = false;
    bool trace_spheres_ = true;
    bool stencil_spheres_ = true;
    PassProbe* probe_ = nullptr;
    void probe_open(const char* kind, const char* label = nullptr);
    void probe_draw(std::int64_t vertices);
};

}  // namespace gfx
