#pragma once
// Shows its object's UI only while a condition holds (checked every frame): the
// object stays active so it can come back; while hidden it is transparent and
// takes no pointers.
#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/canvas_group.hpp"

namespace ui {

class ShowWhen : public eng::Component {
public:
    std::function<bool()> when;
    std::string_view kind() const override { return "ShowWhen"; }
    void awake() override { apply(); }
    void update() override { apply(); }
    bool showing() const { return showing_; }

private:
    bool showing_ = true;
    void apply() {
        showing_ = !when || when();
        auto* g = game_object().get<CanvasGroup>();
        if (!g) g = &game_object().add<CanvasGroup>();
        g->alpha = showing_ ? 1.0f : 0.0f;
        g->blocks_raycasts = showing_;
        g->interactable = showing_;
    }
};

}  // namespace ui
