/*
 * Starts one clip and sees to its object's removal: a game-time lifetime is handed to the scene in
 * start, a real-time one is checked against the unscaled clock in update.
 */
#include "engine/audio/one_shot_sound.hpp"

#include "engine/core/json_writer.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"

namespace eng {

void OneShotSound::start() {
    started_ = time().unscaled_time;
    // Comes before the early returns, so a muted or suspended sound still has its object removed
    // on time.
    if (lifetime >= 0.0f && !real_time) scene().destroy(game_object(), lifetime);
    const auto& service = sound_service();
    if (!service.device || sound_suspended()) return;
    if (!switch_on(switch_key)) return;
    played_volume_ = volume * sound_volume();
    plat::Sound sound = sound_for(clip);
    if (pitch != 1.0f) sound = service.device->pitched(sound, pitch);
    auto h = service.device->play(sound, played_volume_);
    played_ = static_cast<bool>(h);
}

void OneShotSound::update() {
    if (!real_time || lifetime < 0.0f || gone_) return;
    if (time().unscaled_time - started_ >= lifetime) {
        // Keeps later updates from asking for the removal again.
        gone_ = true;
        scene().destroy(game_object());
    }
}

void OneShotSound::dump(JsonWriter& w) const {
    w.key("clip").value(clip_name(clip));
    if (pitch != 1.0f) w.key("pitch").value(pitch);
}

}  // namespace eng
