#include "engine/audio/one_shot_sound.hpp"

#include "engine/core/json_writer.hpp"
#include "engine/scene/runtime.hpp"
#include "platform/platform.hpp"

namespace eng {

void OneShotSound::start() {
    if (!sound_enabled()) return;
    auto h = rt().platform().audio().play(sound_for(clip), volume * sound_volume());
    played_ = static_cast<bool>(h);
}

void OneShotSound::dump(JsonWriter& w) const { w.key("clip").value(clip_name(clip)); }

}  // namespace eng
