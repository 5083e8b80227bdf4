/*
 * Mirrors a button's pressable state in the opacity of its pictures, 1.0 when pressable and 0.3
 * when not.
 */
#include "settings/sz_c_color_by_on_off.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"

namespace plk {

namespace {
// The walk goes through children of any name, so an "Image" nested under other nodes is found;
// colour channels other than alpha are kept.
void paint(eng::GameObject& g, float a) {
    if (g.name == "Image")
        if (auto* im = g.get<ui::Image>()) im->color.a = a;
    for (std::size_t i = 0; i < g.child_count(); ++i) paint(*g.child(i), a);
}
}  // namespace

bool sz_c_color_by_on_off::pressable() const { return btn && btn->is_interactable(); }

void sz_c_color_by_on_off::on_enable() {
    if (!btn) btn = game_object().get<ui::Button>();
    // Painted here unconditionally, since update acts on changes alone and would miss a state that
    // was already set.
    is_on = pressable();
    sz_color(is_on ? 1.0f : 0.3f);
}

void sz_c_color_by_on_off::update() {
    const bool now = pressable();
    if (now == is_on) return;
    is_on = now;
    sz_color(now ? 1.0f : 0.3f);
}

void sz_c_color_by_on_off::sz_color(float i_a) { paint(game_object(), i_a); }

}  // namespace plk
