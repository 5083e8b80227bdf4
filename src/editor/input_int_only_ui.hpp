#pragma once
// The numeric keypad panel: digit keys, backspace, OK and close. While it is
// open the value it changes (to_gai_txt) is hidden and its own display shows
// what is typed; OK hands the display to on_done and closes the panel. The
// keyboard types into it as well.
#include <functional>
#include <string>

#include "editor/keypad_digits.hpp"
#include "engine/core/object.hpp"

namespace ui {
class Text;
}

namespace plk {

class input_int_only_ui : public eng::Component {
public:
    int xian_wei_shu = 2;
    eng::GameObject* to_gai_txt = nullptr;
    ui::Text* gai_txt_ti = nullptr;
    std::function<void(const std::string&)> on_done;

    std::string_view kind() const override { return "input_int_only_ui"; }
    void on_enable() override;
    void on_disable() override;
    // A keyboard works the keys too: digits (the keypad's as well), Backspace,
    // Return to hand on, Escape to close.
    void update() override;

    void sz_gai_txt(char digit);
    void sz_shan_gai_txt();
    void ok();     // hands the display on and closes
    void close();  // closes without a change
    const keypad_digits& typed() const { return digits_; }

private:
    keypad_digits digits_;
    void show();
};

}  // namespace plk
