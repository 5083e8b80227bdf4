#include "services/speech_switch.hpp"

#include <string>

#include "engine/audio/speech_queue.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/prefs/store.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "settings/texts/texts.hpp"

namespace plk {

namespace {
constexpr glm::vec4 kOff = ui::style::rgb(0xC9CFDD);
}

void speech_switch::awake() {
    if (!toggle) return;
    toggle->on_value_changed.add_listener([this](bool on) {
        eng::rt().prefs().set_int(std::string(eng::kSpeechKey), on ? 1 : 0);
        paint(on);
    });
}

void speech_switch::on_enable() {
    const bool on = eng::speech_switched_on();
    if (toggle) toggle->set_is_on_without_notify(on);
    paint(on);
}

void speech_switch::paint(bool on) {
    if (track) track->color = on ? ui::style::kSecondary : kOff;
    if (state_txt) {
        state_txt->text = txt(on ? "speech_on" : "speech_off");
        state_txt->color = on ? ui::style::kWhite : ui::style::kInk;
    }
}

speech_switch& build_speech_switch(eng::Scene& s, eng::GameObject& parent) {
    using namespace ui;
    auto& obj = node(s, "sz_speech", &parent, RectLayout::fill());
    auto& track = card(obj, kOff, false, 55.0f);
    auto& state = label(s, "label", &obj, RectLayout::fill(), txt("speech_off"), style::px(style::kBody), style::kInk,
                        TextAnchor::MiddleCenter);
    state.raycast_target = false;
    auto& tog = obj.add<Toggle>();
    tog.set_target_graphic(track);
    auto& sw = obj.add<speech_switch>();
    sw.toggle = &tog;
    sw.track = &track;
    sw.state_txt = &state;
    return sw;
}

}  // namespace plk
