#include "engine/audio/sound_bank.hpp"

#include <array>

#include "engine/prefs/store.hpp"
#include "engine/scene/runtime.hpp"
#include "platform/platform.hpp"
#include "platform/synth.hpp"

namespace eng {

std::string_view clip_name(Clip clip) {
    switch (clip) {
        case Clip::Click: return "click";
        case Clip::BallHit: return "ball_hit";
        case Clip::GlassHit: return "glass_hit";
        case Clip::Pop: return "pop";
    }
    return "?";
}

namespace {
std::array<plat::Sound, 4>& made() {
    static std::array<plat::Sound, 4> m{};
    return m;
}
}  // namespace

void forget_sounds() { made() = {}; }

plat::Sound sound_for(Clip clip) {
    auto& audio = rt().platform().audio();
    auto& s = made()[static_cast<std::size_t>(clip)];
    if (!s) {
        std::vector<float> samples;
        switch (clip) {
            case Clip::Click: samples = plat::synth::ui_click(); break;
            case Clip::BallHit: samples = plat::synth::ball_hit(); break;
            case Clip::GlassHit: samples = plat::synth::glass_hit(); break;
            case Clip::Pop: samples = plat::synth::pop(); break;
        }
        s = audio.make_sound(std::string(clip_name(clip)), samples);
    }
    return s;
}

bool sound_enabled() { return rt().prefs().get_int("sound", 1) != 0; }

float sound_volume() { return rt().prefs().get_float("sound_volume", 1.0f); }

}  // namespace eng
