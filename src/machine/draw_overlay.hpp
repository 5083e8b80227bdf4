#pragma once
// The draw overlay: a card over the machine with the current glass and the balls
// it has drawn so far. Plain for now; the full tray and glass panel replace it.
#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"

namespace ui {
class Text;
}

namespace plk {

// On the overlay's "date_txt": shows the current glass.
class glass_label_stand_in : public eng::Component {
public:
    ui::Text* text = nullptr;
    std::string_view kind() const override { return "glass_label_stand_in"; }
    void awake() override;
};

// On the overlay's tray content: lists the balls drawn in the current glass.
class tray_stand_in : public eng::Component {
public:
    ui::Text* text = nullptr;
    int glass = 0;
    std::string_view kind() const override { return "tray_stand_in"; }
    void awake() override;
    void refresh();
};

// The overlay template the machine copies at the start of a draw.
eng::Prefab draw_overlay_prefab();

}  // namespace plk
