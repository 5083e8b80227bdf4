#pragma once
// A sound object: plays its clip once when it starts (unless the switch it obeys
// is muted) and removes itself after its lifetime (or its owner removes it).
#include <string>

#include "engine/audio/sound_bank.hpp"
#include "engine/core/object.hpp"

namespace eng {

class OneShotSound : public Component {
public:
    Clip clip = Clip::Click;
    float volume = 1.0f;
    // Playback pitch: 1 as made, 2 an octave up (and half as long).
    float pitch = 1.0f;
    // Seconds after it starts when its object goes; below 0 the owner removes it.
    float lifetime = -1.0f;
    // The lifetime counts real time, so the copy goes on time while the game is
    // paused (interface clicks); otherwise it counts game time.
    bool real_time = false;
    // The stored switch this sound obeys: 0 or missing plays, anything else mutes.
    std::string switch_key = "sound";
    explicit OneShotSound(Clip c = Clip::Click, float v = 1.0f) : clip(c), volume(v) {}
    std::string_view kind() const override { return "OneShotSound"; }
    void start() override;
    void update() override;
    void dump(JsonWriter& w) const override;
    bool played() const { return played_; }
    // Volume the play was asked for (the stored factor applied); 0 when silent.
    float played_volume() const { return played_volume_; }

private:
    bool played_ = false;
    bool gone_ = false;
    float played_volume_ = 0.0f;
    double started_ = 0.0;
};

}  // namespace eng
