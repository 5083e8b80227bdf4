#include "history_records.hpp"

#include <vector>

#include "appearance/ball_colors.hpp"
#include "appearance/ball_names.hpp"
#include "core/ball_numbers.hpp"
#include "core/player_names.hpp"
#include "core/text_util.hpp"
#include "engine/prefs/store.hpp"

namespace bench {

namespace {

using plk::li_shi_records;
using plk::player_names;

std::string join_chars(const std::vector<std::string>& parts, char separator) {
    return plk::join(parts, std::string_view(&separator, 1));
}

}  // namespace

std::string names_record_key() { return plk::names_record_key(); }
std::string colours_record_key() { return plk::colors_record_key(); }

std::string full_names_record() {
    std::vector<std::string> slots;
    for (int n : plk::all_ball_numbers()) slots.push_back("Ball name " + plk::ball_label(n));
    return join_chars(slots, kSlotSeparator);
}

std::string full_colours_record() {
    std::vector<std::string> slots(plk::ball_entry_count, "FF8000FF\nFFFFFFFF\n000000FF");
    return join_chars(slots, kSlotSeparator);
}

std::string drawn_result(int balls, int first) {
    std::string out;
    for (int i = 0; i < balls; ++i) {
        if (i) out += '*';
        out += std::to_string(plk::ball_at_entry((first + i) % plk::ball_entry_count));
    }
    return out;
}

void store_history(prefs::store& store, int records, int balls) {
    const std::string names = full_names_record();
    const std::string colours = full_colours_record();
    store.set_string(names_record_key(), names);
    store.set_string(colours_record_key(), colours);
    std::vector<std::string> history, name_list, colour_list, times;
    for (int r = 0; r < records; ++r) {
        const std::string drawn = drawn_result(balls, r * 7);
        history.push_back(drawn + "?0");
        name_list.push_back(li_shi_records::huo_snapshot(names, drawn));
        colour_list.push_back(li_shi_records::huo_snapshot(colours, drawn));
        times.push_back("2026*12*" + std::to_string(1 + r % 28) + "*21*" + std::to_string(r % 60) + "*5");
    }
    store.set_string(player_names::li_shi_date, join_chars(history, kRecordSeparator));
    store.set_string(player_names::li_shi_name_date, join_chars(name_list, kCompanionSeparator));
    store.set_string(player_names::li_shi_color_date, join_chars(colour_list, kCompanionSeparator));
    store.set_string(player_names::li_shi_time_date, join_chars(times, kCompanionSeparator));
}

int append_history(prefs::store& store, std::string_view drawn, std::string_view time_stamp) {
    return li_shi_records::save_li_shi(store, drawn, time_stamp).value_or(-4);
}

}  // namespace bench
