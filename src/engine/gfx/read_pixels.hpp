#pragma once
#include "engine/gfx/image.hpp"
#include "engine/gfx/viewport.hpp"

namespace gfx {

class RenderTarget;

// Reads the currently bound framebuffer; `area` is in GL's bottom-left
// convention, the returned Image has its top row first.
Image read_pixels(const Viewport& area);

// Reads the whole target (resolving multisampling first). Leaves the
// previously bound framebuffer bound.
Image read_pixels(const RenderTarget& target);

}  // namespace gfx
