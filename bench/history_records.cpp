#include "history_records.hpp"

#include "core/ball_numbers.hpp"
#include "core/player_names.hpp"
#include "core/text_util.hpp"
#include "engine/prefs/store.hpp"

namespace bench {

namespace {

using plk::player_names;

const std::string kHistoryKey(player_names::li_shi_date);
const std::string kNamesKey(player_names::li_shi_name_date);
const std::string kColoursKey(player_names::li_shi_color_date);
const std::string kTimesKey(player_names::li_shi_time_date);

std::string join_chars(const std::vector<std::string>& parts, char separator) {
    return plk::join(parts, std::string_view(&separator, 1));
}

bool unlocked(std::string_view record) {
    const auto q = record.find('?');
    return q == std::string_view::npos || record.substr(q + 1) == "0";
}

// Puts `entry` in front of a companion list, dropping entry `code` first when code >= 0;
// -2 makes the entry the whole list, -3 leaves the list alone.
void add_companion(prefs::store& store, const std::string& key, int code, const std::string& entry,
                   std::size_t record_count) {
    std::string list = store.get_string(key);
    if (list.empty() && record_count > 1) {
        // Older histories had no companion list: one empty entry per record keeps them in step.
        list.assign(record_count - 1, kCompanionSeparator);
        store.set_string(key, list);
    }
    switch (code) {
        case -3: return;
        case -2: store.set_string(key, entry); return;
        case -1: store.set_string(key, entry + kCompanionSeparator + list); return;
        default:
            store.set_string(key, entry + kCompanionSeparator +
                                      without_entry(list, kCompanionSeparator, static_cast<std::size_t>(code)));
    }
}

}  // namespace

std::string names_record_key() { return std::string(player_names::save_date_names) + "-1"; }
std::string colours_record_key() { return std::string(player_names::save_date_colors) + "-1"; }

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

std::string snapshot(std::string_view record, std::string_view drawn) {
    if (record.empty()) return {};
    const std::vector<std::string> entries = plk::split(record, kSlotSeparator);
    std::vector<std::string> slots(plk::ball_entry_count);
    for (const std::string& glass : plk::split(drawn, '_')) {
        for (const std::string& ball : plk::split(glass, '*')) {
            const int e = plk::ball_entry_index(plk::parse_int(ball));
            if (e >= 0 && static_cast<std::size_t>(e) < entries.size()) slots[static_cast<std::size_t>(e)] = entries[static_cast<std::size_t>(e)];
        }
    }
    return join_chars(slots, kSlotSeparator);
}

std::string without_entry(std::string_view list, char separator, std::size_t index) {
    std::vector<std::string> entries = plk::split(list, separator);
    if (index < entries.size()) entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
    return join_chars(entries, separator);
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
        name_list.push_back(snapshot(names, drawn));
        colour_list.push_back(snapshot(colours, drawn));
        times.push_back("2026*12*" + std::to_string(1 + r % 28) + "*21*" + std::to_string(r % 60) + "*5");
    }
    store.set_string(kHistoryKey, join_chars(history, kRecordSeparator));
    store.set_string(kNamesKey, join_chars(name_list, kCompanionSeparator));
    store.set_string(kColoursKey, join_chars(colour_list, kCompanionSeparator));
    store.set_string(kTimesKey, join_chars(times, kCompanionSeparator));
}

int append_history(prefs::store& store, std::string_view drawn, std::string_view time_stamp) {
    const std::string names = snapshot(store.get_string(names_record_key()), drawn);
    const std::string colours = snapshot(store.get_string(colours_record_key()), drawn);
    const std::string history = store.get_string(kHistoryKey);
    const std::string fresh = std::string(drawn) + "?0";

    std::vector<std::string> records;
    int code = -2;
    if (!history.empty()) {
        records = plk::split(history, kRecordSeparator);
        code = -1;
        if (records.size() >= kHistoryLimit) {
            code = -3;
            for (std::size_t i = records.size(); i-- > 0;) {
                if (unlocked(records[i])) {
                    code = static_cast<int>(i);
                    break;
                }
            }
        }
    }
    const std::size_t count = records.empty() ? 1 : records.size();
    // The companions are written before the history list, in every case.
    add_companion(store, kNamesKey, code, names, count);
    add_companion(store, kColoursKey, code, colours, count);
    add_companion(store, kTimesKey, code, std::string(time_stamp), count);
    if (code == -2) {
        store.set_string(kHistoryKey, fresh);
    } else if (code == -1) {
        store.set_string(kHistoryKey, fresh + kRecordSeparator + history);
    } else if (code >= 0) {
        records.erase(records.begin() + code);
        store.set_string(kHistoryKey, fresh + kRecordSeparator + join_chars(records, kRecordSeparator));
    }
    return code >= 0 || code == -3 ? code : -1;
}

}  // namespace bench
