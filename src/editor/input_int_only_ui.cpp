/*
 * Passes digits and backspace from the on-screen keys and the keyboard to digits_, and redraws the
 * display after each one. Enabling starts an empty entry, and disabling brings the edited value
 * back into view.
 */
#include "editor/input_int_only_ui.hpp"

#include "engine/ui/text.hpp"
#include "engine/ui/ui_context.hpp"
#include "platform/input.hpp"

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

void input_int_only_ui::update() {
    const plat::Input* in = ui::context().input;
    if (!in) return;
    for (const plat::KeyPress& k : in->keys()) {
        // An earlier key of the same frame may have closed the panel through ok() or close(); the
        // keys after it must not act on a closed pad.
        if (!game_object().active_in_hierarchy()) return;
        if (k.ctrl || k.alt || k.gui) continue;
        std::string_view n = k.name;
        if (n.starts_with("Keypad ")) n.remove_prefix(7);
        if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
            sz_gai_txt(n[0]);
        else if (n == "Backspace")
            sz_shan_gai_txt();
        else if (!k.repeat && (n == "Return" || n == "Enter"))
            ok();
        else if (!k.repeat && n == "Escape")
            close();
    }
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
    // A copy, because an on_done that reopens the pad would clear digits_ while still reading the
    // text.
    const std::string typed = digits_.display();
    game_object().set_active(false);
    if (on_done) on_done(typed);
}

void input_int_only_ui::close() { game_object().set_active(false); }

}  // namespace plk
