/*
 * Runs the start-up scene in one pass of awake, then polls each frame until the play scene may
 * load. awake writes the version and language keys, sets the shared screen shape and registers a
 * callback for a store lost later. That callback and the launch itself both go through
 * tell_if_not_saving, whose told flag in the store limits them to one dialog. is_set links awake
 * to update: no switch happens before it is true.
 */
#include "core/camera_loading.hpp"

#include "core/background_color.hpp"
#include "core/language_code.hpp"
#include "core/player_names.hpp"
#include "engine/core/time.hpp"
#include "engine/prefs/store.hpp"
#include "engine/scene/camera.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/text.hpp"
#include "platform/dialogs.hpp"
#include "platform/platform.hpp"
#include "platform/version.hpp"
#include "settings/texts/texts.hpp"

namespace plk {

void camera_loading::awake() {
    auto& rt = eng::rt();
    auto& prefs = rt.prefs();
    auto& platform = rt.platform();
    if (bg_camera) bg_camera->clear_color = stored_background_color(prefs.get_string(player_names::setting_bg_color, ""));
    glm::vec2 s = rt.screen_size();
    // Checking the height first avoids dividing by zero. A 1080 x 2400 screen gives 0.45 and so 1;
    // 1080 x 1920 gives 0.5625 and stays 0.
    player_names::screen_zt = (s.y > 0.0f && s.x / s.y < 0.56f) ? 1 : 0;
    if (loading_txt) loading_txt->game_object().set_active(false);
    platform.busy().show();
    prefs.set_string(kVersionKey, plat::version_text());
    is_set = false;
    std::string code = language_code_for_locale(platform.locale().current());
    // store_watch reads this key back to choose the language of a later warning.
    prefs.set_string(kLanguageKey, code);
    use_stored_language_for_texts();
    tell_if_not_saving(code);
    // A device that loses its storage later says so the same way, once.
    rt.on_store_lost = [code] { tell_if_not_saving(code); };
    if (loading_txt) {
        loading_txt->text = std::string(txt("loading", language_of(code)));
        is_set = true;
        loading_txt->game_object().set_active(true);
    } else {
        is_set = true;
    }
}

void camera_loading::tell_if_not_saving(std::string_view code) {
    auto& store = eng::rt().prefs();
    if (store.user_told()) return;
    const char* key = nullptr;
    switch (store.mode()) {
        case prefs::store_mode::normal: return;
        case prefs::store_mode::read_only: key = "store_read_only"; break;
        case prefs::store_mode::locked: key = "store_locked"; break;
        case prefs::store_mode::memory:
            key = store.stopped_writing() ? "store_write_failed" : "store_memory";
            break;
    }
    // Set before the dialog opens, so a further call returns at the check above.
    store.set_user_told();
    // Once a launch, in the user's language; the app carries on meanwhile.
    const Language lang = language_of(code);
    eng::rt().platform().dialogs().show(std::string(txt("store_title", lang)), std::string(txt(key, lang)),
                                        {{std::string(txt("dialog_ok", lang)), nullptr}}, plat::DialogKind::Warning);
}

bool camera_loading::ready_to_switch() const {
    // No splash screen is shown on this platform, so it has always finished.
    return is_set && eng::time().since_scene_load() > 1.0 && eng::time().time_scale == 1.0f;
}

void camera_loading::update() {
    if (ready_to_switch()) load_play();
}

void camera_loading::load_play() { eng::rt().load_scene("play_0"); }

}  // namespace plk
