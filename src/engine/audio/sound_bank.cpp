/*
 * Synthesizes each clip when it is first asked for, keeps the result, and answers whether and how
 * loudly sounds may play. The installed service, the suspended flag and the made sounds are shared
 * by the whole program. Installing another service leaves the made sounds in place, so
 * forget_sounds has to be called when the device changes.
 */
#include "engine/audio/sound_bank.hpp"

#include <array>
#include <functional>
#include <map>
#include <string>

#include "engine/prefs/kept_value.hpp"
#include "engine/prefs/store.hpp"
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
// Indexed by the Clip's value, so a new enumerator needs a larger array as well as a case in both
// switches.
std::array<plat::Sound, 4>& made() {
    static std::array<plat::Sound, 4> m{};
    return m;
}

SoundService& service() {
    static SoundService s;
    return s;
}
bool g_suspended = false;
}  // namespace

void set_sound_suspended(bool suspended) { g_suspended = suspended; }
bool sound_suspended() { return g_suspended; }

void install_sound(SoundService s) { service() = s; }
const SoundService& sound_service() { return service(); }

void forget_sounds() { made() = {}; }

plat::Sound sound_for(Clip clip) {
    auto& s = made()[static_cast<std::size_t>(clip)];
    // Without a device the empty slot is returned and stays empty, so a later call can still make
    // the sound.
    if (!s && service().device) {
        std::vector<float> samples;
        switch (clip) {
            case Clip::Click: samples = plat::synth::ui_click(); break;
            case Clip::BallHit: samples = plat::synth::ball_hit(); break;
            case Clip::GlassHit: samples = plat::synth::glass_hit(); break;
            case Clip::Pop: samples = plat::synth::pop(); break;
        }
        s = service().device->make_sound(std::string(clip_name(clip)), samples);
    }
    return s;
}

// Every sound that starts asks these: kept, read from the store again only
// after it changed.
bool switch_on(std::string_view key) {
    auto* p = service().prefs;
    if (!p) return true;
    static std::map<std::string, prefs::kept_value<int>, std::less<>> switches;
    auto it = switches.find(key);
    // One kept value per key, made on first request with 0 as its default.
    if (it == switches.end()) it = switches.emplace(std::string(key), prefs::kept_value<int>(std::string(key), 0)).first;
    return it->second.get(*p) == 0;
}

bool sound_enabled() { return service().device && switch_on("sound"); }

float sound_volume() {
    auto* p = service().prefs;
    static prefs::kept_value<float> volume("sound_volume", 1.0f);
    return p ? volume.get(*p) : 1.0f;
}

}  // namespace eng
