#pragma once
// A draw's time stamp ("year*month*day*hour*minute*second", plain decimals)
// as a date and time for people, in the stored language.
#include <string>
#include <string_view>

#include "settings/language.hpp"

namespace plk {

class huo_date_txt {
public:
    // "2024*3*5*9*7*2" -> "2024年 - 3月 - 5日 - 09:07:02" or
    // "2024 - March - 5 - 09:07:02". Fewer than two parts give "", parts after
    // the sixth are ignored, and an hour, minute or second that does not parse
    // counts as 0.
    static std::string huo_txt(std::string_view i_date, Language i_lang);
    static std::string huo_txt(std::string_view i_date);

    // The year, month and day parts as stored, with their CJK suffix, or the
    // English month name; a month other than "1".."12" stays as it is.
    static std::string huo_nian(std::string_view i_date, Language i_lang);
    static std::string huo_yue(std::string_view i_date, Language i_lang);
    static std::string huo_ri(std::string_view i_date, Language i_lang);
    static std::string huo_nian(std::string_view i_date);
    static std::string huo_yue(std::string_view i_date);
    static std::string huo_ri(std::string_view i_date);
};

}  // namespace plk
