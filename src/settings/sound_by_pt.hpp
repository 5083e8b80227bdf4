#pragma once
// The per-platform twin of the click: a sound copy that plays one of its
// platform's clips (picked at random when there are several) at that platform's
// pitch. Switch, volume, lifetime and self-removal are the OneShotSound's on the
// same object; this only chooses the clip and pitch before it starts.
#include <string>
#include <vector>

#include "engine/audio/sound_bank.hpp"
#include "engine/core/component.hpp"
#include "engine/core/prefab.hpp"

namespace plk {

class sound_by_pt : public eng::Component {
public:
    std::vector<eng::Clip> sounds_ios;  // Apple devices
    std::vector<eng::Clip> sounds_an;   // every other platform
    float ios_speed = 1.0f;
    float an_speed = 1.0f;

    std::string_view kind() const override { return "sound_by_pt"; }
    void awake() override;

    // The list and pitch this build plays.
    const std::vector<eng::Clip>& own_sounds() const;
    float own_speed() const;
};

// A click-like template named `name`: the click clip at `pitch` (shorter and
// higher above 1), obeying the sound switch, removing itself once it has played.
// Ball grids: a selection clicks higher, a deselection lower.
inline constexpr float kSelectPitch = 1.25f;
inline constexpr float kDeselectPitch = 0.8f;
eng::Prefab pitched_click_prefab(const std::string& name, float pitch);

}  // namespace plk
