#pragma once
// What the numeric keypad has typed: at most xian_wei_shu digits, a display
// that shows "0" for nothing, and a value that tops out at all nines.
#include <string>
#include <string_view>
#include <vector>

namespace plk {

class keypad_digits {
public:
    explicit keypad_digits(int max_digits = 1) { set_max_digits(max_digits); }
    // Not positive counts as 1.
    void set_max_digits(int n) { xian_wei_shu_ = n > 0 ? n : 1; }
    int max_digits() const { return xian_wei_shu_; }

    void clear();
    // A digit key. On "0" the digit replaces it (a leading zero is no digit);
    // one digit too many gives xian_wei_shu nines.
    void sz_gai_txt(char digit);
    // The backspace key; back to "0" once nothing is left.
    void sz_shan_gai_txt();

    const std::string& display() const { return display_; }
    const std::vector<std::string>& digits() const { return gai_list_ti_; }

private:
    int xian_wei_shu_ = 1;
    std::vector<std::string> gai_list_ti_;
    std::string display_ = "0";
    void show_list();
};

}  // namespace plk
