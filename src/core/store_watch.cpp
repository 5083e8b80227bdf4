#include "core/store_watch.hpp"

#include "core/camera_loading.hpp"
#include "engine/prefs/store.hpp"
#include "engine/runtime/runtime.hpp"
#include "settings/language.hpp"

namespace plk {

void store_watch::awake() {
    // The launch told of a store that was not saving from the start.
    told_ = !eng::rt().prefs().persistent();
}

void store_watch::update() {
    if (told_) return;
    auto& store = eng::rt().prefs();
    if (store.persistent()) return;
    told_ = true;
    camera_loading::tell_if_not_saving(store.get_string(kLanguageKey, ""));
}

}  // namespace plk
