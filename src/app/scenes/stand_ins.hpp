#pragma once
// Plain panels that serve until the full draw overlay, result board and plan
// editor are built: they show what the draw has done and offer the controls.
#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"

namespace ui {
class Text;
}

namespace app {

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

// The result board: one line per glass and the close control.
class board_stand_in : public eng::Component {
public:
    ui::Text* text = nullptr;
    eng::Prefab ui_sound;
    std::string_view kind() const override { return "board_stand_in"; }
    void awake() override;
    void close_over();
};

// The editor: a summary of the stored plan, rebuilt each time it is shown.
class plan_summary_stand_in : public eng::Component {
public:
    ui::Text* text = nullptr;
    std::string_view kind() const override { return "plan_summary_stand_in"; }
    void on_enable() override;
};

// In the loading scene: fills the picture holder with the plain ball pictures while
// the loading text shows, so the play scene starts without making them.
class plain_pictures_stand_in : public eng::Component {
public:
    int per_frame = 12;
    std::string_view kind() const override { return "plain_pictures_stand_in"; }
    void start() override;

private:
    eng::Routine make_all();
};

eng::Prefab draw_overlay_prefab();
eng::Prefab result_board_prefab();

}  // namespace app
