#pragma once
// The data side of a finished draw: the copyable balls and date texts, the
// draw's time stamp from the local clock, and its history record.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace prefs {
class store;
}

namespace plk {

// A local date and time as the clock reads it (month 1..12, hour 0..23).
struct local_time {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class over_li_shi {
public:
    over_li_shi() = delete;

    // The time stamp of the last finished draw ("year*month*day*hour*minute*second").
    static inline std::string jg_time_date;

    // Where the time of a draw comes from; the system's local clock unless a
    // test puts a fixed one in.
    static inline std::function<local_time()> clock;

    static local_time system_local_time();
    // Plain decimals without leading zeros joined by "*": 2024*3*5*9*7*2.
    static std::string huo_time_date(const local_time& i_t);

    // The first steps when the board of a finished draw is created: the balls
    // text of i_jg, the time stamp (kept in jg_time_date) and the date text.
    // Returns the date text, which the board shows. A replay passes the time
    // stamp of the record it replays, which then stands for the clock.
    static std::string ks_over_txt(const prefs::store& store, std::string_view i_jg, std::string_view i_time = {});

    // ks_over_txt, then the history record (the board builds its rows between
    // the two). Returns what save_li_shi returned.
    static std::optional<int> ks_over(prefs::store& store, std::string_view i_jg);
};

}  // namespace plk
