#pragma once
// The copyable texts of the result on screen, kept class-wide so the board,
// its names panel and the history detail fill them and sharing reads them.
#include <string>
#include <string_view>
#include <vector>

namespace plk {

class copy_jg_txt {
public:
    // The drawn balls of the result on screen.
    static inline std::string ball_jg_txt;
    // Each ball of the glass in a names panel with its name.
    static inline std::string ball_names_txt;
    // The localised date of the result on screen.
    static inline std::string date_txt;

    // Between glasses, between balls of the names text, between shared parts.
    static constexpr std::string_view huan_hang_txt = "\n\n";
    // Between a ball's label and its name.
    static constexpr std::string_view name_jg_txt = " : ";
    // Between the balls of one glass.
    static constexpr std::string_view jg_jg_txt = " - ";

    // The balls text of a drawn result ("_" between glasses, "*" between balls):
    // one paragraph of labels per glass. An empty item is no ball, so an empty
    // glass keeps its (empty) paragraph instead of showing a ball 0.
    static std::string huo_jg_txt(std::string_view i_jg);

    // What a names row shows for a ball: its name, or its label when the names
    // record has no (or an empty) entry for it.
    static std::string huo_xian_shi_name(int i_ball, const std::vector<std::string>& i_names);

    // The names text of one glass's "*"-joined balls, in the order given, with
    // the names record already split into its entries.
    static std::string huo_names_txt(std::string_view i_balls, const std::vector<std::string>& i_names);

    // The shared text: the names text while a names panel shows, else the
    // balls text, then a blank line and the date text.
    static std::string huo_share_txt(bool i_names_showing);
};

}  // namespace plk
