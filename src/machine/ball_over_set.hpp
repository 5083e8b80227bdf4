#pragma once
// A ball place of the result board: its ball wears the picture of the ball
// drawn at this place (row = glass, from the parent's name; place, from its
// own name) and sits on the board facing the camera that draws the board.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace plk {

class ball_over_set : public eng::Component {
public:
    eng::Ref ball;  // the 3D ball "Sphere", child of this place
    int ci_shu = 0;
    int xuan_shu = 0;
    // The ball number shown (after start), for tests and reports.
    int ball_number = 0;

    std::string_view kind() const override { return "ball_over_set"; }
    void start() override;
    void late_update() override;
    // Puts ball n's picture on the ball (the sorted board reassigns them);
    // a number with no picture leaves the one shown.
    void show_ball(int n);

private:
    void place();
};

// Makes `place` a ball place of `size`: its "Sphere" is a label sphere on the
// board layer (drawn by the board's camera alone) that follows the place's rect.
void dress_ball_place(eng::GameObject& place, float size);
// A ball place named `name` under `row`: the ball is a label sphere on the board
// layer (drawn by the board's camera alone) that follows the place's rect.
eng::GameObject& build_ball_place(eng::GameObject& row, const std::string& name, float size);

}  // namespace plk
