/*
 * Turns presses and drags along a slide area into a number within a range, and moves a fill and a
 * handle to match. The pointer becomes a fraction in fraction_at, loses the grab offset and passes
 * through set_normalized_value to set, which clamps, stores, redraws and then notifies. Changes of
 * range or rounding go through set as well, so the stored value follows the current limits. The
 * two rects are held weakly, and one that is gone is skipped.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/json_writer.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/component_ref.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/raycast.hpp"

namespace ui {

void Slider::dump(eng::JsonWriter& w) const {
    w.key("value").value(value_);
    w.key("interactable").value(is_interactable());
}

// Putting the old value through set again fits it to the new range, so listeners run if that moves
// it: 8 becomes 5 when the range shrinks to 0..5.
void Slider::set_range(float lo, float hi) {
    min_ = lo;
    max_ = hi;
    set(value_, true);
    update_visuals();
}

void Slider::set_whole_numbers(bool whole) {
    whole_ = whole;
    set(value_, true);
}

float Slider::clamped(float v) const {
    // The ends may come in either order; std::clamp needs lo <= hi.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    return whole_ ? std::round(v) : v;
}

bool Slider::set(float v, bool notify) {
    v = clamped(v);
    bool changed = v != value_;
    value_ = v;
    // Redrawn before the listeners run, so they find the new value stored and the anchors already
    // moved.
    update_visuals();
    if (changed && notify) on_value_changed.invoke(v);
    return changed;
}

void Slider::set_value(float v) { set(v, true); }
void Slider::set_value_without_notify(float v) { set(v, false); }

float Slider::normalized_value() const {
    // An empty range would divide by zero below.
    if (max_ == min_) return 0.0f;
    // Also holds for a descending range: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::set_normalized_value(float t) { set_value(min_ + (max_ - min_) * t); }

void Slider::set_fill_rect(RectTransform& rt) {
    fill_rect = weak_of(rt);
    update_visuals();
}

void Slider::set_handle_rect(RectTransform& rt) {
    handle_rect = weak_of(rt);
    update_visuals();
}

int Slider::axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

// Direction is a plain field, so a change to it shows the next time this runs.
void Slider::update_visuals() {
    const int a = axis();
    const float t = normalized_value();
    if (auto fill = fill_rect.lock()) {
        // The fill spans from the start edge to the value along the axis.
        fill->anchor_min[a] = reversed() ? 1.0f - t : 0.0f;
        // Reversed, the fill hangs from the far end: t = 0.3 spans 0.7 to 1.
        fill->anchor_max[a] = reversed() ? 1.0f : t;
    }
    if (auto handle = handle_rect.lock()) {
        float at = reversed() ? 1.0f - t : t;
        handle->anchor_min[a] = at;
        handle->anchor_max[a] = at;
    }
}

eng::GameObject* Slider::slide_area() const {
    if (auto h = handle_rect.lock(); h && h->game_object().parent()) return h->game_object().parent();
    if (auto f = fill_rect.lock(); f && f->game_object().parent()) return f->game_object().parent();
    return &game_object();
}

std::optional<float> Slider::fraction_at(glm::vec2 p, glm::vec2 screen) const {
    eng::GameObject* area = slide_area();
    auto local = screen_to_local(*area, p, screen);
    auto e = element_of(*area, screen);
    // Without a usable area there is no fraction, and the caller leaves the value alone.
    if (!local || !e || e->rect.size[axis()] <= 0.0f) return std::nullopt;
    const int a = axis();
    // With rect.min at -200 and a size of 400, a local -100 gives 0.25, or 0.75 when reversed.
    float t = ((*local)[a] - e->rect.min[a]) / e->rect.size[a];
    return reversed() ? 1.0f - t : t;
}

bool Slider::handles_more(PointerEventKind kind) const {
    return kind == PointerEventKind::BeginDrag || kind == PointerEventKind::Drag ||
           kind == PointerEventKind::EndDrag;
}

void Slider::on_control_event(PointerEventKind kind, const PointerEvent& e) {
    if (!is_interactable()) return;
    if (kind == PointerEventKind::Press) {
        // Cleared on each press, so a drag begun on the track does not inherit the offset of an
        // earlier handle grab.
        grab_offset_ = 0.0f;
        // Grabbing the handle keeps it under the finger instead of jumping.
        if (auto h = handle_rect.lock()) {
            auto on_handle = screen_to_local(h->game_object(), e.position, e.screen_size);
            auto he = element_of(h->game_object(), e.screen_size);
            auto f = fraction_at(e.position, e.screen_size);
            if (on_handle && he && f && he->rect.contains(*on_handle))
                grab_offset_ = *f - normalized_value();
        }
    }
    if (kind == PointerEventKind::Press || kind == PointerEventKind::Drag) {
        if (auto f = fraction_at(e.position, e.screen_size))
            set_normalized_value(std::clamp(*f - grab_offset_, 0.0f, 1.0f));
    }
}

}  // namespace ui
