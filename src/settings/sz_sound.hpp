#pragma once
// The sound switch: a stored on/off flag ("sound": 0 on, anything else muted)
// painted as an icon. Pressing it flips the flag; sounds already playing go on,
// the ones started afterwards obey the new setting.
#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/ui/image.hpp"

namespace plk {

inline constexpr const char* kSoundKey = "sound";
inline constexpr const char* kSoundVolumeKey = "sound_volume";

class sz_sound : public eng::Component {
public:
    ui::Image* if_sound = nullptr;  // the switch's icon
    glm::vec4 on_c{0.16f, 0.19f, 0.30f, 1.0f};
    glm::vec4 off_c{0.54f, 0.56f, 0.66f, 1.0f};

    std::string_view kind() const override { return "sz_sound"; }
    void on_enable() override;
    void sz_play_sound();
    static bool muted();

private:
    void paint();
};

// Puts the switch on an icon button (its child "icon" is the picture) and binds
// the button's click to it; the click copy starts after the switch, so it obeys
// the new setting.
sz_sound& make_sound_switch(eng::GameObject& icon_button);

}  // namespace plk
