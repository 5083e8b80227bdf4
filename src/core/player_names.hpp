#pragma once
// Class-wide values shared by the whole app: the screen shape, the count of
// number balls and the stored-preference key names.
#include <string_view>

namespace plk {

class player_names {
public:
    player_names() = delete;

    // 1 when the screen is tall (width / height below 0.56); set at loading.
    static int screen_zt;

    // Number balls 0..99; with the 52 letters, per-ball tables have 152 entries.
    static constexpr int shu_zhong_shu = 100;

    // Key names are compile-time constants so that no other static set-up can
    // see them before they are filled in.
    static constexpr std::string_view li_shi_date = "jie_guo_li_shi";
    static constexpr std::string_view li_shi_name_date = "jie_guo_names_li_shi";
    static constexpr std::string_view li_shi_color_date = "jie_guo_color_li_shi";
    static constexpr std::string_view li_shi_time_date = "jie_guo_time_li_shi";
    static constexpr std::string_view li_shi_replay_date = "jie_guo_replay_li_shi";
    static constexpr std::string_view mr_all_ball_date_name = "date_all_ball_-1";
    static constexpr std::string_view mr_is_use_last_glass_ball_name = "is_use_last_glass_ball_-1";
    // Key prefixes: "-1" names the working copy, a slot number a saved one.
    static constexpr std::string_view save_date_names = "save_date_names_";
    static constexpr std::string_view save_date_all_ball = "save_date_all_ball_";
    static constexpr std::string_view save_date_colors = "save_date_colors_";
    static constexpr std::string_view setting_bg_color = "setting_bg_color";
    static constexpr std::string_view is_lock_camera = "is_lock_camera";
};

}  // namespace plk
