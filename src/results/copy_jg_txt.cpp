/*
 * Turns stored ball lists into plain text for copying and sharing. One builder groups labels by
 * glass and the other pairs each label with a name. Neither writes the class-wide strings, so
 * callers must fill those before asking for the share text, which only joins them.
 */
#include "results/copy_jg_txt.hpp"

#include "core/ball_numbers.hpp"
#include "core/text_util.hpp"

namespace plk {

std::string copy_jg_txt::huo_jg_txt(std::string_view i_jg) {
    std::string out;
    bool first_glass = true;
    // "1*2_3" gives the labels of 1 and 2 joined by " - ", then a blank line, then the label of 3.
    for (const auto& glass : split(i_jg, '_')) {
        if (!first_glass) out += huan_hang_txt;
        first_glass = false;
        bool first_ball = true;
        for (const auto& item : split(glass, '*')) {
            if (item.empty()) continue;
            if (!first_ball) out += jg_jg_txt;
            first_ball = false;
            out += ball_label(parse_int(item));
        }
    }
    return out;
}

std::string copy_jg_txt::huo_xian_shi_name(int i_ball, const std::vector<std::string>& i_names) {
    const int e = ball_entry_index(i_ball);
    // The sign test must come first: cast to size_t, a negative index would become a huge number.
    if (e >= 0 && static_cast<std::size_t>(e) < i_names.size() && !i_names[static_cast<std::size_t>(e)].empty())
        return i_names[static_cast<std::size_t>(e)];
    return ball_label(i_ball);
}

std::string copy_jg_txt::huo_names_txt(std::string_view i_balls, const std::vector<std::string>& i_names) {
    std::string out;
    bool first = true;
    for (const auto& item : split(i_balls, '*')) {
        if (item.empty()) continue;
        if (!first) out += huan_hang_txt;
        first = false;
        const int ball = parse_int(item);
        out += ball_label(ball);
        out += name_jg_txt;
        out += huo_xian_shi_name(ball, i_names);
    }
    return out;
}

std::string copy_jg_txt::huo_share_txt(bool i_names_showing) {
    std::string out = i_names_showing ? ball_names_txt : ball_jg_txt;
    out += huan_hang_txt;
    out += date_txt;
    return out;
}

}  // namespace plk
