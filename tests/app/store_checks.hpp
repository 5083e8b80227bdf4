#pragma once
// What every store the app leaves must hold, checked on the stored text: the
// plan keeps the editor's rules, the five history keys are in step, the names
// record has an entry per ball and every colours entry reads as three colours.
// Empty when it holds, else the first thing that breaks.
#include <string>
#include <string_view>

#include "appearance/ball_colors.hpp"
#include "appearance/ball_names.hpp"
#include "appearance/color_text.hpp"
#include "core/player_names.hpp"
#include "core/stored_plan.hpp"
#include "core/text_util.hpp"
#include "editor/plan_checks.hpp"
#include "engine/prefs/store.hpp"
#include "editor/save_date.hpp"
#include "editor/save_slots.hpp"
#include "results/li_shi_list.hpp"
#include "results/li_shi_records.hpp"

namespace store_checks {

// The lists that go with the history, entry k of each with record k. Every
// check of the history (here, in the fuzz targets, after each kill) reads this.
inline constexpr std::string_view history_companions[] = {
    plk::player_names::li_shi_name_date,
    plk::player_names::li_shi_color_date,
    plk::player_names::li_shi_time_date,
    plk::player_names::li_shi_replay_date,
};

// The history's lists in step whatever the records hold: each companion list
// empty (one empty entry per record) or one entry per record.
inline std::string history_alignment_fault(const prefs::store& s) {
    const std::size_t records = plk::li_shi_records::record_count(s.get_string(plk::player_names::li_shi_date));
    for (const auto key : history_companions) {
        const std::string list = s.get_string(key);
        if (!list.empty() && plk::split(list, '\v').size() != records)
            return std::string(key) + " has " + std::to_string(plk::split(list, '\v').size()) + " entries for " +
                   std::to_string(records) + " records";
    }
    return "";
}

// The history as the app leaves it: in step, at most 999 records, each with
// its lock flag or a deletion mark.
inline std::string history_fault(const prefs::store& s) {
    using plk::player_names;
    if (!s.has_key(player_names::li_shi_date)) return "";
    const std::string h = s.get_string(player_names::li_shi_date);
    if (plk::li_shi_records::record_count(h) > static_cast<std::size_t>(plk::li_shi_records::li_shi_max))
        return "more than 999 records";
    if (auto f = history_alignment_fault(s); !f.empty()) return f;
    for (const auto& r : plk::li_shi_list::items_of(h)) {
        // A record deleted in the open detail, compacted when it next hides.
        if (r == plk::li_shi_list::shan_mark) continue;
        const auto q = r.find('?');
        if (q == std::string::npos || (r.substr(q + 1) != "0" && r.substr(q + 1) != "1")) return "record " + r;
    }
    return "";
}

inline std::string names_fault(const prefs::store& s) {
    if (!s.has_key(plk::names_record_key())) return "";
    const auto e = plk::split_names_record(plk::read_names_record(s));
    if (e.size() < 152) return "names record of " + std::to_string(e.size()) + " entries";
    for (const auto& n : e)
        if (n.find('\v') != std::string::npos) return "a name holds a record separator";
    return "";
}

inline std::string colors_fault(const prefs::store& s) {
    if (!s.has_key(plk::colors_record_key())) return "";
    const auto e = plk::split_colors_record(plk::read_colors_record(s));
    if (e.size() < 152) return "colours record of " + std::to_string(e.size()) + " entries";
    for (const auto& entry : e) {
        if (entry.empty()) continue;
        const auto parts = plk::split(entry, '\n');
        if (parts.size() != 3) return "colours entry " + entry;
        for (const auto& p : parts)
            if (!plk::parse_html_color("#" + p)) return "colour " + p;
    }
    return "";
}

// Every slot the panel can reach, as a save leaves it: the category's fields
// (five for a plan), a name without separators, a plan that keeps the
// editor's rules and a record with an entry per ball.
inline std::string slots_fault(const prefs::store& s) {
    for (int c = 0; c < plk::kSlotCategories; ++c)
        for (int n = 0; n < plk::kSlotsPerPage * plk::kSlotPages; ++n) {
            const std::string key = plk::slot_key(c, n);
            if (!s.has_key(key)) continue;
            const auto f = plk::split_slot_value(s.get_string(key));
            if (f.size() != (c == plk::SLOT_PLAN ? 5u : 2u))
                return key + " has " + std::to_string(f.size()) + " fields";
            if (f[0] != plk::clean_slot_name(f[0])) return key + ": a separator in its name";
            if (c == plk::SLOT_PLAN) {
                if (auto p = editor_checks::plan_fault({f[2], f[1], f[4], f[3]}); !p.empty()) return key + ": " + p;
            } else if (plk::split(f[1], '\f').size() < 152) {
                return key + ": a record of " + std::to_string(plk::split(f[1], '\f').size()) + " entries";
            }
        }
    return "";
}

inline std::string store_fault(const prefs::store& s) {
    using plk::player_names;
    // A key not stored yet reads as the editor builds it: sets from the
    // ranges, every glass a head that keeps its balls.
    plk::plan_lists l = plk::read_plan_lists(s);
    if (!s.has_key(player_names::mr_all_ball_date_name)) l.ball_sets = plk::build_ball_set_list(l.glasses);
    if (!s.has_key(player_names::mr_is_use_last_glass_ball_name)) l.links = plk::build_link_list(l.glasses);
    if (!s.has_key(plk::pop_list_key)) {
        l.pops = "0";
        for (int g = 1; g < plk::glass_count(l.glasses); ++g) l.pops += "*0";
    }
    if (auto f = editor_checks::plan_fault(l); !f.empty())
        return "plan: " + f + " (" + l.glasses + " | " + l.ball_sets + " | " + l.links + " | " + l.pops + ")";
    if (auto f = history_fault(s); !f.empty()) return "history: " + f;
    if (auto f = names_fault(s); !f.empty()) return "names: " + f;
    if (auto f = slots_fault(s); !f.empty()) return "slots: " + f;
    return colors_fault(s);
}

}  // namespace store_checks
