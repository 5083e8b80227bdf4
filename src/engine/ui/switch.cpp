/*
 * Builds an on/off switch from a track and a knob and keeps their look in step with a Toggle.
 * build_switch adds the hit image and the toggle, then build_switch_look makes the parts and hands
 * them to a SwitchLook. From then on apply reads the toggle's state and rewrites colour and knob
 * position, so no listener is needed.
 */
#include "engine/ui/switch.hpp"

#include "engine/core/scene.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/toggle.hpp"

namespace ui {

namespace {
constexpr float kTrackHeight = 60.0f;
constexpr float kKnob = 48.0f;
// (60 - 48) / 2 = 6 units between the knob and the track's edge.
constexpr float kInset = (kTrackHeight - kKnob) * 0.5f;
constexpr glm::vec4 kOff = style::rgb(0xC9CFDD);
}  // namespace

void SwitchLook::apply() {
    if (!toggle || !track) return;
    const bool on = toggle->is_on();
    glm::vec4 c = on ? on_color : kOff;
    if (!toggle->interactable) c.a = style::kDisabledAlpha;
    track->color = c;
    if (auto* k = eng::get(knob))
        if (auto* r = k->get<RectTransform>()) {
            // Anchor and pivot move together, so the knob's own edge is what meets the track's end
            // at any track width.
            r->anchor_min.x = r->anchor_max.x = r->pivot.x = on ? 1.0f : 0.0f;
            // The inset points inwards: +6 from the left end, -6 from the right.
            r->anchored_position.x = on ? -kInset : kInset;
        }
}

SwitchLook& build_switch_look(eng::Scene& s, eng::GameObject& area, Toggle& toggle, glm::vec4 on_color) {
    RectLayout t;
    t.anchor_min = {0.0f, 0.5f};
    t.anchor_max = {1.0f, 0.5f};
    t.size_delta = {0.0f, kTrackHeight};
    auto& track_obj = node(s, "track", &area, t);
    auto& track = card(track_obj, kOff, false, kTrackHeight * 0.5f);
    // Track and knob let the pointer through, leaving taps to whatever lies under them.
    track.raycast_target = false;
    RectLayout k;
    k.anchor_min = k.anchor_max = k.pivot = {0.0f, 0.5f};
    k.size_delta = {kKnob, kKnob};
    k.anchored_position = {kInset, 0.0f};
    auto& knob = node(s, "knob", &track_obj, k);
    card(knob, style::kWhite, false, kKnob * 0.5f).raycast_target = false;
    auto& look = area.add<SwitchLook>();
    look.toggle = &toggle;
    look.track = &track;
    look.knob = knob.ref();
    look.on_color = on_color;
    return look;
}

Toggle& build_switch(eng::Scene& s, eng::GameObject& obj, glm::vec4 on_color) {
    // A touch target taller than the track.
    auto& hit = obj.add<Image>();
    hit.color = {1.0f, 1.0f, 1.0f, 0.0f};
    auto& tog = obj.add<Toggle>();
    tog.set_target_graphic(*build_switch_look(s, obj, tog, on_color).track);
    return tog;
}

}  // namespace ui
