#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/gfx/color.hpp"
#include "engine/gfx/fill_geometry.hpp"
#include "engine/gfx/nine_slice.hpp"
#include "engine/gfx/texture.hpp"
#include "engine/gfx/viewport.hpp"

namespace gfx {

class ShaderProgram;

struct Vertex2D {
    glm::vec2 pos;
    glm::vec2 uv;
    std::uint8_t color[4];  // sRGB tint, straight alpha
};

// Batched textured triangles for UI. Draws into whatever framebuffer is bound
// (bind a RenderTarget first to draw offscreen). A batch is flushed when the
// texture or the scissor changes, and at end(); a texture passed to a draw
// must stay alive until then.
class Renderer2D {
public:
    Renderer2D();
    ~Renderer2D();
    Renderer2D(const Renderer2D&) = delete;
    Renderer2D& operator=(const Renderer2D&) = delete;

    // Pixel canvas: (0,0) is the top-left of the viewport, y grows downwards.
    void begin_pixels(int width, int height);
    // Any canvas: positions (x, y, 0) go through `matrix`, e.g. projection *
    // view * canvas model for a world-space canvas. depth_test lets 3D
    // scenery hide parts of it.
    void begin(const glm::mat4& matrix, const Viewport& viewport, bool depth_test = false);
    void end();

    // A null texture draws the tint as a flat colour.
    void draw(const Texture* texture, const Rect& dst, const Color& tint = Color{1.0f},
              const Rect& uv = {0, 0, 1, 1}, const Fill& fill = {});
    // Rotated about the centre of dst, clockwise on a pixel canvas.
    void draw_rotated(const Texture* texture, const Rect& dst, float radians,
                      const Color& tint = Color{1.0f}, const Rect& uv = {0, 0, 1, 1});
    void draw_nine_slice(const Texture& texture, const Rect& dst, const Borders& border_px,
                         const Color& tint = Color{1.0f}, float border_scale = 1.0f);
    // Raw triangles (uvs already in the texture's own orientation).
    void draw_triangles(const Texture* texture, std::span<const Vertex2D> vertices,
                        std::span<const std::uint32_t> indices);

    // Clip rectangle in pixels, top-left origin within the viewport.
    void set_scissor(const PixelRect& rect);
    void clear_scissor();

    const Texture& white_texture() const { return white_; }
    // Draw calls issued since begin.
    int draw_calls() const { return draw_calls_; }

private:
    void use_texture(const Texture* texture);
    void flush();
    void push_shape(const Texture* texture, const FillShape& shape, const Color& tint);

    std::unique_ptr<ShaderProgram> program_;
    Texture white_;
    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
    std::vector<Vertex2D> vertices_;
    std::vector<std::uint32_t> indices_;
    const Texture* batch_texture_ = nullptr;
    Viewport viewport_;
    std::optional<PixelRect> scissor_;
    bool active_ = false;
    int draw_calls_ = 0;
};

}  // namespace gfx
