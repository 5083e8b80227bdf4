/*
 * Packs the working plan, names record or colours record from the preference store into one string
 * with a name in front, and unpacks such a string back into the store. build_slot_value and
 * apply_slot_value mirror each other: the field order one writes is the order the other reads, so
 * a change to one needs the same change in the other. The string is only returned or taken as an
 * argument, which leaves storing it under slot_key to the caller.
 */
#include "editor/save_slots.hpp"

#include "appearance/ball_colors.hpp"
#include "appearance/ball_names.hpp"
#include "core/plan_records.hpp"
#include "core/player_names.hpp"
#include "engine/prefs/store.hpp"
#include "settings/texts/texts.hpp"

namespace plk {

namespace {

// Keeps the index into the keys table of slot_label_prefix within 0..2. The switches below use it
// too, so 3 or -1 is handled as the plan everywhere.
int category_or_plan(int category) { return category < 0 || category >= kSlotCategories ? SLOT_PLAN : category; }

constexpr std::string_view kDefaultGlassList = "1*10*1*10";

}  // namespace

std::string_view slot_prefix(int category) {
    switch (category_or_plan(category)) {
        case SLOT_NAMES: return player_names::save_date_names;
        case SLOT_COLORS: return player_names::save_date_colors;
        default: return player_names::save_date_all_ball;
    }
}

std::string slot_key(int category, int slot) {
    // Slot -1 therefore gives the same key as slot 0, not a key ending in "-1".
    if (slot < 0) slot = 0;
    return std::string(slot_prefix(category)) + std::to_string(slot);
}

std::string slot_label_prefix(int category, Language lang) {
    static constexpr std::string_view keys[] = {"slot_plan_label", "slot_names_label", "slot_colors_label"};
    return std::string(txt(keys[category_or_plan(category)], lang));
}

std::string default_slot_label(int category, int slot, Language lang) {
    return slot_label_prefix(category, lang) + std::to_string(slot + 1);
}

// A vertical tab left in the name would shift the fields: "a\vb" would be split into the name "a"
// and a first data field "b".
std::string clean_slot_name(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (char c : name)
        if (c != kSlotFieldSeparator && c != '\f' && c != '\n' && c != '\r') out.push_back(c);
    return out;
}

std::string_view slot_name_of(std::string_view value) {
    const auto at = value.find(kSlotFieldSeparator);
    return at == std::string_view::npos ? value : value.substr(0, at);
}

std::vector<std::string> split_slot_value(std::string_view value) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (true) {
        const auto at = value.find(kSlotFieldSeparator, from);
        // The rest after the last separator is a field even when empty, so "a\v\vb" gives "a", "",
        // "b" and an empty value gives one empty field.
        if (at == std::string_view::npos) {
            out.emplace_back(value.substr(from));
            return out;
        }
        out.emplace_back(value.substr(from, at - from));
        from = at + 1;
    }
}

std::string build_slot_value(const prefs::store& s, int category, std::string_view name) {
    std::string v = clean_slot_name(name);
    // The working data never holds the field separator; a store damaged to
    // hold one still saves a slot of the category's fields.
    const auto field = [&v](std::string_view f) {
        // The separator goes in front of each field, so the name is field 0 and the data starts at
        // field 1.
        v.push_back(kSlotFieldSeparator);
        for (char c : f)
            if (c != kSlotFieldSeparator) v.push_back(c);
    };
    switch (category_or_plan(category)) {
        // A record not stored yet (or short) is saved with an entry per ball.
        case SLOT_NAMES: field(padded_names_record(read_names_record(s))); break;
        case SLOT_COLORS: field(padded_colors_record(read_colors_record(s))); break;
        default:
            field(s.get_string(player_names::mr_all_ball_date_name, ""));
            field(s.get_string(glass_list_key, kDefaultGlassList));
            field(s.get_string(pop_list_key, "0"));
            field(s.get_string(player_names::mr_is_use_last_glass_ball_name, ""));
            break;
    }
    return v;
}

bool apply_slot_value(prefs::store& s, int category, std::string_view value) {
    const auto f = split_slot_value(value);
    switch (category_or_plan(category)) {
        // A short record gets its empty entries at once, as a start would add them.
        case SLOT_NAMES:
            if (f.size() < 2) return false;
            return s.set_string(names_record_key(), padded_names_record(f[1]));
        case SLOT_COLORS:
            if (f.size() < 2) return false;
            return s.set_string(colors_record_key(), padded_colors_record(f[1]));
        default: {
            // The count includes the name: four fields are the name, ball sets, glasses and pops,
            // and the link list is the optional fifth.
            if (f.size() < 4) return false;
            // The four lists belong together, so they are written in one transaction and its
            // commit decides the result.
            prefs::store::transaction t(s);
            s.set_string(player_names::mr_all_ball_date_name, f[1]);
            s.set_string(glass_list_key, f[2]);
            s.set_string(pop_list_key, f[3]);
            s.set_string(player_names::mr_is_use_last_glass_ball_name, f.size() >= 5 ? f[4] : "");
            return t.commit();
        }
    }
}

}  // namespace plk
