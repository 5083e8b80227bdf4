/*
 * Builds ball records and a synthetic draw history of a chosen size for the benchmarks, and
 * appends to it through the app's own writer. store_history saves the names and colours records,
 * then fills five parallel lists in one loop, so entry r of each belongs to record r. Picks come
 * from drawn_result and tapes from replay_entry, both computed from the record number, without
 * randomness.
 */
#include "history_records.hpp"

#include <algorithm>
#include <vector>

#include "appearance/ball_colors.hpp"
#include "appearance/ball_names.hpp"
#include "core/ball_numbers.hpp"
#include "core/player_names.hpp"
#include "core/text_util.hpp"
#include "engine/prefs/store.hpp"
#include "machine/draw_tape.hpp"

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

std::string long_names_record(int chars) {
    std::vector<std::string> slots;
    for (int n : plk::all_ball_numbers()) {
        std::string name;
        // U+4E00 on: a different character for each ball and place.
        for (int i = 0; i < chars; ++i) {
            // Adding 200 keeps the sum from going negative for numbers down to -200, and the
            // modulo holds cp within 0x4E00 to 0x9DFF, where UTF-8 takes three bytes. Ball 0,
            // place 0: 6200 gives cp 0x6638, bytes E6 98 B8.
            const int cp = 0x4E00 + ((n + 200) * 31 + i) % 0x5000;
            name += static_cast<char>(0xE0 | (cp >> 12));
            name += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            name += static_cast<char>(0x80 | (cp & 0x3F));
        }
        slots.push_back(name);
    }
    return join_chars(slots, kSlotSeparator);
}

std::string full_colours_record() {
    std::vector<std::string> slots(plk::ball_entry_count, "FF8000FF\nFFFFFFFF\n000000FF");
    return join_chars(slots, kSlotSeparator);
}

// What a finished draw of `balls` picks keeps to be replayed: its plan and a
// few taps and pauses, as the machine writes it.
std::string replay_entry(int balls, int r) {
    plk::draw_tape_entry t;
    t.random = {static_cast<std::uint64_t>(r) * 2654435761u, static_cast<std::uint64_t>(r) * 4000u};
    t.accumulator = 0.0066666 * (r % 3);
    t.turns = {glm::quat(0.8f, 0.1f, -0.5f, 0.3f), glm::quat(0.9f, 0.0f, 0.43f, 0.0f), glm::quat(1, 0, 0, 0)};
    // One glass per eight balls, held between 1 and 7: 5 balls give 1, 152 give 19 and so 7. Glass
    // g starts its 20 balls at entry g * 20, so the sets do not overlap.
    const int glasses = std::max(1, std::min(7, balls / 8));
    for (int g = 0; g < glasses; ++g) {
        if (g) {
            t.plan.glasses += '_';
            t.plan.ball_sets += '_';
            t.plan.links += '_';
            t.plan.pops += '*';
        }
        t.plan.glasses += "1*20*" + std::to_string(std::min(8, balls)) + "*5";
        t.plan.ball_sets += drawn_result(20, g * 20);
        t.plan.links += '0';
        t.plan.pops += '1';
    }
    // Tap times are at most 180 + 16 = 196, so the list stays in time order with the scale events
    // at 400 and 460.
    for (int e = 0; e < 4; ++e)
        t.events.push_back({60L * e + r % 17, plk::draw_tape_entry::event::kind::tap,
                            glm::vec3(0.123456f * e, -1.5f, 2.25f), 1.0f});
    t.events.push_back({400, plk::draw_tape_entry::event::kind::scale_after_pointers, {}, 0.0f});
    t.events.push_back({460, plk::draw_tape_entry::event::kind::scale_after_pointers, {}, 1.0f});
    return t.encode();
}

// Entries wrap at ball_entry_count: with 152 entries, first 150 and balls 4 take entries 150, 151,
// 0, 1. first must not be negative.
std::string drawn_result(int balls, int first) {
    std::string out;
    for (int i = 0; i < balls; ++i) {
        if (i) out += '*';
        out += std::to_string(plk::ball_at_entry((first + i) % plk::ball_entry_count));
    }
    return out;
}

void store_history(prefs::store& store, int records, int balls, const std::string& names) {
    const std::string colours = full_colours_record();
    store.set_string(names_record_key(), names);
    store.set_string(colours_record_key(), colours);
    std::vector<std::string> history, name_list, colour_list, times, replays;
    for (int r = 0; r < records; ++r) {
        const std::string drawn = drawn_result(balls, r * 7);
        // The ?0 suffix leaves the record unlocked, so a full history can drop it.
        history.push_back(drawn + "?0");
        name_list.push_back(li_shi_records::huo_snapshot(names, drawn));
        colour_list.push_back(li_shi_records::huo_snapshot(colours, drawn));
        times.push_back("2026*12*" + std::to_string(1 + r % 28) + "*21*" + std::to_string(r % 60) + "*5");
        replays.push_back(replay_entry(balls, r));
    }
    store.set_string(player_names::li_shi_date, join_chars(history, kRecordSeparator));
    store.set_string(player_names::li_shi_name_date, join_chars(name_list, kCompanionSeparator));
    store.set_string(player_names::li_shi_color_date, join_chars(colour_list, kCompanionSeparator));
    store.set_string(player_names::li_shi_time_date, join_chars(times, kCompanionSeparator));
    store.set_string(player_names::li_shi_replay_date, join_chars(replays, kCompanionSeparator));
}

int append_history(prefs::store& store, std::string_view drawn, std::string_view time_stamp) {
    // Built once, from the first call's pick count (separators plus one), and reused by later
    // calls whatever their drawn text.
    static const std::string tape = replay_entry(static_cast<int>(std::count(drawn.begin(), drawn.end(), '*')) + 1, 5);
    // An empty result becomes -4, distinct from -1 (nothing dropped) and from the index of a
    // dropped record.
    return li_shi_records::save_li_shi(store, drawn, time_stamp, tape).value_or(-4);
}

}  // namespace bench
