/*
 * Gathers a draw into a shared_draw from one of two places: the stored history lists, or the
 * machine's state behind the board on screen. The stored lists run in parallel, so one index picks
 * a record's result, replay, time, names and colours. Both ways end in checked(), which lets a
 * draw out only if its link can be written and read back.
 */
#include "results/link_sources.hpp"

#include <vector>

#include "appearance/ball_colors.hpp"
#include "appearance/ball_names.hpp"
#include "core/player_names.hpp"
#include "core/text_util.hpp"
#include "engine/prefs/store.hpp"
#include "machine/camera_0.hpp"
#include "machine/draw_tape.hpp"
#include "machine/tape_checks.hpp"
#include "platform/host.hpp"
#include "results/li_shi_list.hpp"
#include "results/li_shi_records.hpp"
#include "results/over_li_shi.hpp"

namespace plk {

namespace {

// The piece of a companion list that belongs to record i. A list that is empty or shorter than the
// history gives an empty string, so the record counts as having none.
std::string companion(const prefs::store& store, std::string_view key, std::size_t i) {
    const std::string list = store.get_string(std::string(key), "");
    if (list.empty()) return {};
    const auto v = split(list, li_shi_records::companion_separator);
    return i < v.size() ? v[i] : std::string();
}

// Only what a reader of the link would take: a draw it would refuse is no link.
std::optional<shared_draw> checked(shared_draw d, std::string* why) {
    // Tries the whole round trip: write the link, then read it as a receiver would. The text is
    // dropped afterwards; link_of() writes it again from the draw.
    auto link = link_fragment(d);
    const link_reading r = link ? read_replay_link(*link) : link_reading{};
    if (!link || !r.ok()) {
        if (why) *why = link ? "cannot go in a link: " + r.detail : std::string("is too large for a link");
        return std::nullopt;
    }
    return d;
}

}  // namespace

std::optional<shared_draw> shared_draw_of_record(const prefs::store& store, int index, bool with_names,
                                                 std::string* why) {
    const auto say = [&](std::string s) -> std::optional<shared_draw> {
        if (why) *why = std::move(s);
        return std::nullopt;
    };
    const std::string history = store.get_string(std::string(player_names::li_shi_date), "");
    const auto records = split(history, li_shi_records::record_separator);
    // A negative index is ruled out before the cast, which would turn it into a huge unsigned
    // number.
    if (history.empty() || index < 0 || static_cast<std::size_t>(index) >= records.size())
        return say("does not exist");
    const auto k = static_cast<std::size_t>(index);
    // Has to come before the result is taken, or the deletion mark itself would be sent as a
    // result.
    if (records[k] == li_shi_list::shan_mark) return say("is deleted");
    std::string reason;
    const auto tape = read_replay_entry(companion(store, player_names::li_shi_replay_date, k), &reason);
    if (!tape) return say(reason);
    if (!tape->replayable())
        return say("was recorded with draw version " + std::to_string(tape->version) +
                   ", which this build does not run");
    shared_draw d;
    d.tape = *tape;
    // Only the part before the first lock separator is the result; the lock flag stays out of the
    // link.
    d.result = split(records[k], li_shi_records::lock_separator)[0];
    d.time = companion(store, player_names::li_shi_time_date, k);
    d.with_names = with_names;
    if (with_names) {
        d.names = companion(store, player_names::li_shi_name_date, k);
        d.colors = companion(store, player_names::li_shi_color_date, k);
    }
    return checked(std::move(d), why);
}

std::optional<shared_draw> shared_draw_of_board(const prefs::store& store, bool with_names) {
    shared_draw d;
    d.tape = draw_tape::last();
    d.result = camera_0::jg_shu;
    d.time = over_li_shi::jg_time_date;
    d.with_names = with_names;
    if (with_names) {
        const bool replay = draw_tape::replaying();
        // In a replay the names and colours come from the tape, since the store holds the viewer's
        // own, which this draw was not made with.
        d.names = li_shi_records::huo_snapshot(replay ? draw_tape::replay_names() : read_names_record(store), d.result);
        d.colors = li_shi_records::huo_snapshot(replay ? draw_tape::replay_colors() : read_colors_record(store), d.result);
    }
    // No reason is passed on here: the caller learns only that there is no link.
    return checked(std::move(d), nullptr);
}

std::optional<std::string> link_of(const shared_draw& draw) { return replay_link(plat::host::page_address(), draw); }

}  // namespace plk
