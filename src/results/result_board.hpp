#pragma once
// The result board shown when a draw ends: one line per glass and the close
// control. Plain for now; the full board with rows of ball pictures replaces it.
#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"

namespace ui {
class Text;
}

namespace plk {

class board_stand_in : public eng::Component {
public:
    ui::Text* text = nullptr;
    eng::Prefab ui_sound;
    std::string_view kind() const override { return "board_stand_in"; }
    void awake() override;
    void close_over();
};

// The board template ("UI_S_over(Clone)") the machine copies when a draw ends.
eng::Prefab result_board_prefab();

}  // namespace plk
