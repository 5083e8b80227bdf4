#pragma once
// The result board shown when a draw ends: one row of ball pictures per glass
// and the close control. Plain for now; the full board with names, sorting and
// sharing replaces it.
#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"

namespace plk {

class board_stand_in : public eng::Component {
public:
    eng::Ref rows;  // the scroll content the glass rows go in
    eng::Prefab ui_sound;
    std::string_view kind() const override { return "board_stand_in"; }
    void awake() override;
    void close_over();
};

// Board sizes in canvas units.
inline constexpr float kBoardBall = 92.0f;
inline constexpr float kBoardBallGap = 12.0f;
inline constexpr float kBoardRowCaption = 60.0f;

// The board template ("UI_S_over(Clone)") the machine copies when a draw ends.
eng::Prefab result_board_prefab();

}  // namespace plk
