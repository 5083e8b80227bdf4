/*
 * Declares the sprite shader sources; pointers and text are both constant.
 */
#pragma once

namespace gfx::shaders {

extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;

}  // namespace gfx::shaders
