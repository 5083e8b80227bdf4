/*
 * Holds the one UiContext, created on first use and shared by reference, and instantiates its
 * click template.
 */
#include "engine/ui/ui_context.hpp"

#include "engine/core/scene.hpp"

namespace ui {

UiContext& context() {
    static UiContext c;
    return c;
}

void click(eng::Scene& scene) {
    if (context().click_sound) scene.instantiate(context().click_sound);
}

}  // namespace ui
