#pragma once
// The result board's two orders: as drawn, or ascending with number balls
// first (0..99) and then the letters a..z, A..Z. Repeats are kept.
#include <string>
#include <string_view>

namespace plk {

class pai_xv {
public:
    pai_xv() = delete;

    // One glass's "*"-joined balls: unchanged when i_b is false, else sorted.
    // Empty items are dropped when sorting; an item that does not parse is 0.
    static std::string pai_xv_txt_over(std::string_view i_s, bool i_b);

    // A whole drawn result ("_" between glasses, anything from "?" on left
    // out), each glass in the chosen order.
    static std::string pai_xv_jg(std::string_view i_jg, bool i_b);

    // The balls text of the result as the board shows it in that order.
    static std::string huo_pai_xv_jg_txt(std::string_view i_jg, bool i_b);
};

}  // namespace plk
