#pragma once
// The drawn-ball tray of the draw overlay: one row per glass, one slot per pick.
// After each pick the tray scrolls to the glass's row and, 0.16 s later,
// repaints the whole row from the drawn result and the stored colours; only the
// newly drawn slot pops.
#include "engine/core/component.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/routine.hpp"

namespace eng {
class GameObject;
}

namespace plk {

// The tray is laid out in tray units: a row is 400 wide and 100 high. The
// overlay shows one tray unit as kTrayUnit canvas units.
inline constexpr float kTrayUnit = 1.5f;
inline constexpr float kTrayRowWidth = 400.0f;
inline constexpr float kTrayRowPitch = 100.0f;
inline constexpr float kTrayLabelSize = 26.0f;
inline constexpr float kTrayRefreshDelay = 0.16f;  // seconds of game time
inline constexpr float kTrayScrollShare = 0.1f;    // of the distance left, per frame
inline constexpr float kTrayScrollEnd = 0.8f;      // tray units from the target

// Cell side and spacing (tray units) of a row with `picks` slots: the cells
// grow as the row holds fewer, and the room left is shared between them.
struct tray_cell {
    float cell = 0.0f;
    float spacing = 0.0f;
};
tray_cell tray_cell_for(int picks);
// Bottom inset of the row's grid: 12 for the first row, 2 for the others.
float tray_bottom_inset(int row);

// On "xuan_balls/Viewport/Content".
class xuan_balls : public eng::Component {
public:
    eng::Prefab xuan_ball;  // a row: a rectangle with a grid layout
    eng::Prefab ball;       // a slot: a ball face with an animator ("pop")
    int ci_shu_max = 0;
    int ci_shu_ti = 0;
    bool to_txt = false;
    bool to_txt2 = false;
    bool time_out = false;

    std::string_view kind() const override { return "xuan_balls"; }
    void awake() override;
    void start() override;
    void update() override;

    void ks_set_ball();
    void set_ball(int i_int, eng::GameObject& i_balls);
    void out_ball(int i_ci_shu);
    void ks_to_txt(int i_ci_shu);
    // Repaints row r from the drawn result and the stored colours.
    void fill_row(int r);

    // The row of glass r, if built.
    eng::GameObject* row(int r) const;

private:
    eng::Routine refresh_after_delay();
    // Moves the content a step towards row ci_shu_ti; true once within reach.
    bool scroll_step();
};

}  // namespace plk
