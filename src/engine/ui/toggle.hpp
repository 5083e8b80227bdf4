#pragma once
// On/off control: a click flips it; `graphic` (e.g. a check mark) shows only
// while it is on.
#include <memory>

#include "engine/ui/selectable.hpp"
#include "engine/ui/signal.hpp"

namespace ui {

class Toggle : public Selectable {
public:
    Signal<bool> on_value_changed;
    std::weak_ptr<Graphic> graphic_on;

    std::string_view kind() const override { return "Toggle"; }
    void dump(eng::JsonWriter& w) const override;
    void awake() override { show_state(); }

    bool is_on() const { return is_on_; }
    // Listeners run only when the state changes.
    void set_is_on(bool on);
    void set_is_on_without_notify(bool on);
    void set_graphic_on(Graphic& g);

protected:
    bool handles_more(PointerEventKind kind) const override { return kind == PointerEventKind::Click; }
    void on_control_event(PointerEventKind kind, const PointerEvent& e) override;

private:
    bool is_on_ = false;
    void show_state();
};

}  // namespace ui
