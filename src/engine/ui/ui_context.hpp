#pragma once
// What UI widgets need from the running app, handed in by whoever runs frames
// (the runtime), so the widget layer never reaches up for it.
#include <glm/glm.hpp>

#include "engine/core/prefab.hpp"

namespace gfx {
struct UiSprites;
class TextRasterizer;
}
namespace eng {
class Scene;
}
namespace plat {
class Input;
class Clipboard;
class Window;
}

namespace ui {

struct UiContext {
    glm::vec2 screen{1080.0f, 2340.0f};  // drawable size in pixels
    gfx::UiSprites* sprites = nullptr;   // the shared sprite set, while a renderer lives
    // The running app's input, clipboard, window and text; null without one
    // (layout-only tests), and widgets then skip what needs them.
    const plat::Input* input = nullptr;
    plat::Clipboard* clipboard = nullptr;
    plat::Window* window = nullptr;
    gfx::TextRasterizer* text = nullptr;
    // The app's click template: kit controls that make a click (sheet close and
    // back buttons, question buttons, buttons with `clicks` set) copy it.
    eng::Prefab click_sound{};
};

UiContext& context();

// One copy of the click template in `scene`; nothing without one.
void click(eng::Scene& scene);

}  // namespace ui
