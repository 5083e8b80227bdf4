#pragma once
// Clickable control: its listeners run on a click (press and release over it
// without a drag) while it is interactable.
#include "engine/ui/selectable.hpp"
#include "engine/ui/signal.hpp"

namespace ui {

class Button : public Selectable {
public:
    Signal<> on_click;
    // Clicked for the user when the app leaves the foreground, if it can be
    // clicked then (a pause control: a phone call pauses what runs).
    bool press_on_background = false;
    // Makes the app's click (ui::click) before its listeners run; for controls
    // whose listeners make no sound of their own.
    bool clicks = false;

    std::string_view kind() const override { return "Button"; }
    void dump(eng::JsonWriter& w) const override;

protected:
    bool handles_more(PointerEventKind kind) const override { return kind == PointerEventKind::Click; }
    void on_control_event(PointerEventKind kind, const PointerEvent& e) override;
};

}  // namespace ui
