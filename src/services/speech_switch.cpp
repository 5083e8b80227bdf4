/*
 * Ties a toggle to the stored speech flag in both directions: a listener bound in awake writes
 * every change, and on_enable copies the stored state back into the toggle.
 */
#include "services/speech_switch.hpp"

#include <string>

#include "engine/audio/speech_queue.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/prefs/store.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/switch.hpp"
#include "engine/ui/toggle.hpp"

namespace plk {

void speech_switch::awake() {
    if (!toggle) return;
    toggle->on_value_changed.add_listener(
        [](bool on) { eng::rt().prefs().set_int(std::string(eng::kSpeechKey), on ? 1 : 0); });
}

void speech_switch::on_enable() {
    // Set without notifying, so that showing the switch does not run the listener and write the
    // preference again.
    if (toggle) toggle->set_is_on_without_notify(eng::speech_switched_on());
}

speech_switch& build_speech_switch(eng::Scene& s, eng::GameObject& parent) {
    auto& obj = ui::node(s, "sz_speech", &parent, ui::RectLayout::fill());
    auto& sw = obj.add<speech_switch>();
    sw.toggle = &ui::build_switch(s, obj);
    return sw;
}

}  // namespace plk
