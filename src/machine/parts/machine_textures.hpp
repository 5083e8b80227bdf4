#pragma once
// Small pictures made in code for the scene (glows, rings).
#include <memory>

namespace gfx {
class Texture;
}

namespace plk {

// White radial glow fading to transparent at the rim.
std::shared_ptr<gfx::Texture> glow_texture();
// Soft dark blob for contact shadows.
std::shared_ptr<gfx::Texture> shadow_texture();

}  // namespace plk
