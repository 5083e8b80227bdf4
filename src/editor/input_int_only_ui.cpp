#include "editor/input_int_only_ui.hpp"

#include "engine/ui/text.hpp"

namespace plk {

void input_int_only_ui::on_enable() {
    digits_.set_max_digits(xian_wei_shu);
    digits_.clear();
    if (to_gai_txt) to_gai_txt->set_active(false);
    show();
}

void input_int_only_ui::on_disable() {
    if (to_gai_txt) to_gai_txt->set_active(true);
}

void input_int_only_ui::show() {
    if (gai_txt_ti) gai_txt_ti->text = digits_.display();
}

void input_int_only_ui::sz_gai_txt(char digit) {
    digits_.sz_gai_txt(digit);
    show();
}

void input_int_only_ui::sz_shan_gai_txt() {
    digits_.sz_shan_gai_txt();
    show();
}

void input_int_only_ui::ok() {
    const std::string typed = digits_.display();
    game_object().set_active(false);
    if (on_done) on_done(typed);
}

void input_int_only_ui::close() { game_object().set_active(false); }

}  // namespace plk
