#pragma once
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/gfx/lighting.hpp"
#include "engine/gfx/material.hpp"
#include "engine/gfx/viewport.hpp"

namespace gfx {

class Mesh;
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
// without depth writes). Needs a current GL context for its whole life.
class Renderer3D {
public:
    Renderer3D();
    ~Renderer3D();
    Renderer3D(const Renderer3D&) = delete;
    Renderer3D& operator=(const Renderer3D&) = delete;

    void set_lighting(const Lighting& lighting) { lighting_ = lighting; }
    const Lighting& lighting() const { return lighting_; }

    void begin(const PassDesc& pass);
    // The mesh and the material's texture must live until end().
    void submit(const Mesh& mesh, const Material& material, const glm::mat4& model);
    void end();

    // Draw calls issued by the last end() (glass counts twice).
    int draw_calls() const { return draw_calls_; }

private:
    struct Item {
        const Mesh* mesh;
        Material material;
        glm::mat4 model;
        float depth;
    };

    void draw_item(const Item& item, const ShaderProgram& program);
    void set_frame_uniforms(const ShaderProgram& program) const;

    std::unique_ptr<ShaderProgram> surface_;
    std::unique_ptr<ShaderProgram> glass_;
    Lighting lighting_;
    PassDesc pass_;
    bool in_pass_ = false;
    bool gles_ = false;  // of the context it was made in
    std::vector<Item> opaque_;
    std::vector<Item> transparent_;
    int draw_calls_ = 0;
};

}  // namespace gfx
