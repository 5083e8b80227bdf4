/*
 * Builds an on/off switch from a track, a knob and a toggle, and repaints it from the toggle's
 * state on each update. build_switch hands the three to switch_look as plain pointers, and update
 * does nothing until all are set. The state is only read here, so a change made elsewhere shows at
 * the next update.
 */
#include "editor/switch_look.hpp"

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/toggle.hpp"

namespace plk {

namespace {
constexpr float kTrackHeight = 64.0f;
constexpr float kKnob = 52.0f;
constexpr glm::vec4 kOff = ui::style::rgb(0xC9CFDD);
}  // namespace

void switch_look::update() {
    if (!toggle || !track || !knob) return;
    const bool on = toggle->is_on();
    glm::vec4 c = on ? ui::style::kSecondary : kOff;
    if (!toggle->interactable) c.a = ui::style::kDisabledAlpha;
    track->color = c;
    if (auto* r = knob->get<ui::RectTransform>()) {
        // Anchors and pivot move together, so the offset is measured edge to edge: the knob's
        // right edge sits 6 inside the track when on, its left edge when off.
        r->anchor_min.x = r->anchor_max.x = r->pivot.x = on ? 1.0f : 0.0f;
        r->anchored_position.x = on ? -6.0f : 6.0f;
    }
}

ui::Toggle& build_switch(eng::Scene& s, eng::GameObject& obj) {
    ui::RectLayout t;
    t.anchor_min = {0.0f, 0.5f};
    t.anchor_max = {1.0f, 0.5f};
    t.size_delta = {0.0f, kTrackHeight};
    auto& track_obj = ui::node(s, "track", &obj, t);
    auto& track = ui::card(track_obj, kOff, false, kTrackHeight * 0.5f);
    // The whole switch takes the tap, a touch target taller than the track.
    auto& hit = obj.add<ui::Image>();
    hit.color = {1.0f, 1.0f, 1.0f, 0.0f};
    ui::RectLayout k;
    k.anchor_min = k.anchor_max = k.pivot = {0.0f, 0.5f};
    k.size_delta = {kKnob, kKnob};
    k.anchored_position = {6.0f, 0.0f};
    auto& knob = ui::node(s, "knob", &track_obj, k);
    ui::card(knob, ui::style::kWhite, false, kKnob * 0.5f).raycast_target = false;
    track.raycast_target = false;
    auto& tog = obj.add<ui::Toggle>();
    tog.set_target_graphic(track);
    auto& look = obj.add<switch_look>();
    look.toggle = &tog;
    look.track = &track;
    look.knob = &knob;
    return tog;
}

}  // namespace plk
