/*
 * Times a press and activates an object when it has lasted long enough. A press restarts the
 * timer, update adds frame time while the hold is on, and a release clears it. The object stays
 * active after the release, as nothing here hides it.
 */
#include "settings/active_by_holding.hpp"

#include "engine/core/time.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "engine/ui/ui_context.hpp"
#include "platform/input.hpp"

namespace plk {

void active_by_holding::ks_add() {
    add_time = 0.0f;
    is_an = true;
}

void active_by_holding::js_add() {
    add_time = 0.0f;
    is_an = false;
}

void active_by_holding::update() {
    // Ends the hold even if the control receives no release event, once no touch and no left
    // button is down.
    if (const auto* in = ui::context().input)
        if (in->touches().empty() && !in->mouse_held(plat::MouseButton::Left)) is_an = false;
    // Once the limit is reached the timer stays there, so the object is activated once per press;
    // the next ks_add starts from zero.
    if (!is_an || add_time >= max_kai_time) return;
    add_time += eng::time().delta;
    if (add_time >= max_kai_time)
        if (auto* o = eng::get(active_obj)) o->set_active(true);
}

active_by_holding& make_long_press(eng::GameObject& control, float seconds, eng::GameObject& shows) {
    auto& hold = control.add<active_by_holding>();
    hold.max_kai_time = seconds;
    hold.active_obj = shows.ref();
    auto* h = &hold;
    auto* ph = control.get<ui::PointerHandler>();
    if (!ph) ph = &control.add<ui::PointerHandler>();
    ph->on_press = [h](const ui::PointerEvent&) { h->ks_add(); };
    ph->on_release = [h](const ui::PointerEvent&) { h->js_add(); };
    return hold;
}

}  // namespace plk
