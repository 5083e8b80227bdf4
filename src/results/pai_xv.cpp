/*
 * Reorders a result glass by glass on the parsed ball numbers and joins it again with the same
 * separators, so an empty glass keeps its position in the result.
 */
#include "results/pai_xv.hpp"

#include <algorithm>
#include <vector>

#include "core/text_util.hpp"
#include "results/copy_jg_txt.hpp"

namespace plk {

std::string pai_xv::pai_xv_txt_over(std::string_view i_s, bool i_b) {
    if (!i_b) return std::string(i_s);
    std::vector<int> balls;
    for (const std::string& item : split(i_s, '*'))
        if (!item.empty()) balls.push_back(parse_int(item));
    std::sort(balls.begin(), balls.end());
    // Splits the sorted balls at the first one that is 0 or more. "5*-2*0*-1" sorts to -2, -1, 0,
    // 5; the part from 0 goes out first, then the negatives backwards, giving "0*5*-1*-2".
    const auto first_number = std::lower_bound(balls.begin(), balls.end(), 0);
    std::string out;
    auto put = [&out](int n) {
        if (!out.empty()) out += '*';
        out += std::to_string(n);
    };
    std::for_each(first_number, balls.end(), put);
    // Letters from -1 (a) down to -52 (Z): the negatives in reverse.
    std::for_each(std::make_reverse_iterator(first_number), balls.rend(), put);
    return out;
}

std::string pai_xv::pai_xv_jg(std::string_view i_jg, bool i_b) {
    const std::string_view drawn = i_jg.substr(0, i_jg.find('?'));
    std::string out;
    bool first = true;
    for (const std::string& glass : split(drawn, '_')) {
        if (!first) out += '_';
        first = false;
        out += pai_xv_txt_over(glass, i_b);
    }
    return out;
}

std::string pai_xv::huo_pai_xv_jg_txt(std::string_view i_jg, bool i_b) {
    return copy_jg_txt::huo_jg_txt(pai_xv_jg(i_jg, i_b));
}

}  // namespace plk
