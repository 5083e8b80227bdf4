/*
 * Polls the store each frame and, once it stops being persistent with the user untold, passes the
 * stored language to camera_loading.
 */
#include "core/store_watch.hpp"

#include "core/camera_loading.hpp"
#include "engine/prefs/store.hpp"
#include "engine/runtime/runtime.hpp"
#include "settings/language.hpp"

namespace plk {

void store_watch::update() {
    auto& store = eng::rt().prefs();
    if (store.persistent() || store.user_told()) return;
    camera_loading::tell_if_not_saving(store.get_string(kLanguageKey, ""));
}

}  // namespace plk
