#pragma once
// Dims the pictures named "Image" in and under its object while the button
// cannot be pressed; repaints only when that changes.
#include "engine/core/component.hpp"

namespace ui {
class Button;
}

namespace plk {

class sz_c_color_by_on_off : public eng::Component {
public:
    ui::Button* btn = nullptr;  // its own button when not set
    bool is_on = true;

    std::string_view kind() const override { return "sz_c_color_by_on_off"; }
    void on_enable() override;
    void update() override;
    void sz_color(float i_a);

private:
    bool pressable() const;
};

}  // namespace plk
