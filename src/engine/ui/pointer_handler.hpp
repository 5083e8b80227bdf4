#pragma once
// Pointer callbacks for any UI object; only the callbacks that are set take
// events, so an object with just on_drag lets clicks through to its parents.
#include <functional>

#include "engine/core/component.hpp"
#include "engine/ui/pointer_event.hpp"

namespace ui {

class PointerHandler : public eng::Component, public PointerTarget {
public:
    using Callback = std::function<void(const PointerEvent&)>;
    Callback on_press, on_release, on_click, on_begin_drag, on_drag, on_end_drag, on_enter,
        on_leave, on_scroll;

    std::string_view kind() const override { return "PointerHandler"; }
    bool handles(PointerEventKind kind) const override;
    void on_pointer(PointerEventKind kind, const PointerEvent& e) override;

private:
    const Callback& callback(PointerEventKind kind) const;
};

}  // namespace ui
