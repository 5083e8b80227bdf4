#pragma once
// A sound object: plays its clip once when it starts (if sounds are on) and
// removes itself after its lifetime (or its owner removes it).
#include "engine/audio/sound_bank.hpp"
#include "engine/core/object.hpp"

namespace eng {

class OneShotSound : public Component {
public:
    Clip clip = Clip::Click;
    float volume = 1.0f;
    float pitch_jitter = 0.0f;
    // Seconds after it starts when its object goes; below 0 the owner removes it.
    float lifetime = -1.0f;
    explicit OneShotSound(Clip c = Clip::Click, float v = 1.0f) : clip(c), volume(v) {}
    std::string_view kind() const override { return "OneShotSound"; }
    void start() override;
    void dump(JsonWriter& w) const override;
    bool played() const { return played_; }

private:
    bool played_ = false;
};

}  // namespace eng
