#pragma once
// The app's clips, synthesized on first use and kept for the run.
#include <string_view>

#include "platform/audio.hpp"

namespace prefs {
class store;
}

namespace eng {

enum class Clip { Click, BallHit, GlassHit, Pop };

// The device sounds play on and the store that holds the sound switch, handed in
// by whoever runs the app; with no device nothing plays.
struct SoundService {
    plat::Audio* device = nullptr;
    prefs::store* prefs = nullptr;
};
void install_sound(SoundService service);
const SoundService& sound_service();

plat::Sound sound_for(Clip clip);
std::string_view clip_name(Clip clip);
// Stored switch and volume: "sound" (0 on, any other value muted; missing means on) and
// "sound_volume" (a factor, missing means 1).
bool sound_enabled();
// A stored on/off switch of the same kind ("sound" among them): 0 or missing is on.
bool switch_on(std::string_view key);
// While the app is in the background nothing new starts, whatever the switch says.
void set_sound_suspended(bool suspended);
bool sound_suspended();
// Drops the clips made for the current audio device (it is about to close).
void forget_sounds();
float sound_volume();

}  // namespace eng
