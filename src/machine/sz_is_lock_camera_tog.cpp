/*
 * Keeps the button's tint in step with the stored camera lock, where a missing entry counts as 0,
 * unlocked. Each click reads the store again, so the stored value decides the flip, not the colour
 * shown.
 */
#include "machine/sz_is_lock_camera_tog.hpp"

#include "core/player_names.hpp"
#include "engine/prefs/store.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/image.hpp"

namespace plk {

void sz_is_lock_camera_tog::on_enable() {
    if (tog_tu) tog_tu->color = eng::rt().prefs().get_int(player_names::is_lock_camera, 0) != 0 ? on_c : off_c;
}

void sz_is_lock_camera_tog::sz_tog_date() {
    auto& prefs = eng::rt().prefs();
    if (prefs.get_int(player_names::is_lock_camera, 0) != 0) {
        if (tog_tu) tog_tu->color = off_c;
        prefs.set_int(player_names::is_lock_camera, 0);
    } else {
        if (tog_tu) tog_tu->color = on_c;
        prefs.set_int(player_names::is_lock_camera, 1);
    }
}

}  // namespace plk
