#pragma once
#include "engine/gfx/image.hpp"
#include "engine/gfx/viewport.hpp"

namespace gfx {

class RenderTarget;
class Texture;

// Reads the currently bound framebuffer; `area` is in GL's bottom-left
// convention, the returned Image has its top row first.
Image read_pixels(const Viewport& area);

// Reads the whole target (resolving multisampling first). Leaves the
// previously bound framebuffer bound.
Image read_pixels(const RenderTarget& target);
// Reads part of the target (bottom-left convention, like `area` above).
Image read_pixels(const RenderTarget& target, const Viewport& area);

// Reads a texture's pixels back, top row first as it was uploaded (alpha 255
// for 24-bit ones). Leaves the bound framebuffers as they were.
Image read_texture(const Texture& texture);

}  // namespace gfx
