/*
 * Turns a finished draw into the texts and the record kept of it. ks_over_txt fills the shared
 * statics copy_jg_txt::ball_jg_txt, jg_time_date and copy_jg_txt::date_txt; ks_over then saves the
 * record with the stamp just set.
 */
#include "results/over_li_shi.hpp"

#include <ctime>

#include "results/copy_jg_txt.hpp"
#include "results/huo_date_txt.hpp"
#include "results/li_shi_records.hpp"
#include "settings/language.hpp"

namespace plk {

local_time over_li_shi::system_local_time() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // std::tm counts years from 1900 and months from 0, so 124 and 2 become 2024 and 3.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string over_li_shi::huo_time_date(const local_time& i_t) {
    std::string out;
    for (int part : {i_t.year, i_t.month, i_t.day, i_t.hour, i_t.minute, i_t.second}) {
        if (!out.empty()) out += '*';
        out += std::to_string(part);
    }
    return out;
}

std::string over_li_shi::ks_over_txt(const prefs::store& store, std::string_view i_jg, std::string_view i_time) {
    copy_jg_txt::ball_jg_txt = copy_jg_txt::huo_jg_txt(i_jg);
    jg_time_date = !i_time.empty() ? std::string(i_time) : huo_time_date(clock ? clock() : system_local_time());
    // Reads jg_time_date, so the stamp has to be set before this.
    copy_jg_txt::date_txt = huo_date_txt::huo_txt(jg_time_date, read_language(store));
    return copy_jg_txt::date_txt;
}

std::optional<int> over_li_shi::ks_over(prefs::store& store, std::string_view i_jg) {
    ks_over_txt(store, i_jg);
    return li_shi_records::save_li_shi(store, i_jg, jg_time_date);
}

}  // namespace plk
