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
// (bind a RenderTarget first to draw offscreen). A batch closes when the
// texture or the scissor changes; end() uploads every batch's triangles at once
// and draws them in order. A texture passed to a draw must stay alive, and keep
// its pixels, until then.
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
    // A run of indices drawn with one texture and one clip.
    struct Batch {
        const Texture* texture;
        std::optional<PixelRect> scissor;
        std::size_t first, count;
    };
    void use_texture(const Texture* texture);
    void close_batch();
    void draw_batches();
    void apply_scissor(const std::optional<PixelRect>& rect) const;
    void push_shape(const Texture* texture, const FillShape& shape, const Color& tint);

    std::unique_ptr<ShaderProgram> program_;
    Texture white_;
    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
    std::vector<Vertex2D> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Batch> batches_;
    std::size_t batch_first_ = 0;
    const Texture* batch_texture_ = nullptr;
    Viewport viewport_;
    std::optional<PixelRect> scissor_;
    bool active_ = false;
    int draw_calls_ = 0;
};

}  // namespace gfx
