// The history list and its companions: any stored history, names, colours and
// time lists (and working names and colours records) read by save_li_shi
// through a real store, with a drawn result appended. The removal code is what
// the list calls for, the oldest unlocked record goes at the limit, and four
// lists in step before the append are in step after it.
// Fields: history, names list, colours list, times list, names record,
// colours record, drawn result bytes, key bytes.
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>

#include "appearance/ball_colors.hpp"
#include "appearance/ball_names.hpp"
#include "core/player_names.hpp"
#include "core/text_util.hpp"
#include "engine/prefs/store.hpp"
#include "fuzz_support.hpp"
#include "scratch_store.hpp"
#include "results/li_shi_records.hpp"

using namespace plk;
using R = li_shi_records;

namespace {

// A drawn result as the machine writes it: balls in decimal, "*" within a
// glass, "_" between glasses.
std::string drawn_result(std::string_view bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        if (c % 8 == 0) out += '_';
        else if (c % 8 == 1) out += '*';
        else out += std::to_string(static_cast<int>(c) - 128);
    }
    return out;
}

constexpr std::string_view kCompanions[] = {player_names::li_shi_name_date, player_names::li_shi_color_date,
                                            player_names::li_shi_time_date, player_names::li_shi_replay_date};

// Entries of a companion list; an empty list stands for one per record.
std::size_t entries(std::string_view list, std::size_t records) {
    return list.empty() ? records : static_cast<std::size_t>(std::count(list.begin(), list.end(), '\v')) + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto f = fuzz::fields(data, size, 8);
    std::string history = f[0];
    fuzz::byte_source keys(f[7]);
    // Grow the history to the record limit now and then, as real use does.
    if (keys.next() % 16 == 0) {
        const int locked = keys.below(3);
        std::string grown = history;
        for (std::size_t n = R::record_count(grown); n < R::li_shi_max + static_cast<std::size_t>(keys.below(3)); ++n)
            grown += std::string("!") + std::to_string(n) + (locked == 2 || (locked == 1 && n % 2) ? "?1" : "?0");
        history = grown;
    }
    const std::size_t records = R::record_count(history);
    // The replay list takes the colours field's bytes: any text will do.
    constexpr int kLists = static_cast<int>(std::size(kCompanions));
    std::string companions[kLists] = {f[1], f[2], f[3], f[2]};
    // Usually the lists are in step, as the app leaves them; otherwise as stored.
    const bool in_step = keys.next() % 8 != 0;
    if (in_step)
        for (auto& c : companions) {
            if (c.empty()) continue;
            auto e = split(c, '\v');
            e.resize(records);
            c = join(e, "\v");
        }

    prefs::store& s = fuzz::run_store("history");
    {
        prefs::store::transaction t(s);
        s.set_string(player_names::li_shi_date, history);
        for (int k = 0; k < kLists; ++k) {
            if (companions[k].empty() && keys.next() % 2) s.delete_key(kCompanions[k]);
            else s.set_string(kCompanions[k], companions[k]);
        }
        s.set_string(names_record_key(), f[4]);
        s.set_string(colors_record_key(), f[5]);
        FUZZ_CHECK(t.commit(), "the store took the history");
    }

    const std::string jg = drawn_result(f[6]);
    const int want = R::huo_remove_shu(history);
    const auto code = R::save_li_shi(s, jg, "2024*3*5*9*7*2", f[6]);
    FUZZ_CHECK(code && *code == want, history);

    const std::string after = s.get_string(player_names::li_shi_date, "");
    const std::size_t now = R::record_count(after);
    if (want == R::remove_all_locked) {
        FUZZ_CHECK(after == history, "a full list of locked records takes nothing");
    } else {
        FUZZ_CHECK(after.starts_with(jg + "?0"), after.substr(0, 200));
        const std::size_t expect = want == R::remove_first ? 1 : (want >= 0 ? records : records + 1);
        FUZZ_CHECK(now == expect, std::to_string(now) + " records, expected " + std::to_string(expect));
        if (records <= static_cast<std::size_t>(R::li_shi_max)) FUZZ_CHECK(now <= R::li_shi_max, "");
    }
    for (int k = 0; k < kLists; ++k) {
        const std::string list = s.get_string(kCompanions[k], "");
        const std::size_t was = entries(companions[k], records);
        const std::size_t is = entries(list, now);
        // Each list moves as the history does.
        if (want == R::remove_all_locked) FUZZ_CHECK(is == was, std::string(kCompanions[k]));
        if (in_step || (want != R::remove_all_locked && want != R::remove_first && !companions[k].empty() &&
                        was == records))
            FUZZ_CHECK(is == now, std::string(kCompanions[k]) + ": " + std::to_string(is) + " entries for " +
                                      std::to_string(now) + " records");
    }
    // The snapshots of the new record.
    if (want != R::remove_all_locked) {
        const std::string names = split(s.get_string(player_names::li_shi_name_date, ""), '\v')[0];
        FUZZ_CHECK(names == R::huo_snapshot(f[4], jg), "names snapshot");
        const std::string colours = split(s.get_string(player_names::li_shi_color_date, ""), '\v')[0];
        FUZZ_CHECK(colours == R::huo_snapshot(f[5], jg), "colours snapshot");
        std::string replay;
        for (char c : f[6])
            if (c != '\v') replay += c;
        FUZZ_CHECK(split(s.get_string(player_names::li_shi_replay_date, ""), '\v')[0] == replay, "replay entry");
    }
    // Dropping any entry of any list leaves one entry fewer, the others in order.
    const std::size_t drop = keys.next() % (records + 1);
    const std::string less = R::without_entry(history, '!', drop);
    if (drop < records) {
        auto e = split(history, '!');
        e.erase(e.begin() + static_cast<std::ptrdiff_t>(drop));
        FUZZ_CHECK(records == 1 ? less.empty() : less == join(e, "!"), less);
    } else {
        FUZZ_CHECK(less == history, less);
    }
    return 0;
}
