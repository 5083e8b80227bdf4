/*
 * Keeps the typed digits as a list and rebuilds the display string from it.
 */
#include "editor/keypad_digits.hpp"

namespace plk {

void keypad_digits::clear() {
    gai_list_ti_.clear();
    display_ = "0";
}

void keypad_digits::show_list() {
    display_.clear();
    for (const auto& d : gai_list_ti_) display_ += d;
    if (display_.empty()) display_ = "0";
}

void keypad_digits::sz_gai_txt(char digit) {
    if (digit < '0' || digit > '9') return;
    // A typed 0 does enter the list, so it is dropped here: "0" then "5" gives "5", not "05".
    if (display_.empty() || display_ == "0") gai_list_ti_.clear();
    gai_list_ti_.emplace_back(1, digit);
    // With a limit of 2, typing 1, 2, 3 gives "99".
    if (static_cast<int>(gai_list_ti_.size()) > xian_wei_shu_)
        gai_list_ti_.assign(static_cast<std::size_t>(xian_wei_shu_), "9");
    show_list();
}

void keypad_digits::sz_shan_gai_txt() {
    if (display_.empty() || display_ == "0" || gai_list_ti_.empty()) {
        clear();
        return;
    }
    gai_list_ti_.pop_back();
    show_list();
    if (display_ == "0") gai_list_ti_.clear();
}

}  // namespace plk
