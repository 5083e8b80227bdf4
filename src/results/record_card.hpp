#pragma once
// The face of a history list button: when the draw was made, its first balls
// and the rows of dots in the colours its balls had, with the lock tag. It
// lays itself out by the button's shape: three rows on a tall button, two on
// a wide short one (date over the balls, the dots beside them).
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace eng {
class Scene;
}
namespace ui {
class Button;
}

namespace plk {

class record_card_layout : public eng::Component {
public:
    eng::Ref when, first, dots, lock;
    std::string_view kind() const override { return "record_card_layout"; }
    void start() override { apply(); }
    void late_update() override { apply(); }
    void apply();

private:
    int shown_ = -1;  // 0 tall, 1 wide
};

// Adds the date ("when"), first balls ("first") and lock tag ("lock") to a
// record button and places them and its label (the dots).
void build_record_card(eng::Scene& s, ui::Button& b);

// "2024*3*5*9*7*2" -> "2024-03-05 09:07": the same in every language, and short.
std::string record_when(std::string_view time_stamp);
// The labels of a record's first balls ("12 3 45 6"), at most `most` of them,
// with "…" when there are more.
std::string record_first_balls(std::string_view drawn, int most = 6);

}  // namespace plk
