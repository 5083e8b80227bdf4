#pragma once
// What UI widgets need from the running app, handed in by whoever runs frames
// (the runtime), so the widget layer never reaches up for it.
#include <glm/glm.hpp>

namespace gfx {
class UiSprites;
}

namespace ui {

struct UiContext {
    glm::vec2 screen{1080.0f, 2340.0f};  // drawable size in pixels
    gfx::UiSprites* sprites = nullptr;   // the shared sprite set, while a renderer lives
};

UiContext& context();

}  // namespace ui
