#include "engine/audio/one_shot_sound.hpp"

#include "engine/core/json_writer.hpp"
#include "engine/core/scene.hpp"

namespace eng {

void OneShotSound::start() {
    if (lifetime >= 0.0f) scene().destroy(game_object(), lifetime);
    if (!sound_enabled() || sound_suspended()) return;
    auto h = sound_service().device->play(sound_for(clip), volume * sound_volume());
    played_ = static_cast<bool>(h);
}

void OneShotSound::dump(JsonWriter& w) const { w.key("clip").value(clip_name(clip)); }

}  // namespace eng
