#pragma once
// Value control: a fill rect grows from the start edge and a handle sits at the
// value. Pressing the track jumps the value there; dragging (the handle or the
// track) follows the pointer. The handle moves within its parent (the slide
// area), or else the fill within its parent, or else the slider's own rect.
#include <memory>

#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/signal.hpp"

namespace ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    SliderDirection direction = SliderDirection::LeftToRight;
    Signal<float> on_value_changed;
    std::weak_ptr<RectTransform> fill_rect;
    std::weak_ptr<RectTransform> handle_rect;

    std::string_view kind() const override { return "Slider"; }
    void dump(eng::JsonWriter& w) const override;
    void awake() override { update_visuals(); }

    float min_value() const { return min_; }
    float max_value() const { return max_; }
    bool whole_numbers() const { return whole_; }
    void set_range(float min_value, float max_value);
    void set_whole_numbers(bool whole);

    float value() const { return value_; }
    // Clamped to the range (and rounded for whole numbers); listeners run only
    // when the stored value changes.
    void set_value(float v);
    void set_value_without_notify(float v);
    float normalized_value() const;
    void set_normalized_value(float t);

    void set_fill_rect(RectTransform& rt);
    void set_handle_rect(RectTransform& rt);

protected:
    bool handles_more(PointerEventKind kind) const override;
    bool drags_without_threshold() const override { return true; }
    void on_control_event(PointerEventKind kind, const PointerEvent& e) override;

private:
    float min_ = 0.0f, max_ = 1.0f, value_ = 0.0f;
    bool whole_ = false;
    float grab_offset_ = 0.0f;  // pointer to handle centre, in slide fractions

    float clamped(float v) const;
    bool set(float v, bool notify);
    void update_visuals();
    int axis() const;
    bool reversed() const;
    eng::GameObject* slide_area() const;
    // Pointer position as a 0..1 fraction along the slide area (unclamped).
    std::optional<float> fraction_at(glm::vec2 screen_point, glm::vec2 screen) const;
};

}  // namespace ui
