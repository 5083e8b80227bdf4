#pragma once
// The glass panel of the draw overlay ("date_txt"): the current glass's number
// as users count it, a summary of its ball set and a bar for the blow time left.
#include <string>
#include <vector>

#include "engine/core/component.hpp"

namespace ui {
class Image;
class Text;
}  // namespace ui

namespace plk {

// The panel's content. Fills itself each time it is shown (the "pop_date"
// animation hides and shows it again for every glass after the first).
class xuan_balls_nei_rong : public eng::Component {
public:
    int ci_shu = 0;
    ui::Text* fan_wei_txt = nullptr;  // the ball-set summary
    ui::Text* ci_shu_txt = nullptr;   // the glass number, outlined on a chain head
    ui::Text* xinxi_txt = nullptr;    // picks and blow time, optional
    ui::Image* time_left = nullptr;   // fill 1 -> 0 while the balls blow

    std::string_view kind() const override { return "xuan_balls_nei_rong"; }
    void on_enable() override;
    void update() override;

    void fill();
    // The summary of a ball set; the thin spaces after the commas let long
    // summaries wrap.
    static std::string sz_add_ball_text(const std::vector<std::string>& i_txt);
    static constexpr const char* kSeparator = ",<size=6> </size>";
};

// On "date_txt": takes "set_date_txt" from the machine at the start of each glass.
class xuan_balls_date : public eng::Component {
public:
    xuan_balls_nei_rong* nr_cs = nullptr;
    std::string_view kind() const override { return "xuan_balls_date"; }
    void awake() override;
    void set_date_txt(int i_ci_shu);
};

}  // namespace plk
