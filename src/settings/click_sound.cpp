#include "settings/click_sound.hpp"

#include "engine/audio/one_shot_sound.hpp"
#include "platform/synth.hpp"

namespace plk {

eng::Prefab click_sound_prefab() {
    return {"ui_sound", [](eng::GameObject& g) {
                auto& s = g.add<eng::OneShotSound>(eng::Clip::Click, 0.7f);
                s.lifetime = static_cast<float>(plat::synth::kUiClickMs) / 1000.0f + 0.05f;
                s.real_time = true;  // clicks happen while the machine is paused too
            }};
}

}  // namespace plk
