#pragma once
// A picture for UI images: a texture (owned or borrowed) and, for sliced
// images, the fixed border in texture pixels.
#include <memory>

#include "engine/gfx/nine_slice.hpp"
#include "engine/gfx/texture.hpp"

namespace ui {

struct Sprite {
    std::shared_ptr<const gfx::Texture> texture;
    gfx::Borders border;

    // Refers to a texture that outlives every image using it (e.g. gfx::UiSprites).
    static Sprite borrow(const gfx::Texture& t, gfx::Borders border = {}) {
        return {std::shared_ptr<const gfx::Texture>(std::shared_ptr<void>(), &t), border};
    }
    static Sprite own(gfx::Texture t, gfx::Borders border = {}) {
        return {std::make_shared<const gfx::Texture>(std::move(t)), border};
    }
    explicit operator bool() const { return texture && texture->valid(); }
};

}  // namespace ui
