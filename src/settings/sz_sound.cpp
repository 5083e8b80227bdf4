/*
 * Flips the stored sound flag on a click and repaints the icon from it. The flag lives in
 * preferences and is read afresh each time, so the component keeps no copy that could go stale.
 */
#include "settings/sz_sound.hpp"

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/gfx/sprites.hpp"
#include "engine/prefs/store.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_context.hpp"

namespace plk {

bool sz_sound::muted() { return eng::rt().prefs().get_int(kSoundKey, 0) != 0; }

void sz_sound::on_enable() { paint(); }

void sz_sound::paint() {
    if (!if_sound) return;
    const bool off = muted();
    if_sound->color = off ? off_c : on_c;
    // Without a sprite set the icon still changes colour and keeps its old picture.
    if (auto* sp = ui::context().sprites)
        if_sound->sprite = ui::Sprite::borrow(sp->icon(off ? gfx::Icon::SoundOff : gfx::Icon::SoundOn));
}

void sz_sound::sz_play_sound() {
    // Any muted value turns into 0, so a stored 2 becomes 0 on the first press and 1 on the next.
    eng::rt().prefs().set_int(kSoundKey, muted() ? 0 : 1);
    paint();
}

sz_sound& make_sound_switch(eng::GameObject& icon_button) {
    auto& sw = icon_button.add<sz_sound>();
    if (auto* icon = icon_button.find("icon")) sw.if_sound = icon->get<ui::Image>();
    if (auto* btn = icon_button.get<ui::Button>()) {
        auto* target = &sw;
        btn->on_click.add_listener([target] { target->sz_play_sound(); });
    }
    return sw;
}

}  // namespace plk
