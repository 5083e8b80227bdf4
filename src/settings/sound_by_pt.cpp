/*
 * Chooses a clip and pitch for the sound component on the same object. The platform is settled at
 * compile time by the two own_ getters, awake applies their values, and pitched_click_prefab
 * builds a template that carries both components.
 */
#include "settings/sound_by_pt.hpp"

#include "engine/audio/one_shot_sound.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "platform/synth.hpp"

namespace plk {

const std::vector<eng::Clip>& sound_by_pt::own_sounds() const {
#if defined(__APPLE__)
    return sounds_ios;
#else
    return sounds_an;
#endif
}

float sound_by_pt::own_speed() const {
#if defined(__APPLE__)
    return ios_speed;
#else
    return an_speed;
#endif
}

void sound_by_pt::awake() {
    auto* s = game_object().get<eng::OneShotSound>();
    const auto& list = own_sounds();
    // An empty list leaves the pitch alone too, even if this platform's speed was set.
    if (!s || list.empty()) return;  // the prepared clip and pitch stay
    // One clip takes no random draw, so a template does not shift the run's choices.
    const std::size_t i =
        list.size() == 1 ? 0 : static_cast<std::size_t>(eng::random().range_int(0, static_cast<int>(list.size()) - 1));
    s->clip = list[i];
    s->pitch = own_speed();
}

eng::Prefab pitched_click_prefab(const std::string& name, float pitch) {
    return {name, [pitch](eng::GameObject& g) {
                auto& s = g.add<eng::OneShotSound>(eng::Clip::Click, 0.7f);
                s.real_time = true;
                // Playing faster shortens the clip, so its length is divided by the pitch: 1.25
                // gives 0.8 of the normal time and 0.8 gives 1.25 of it. The 0.05 s margin is not
                // scaled, and pitch must not be zero.
                s.lifetime = static_cast<float>(plat::synth::kUiClickMs) / 1000.0f / pitch + 0.05f;
                auto& pt = g.add<sound_by_pt>();
                pt.sounds_ios = pt.sounds_an = {eng::Clip::Click};
                pt.ios_speed = pt.an_speed = pitch;
            }};
}

}  // namespace plk
