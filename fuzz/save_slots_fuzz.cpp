// Save slots of the three categories: any working data saved under any name,
// any stored slot value loaded as the panel loads it (a plan with the editor's
// rebuild of emptied lists), and the save that follows. A saved slot has the
// category's fields and a name without separators; a loaded plan reads as any
// plan must, and keeps the editor's rules when the slot's plan did; loaded
// names and colours records keep an entry per ball and read in range; saving
// and loading again gives the working data back unchanged.
// Fields: slot value, name, glasses, ball sets, links, pops, names record,
// colours record, control bytes.
#include <cmath>

#include "app/store_checks.hpp"
#include "appearance/ball_colors.hpp"
#include "appearance/ball_names.hpp"
#include "core/ball_numbers.hpp"
#include "core/player_names.hpp"
#include "core/stored_plan.hpp"
#include "editor/plan_checks.hpp"
#include "editor/save_slots.hpp"
#include "fuzz_support.hpp"
#include "plan_invariants.hpp"
#include "scratch_store.hpp"

using namespace plk;

namespace {

constexpr std::string_view kEditorGlasses = "1*10*1*10";

std::string_view plan_keys[] = {glass_list_key, player_names::mr_all_ball_date_name,
                                player_names::mr_is_use_last_glass_ball_name, pop_list_key};

// The working copy of a category, as its keys hold it.
std::string working(const prefs::store& s, int c) {
    if (c == SLOT_NAMES) return s.get_string(names_record_key(), "");
    if (c == SLOT_COLORS) return s.get_string(colors_record_key(), "");
    std::string out;
    for (auto k : plan_keys) out += std::string(s.has_key(k) ? "+" : "-") + s.get_string(k, "") + '\x1f';
    return out;
}

// What the load button does with a slot value.
bool load(prefs::store& s, int c, std::string_view value) {
    prefs::store::transaction t(s);
    if (!apply_slot_value(s, c, value)) return false;
    if (c == SLOT_PLAN) ensure_plan_lists(s, kEditorGlasses, true);
    FUZZ_CHECK(t.commit(), "the store took the load");
    return true;
}

void check_saved(const std::string& value, int c, std::string_view name) {
    const auto f = split_slot_value(value);
    FUZZ_CHECK(f.size() == (c == SLOT_PLAN ? 5u : 2u), std::to_string(f.size()) + " fields");
    FUZZ_CHECK(f[0] == clean_slot_name(name) && slot_name_of(value) == f[0], f[0]);
    for (char x : f[0]) FUZZ_CHECK(x != '\v' && x != '\f' && x != '\n' && x != '\r', f[0]);
    // A record is saved with an entry per ball, stored yet or not.
    if (c != SLOT_PLAN)
        FUZZ_CHECK(split(f[1], '\f').size() >= static_cast<std::size_t>(ball_entry_count), "a short record saved");
}

void check_record(const prefs::store& s, int c) {
    if (c == SLOT_NAMES) {
        const std::string fault = store_checks::names_fault(s);
        FUZZ_CHECK(fault.empty(), fault);
        return;
    }
    const auto e = split_colors_record(read_colors_record(s));
    FUZZ_CHECK(e.size() >= static_cast<std::size_t>(ball_entry_count), std::to_string(e.size()) + " entries");
    for (int ball : {0, 1, 50, 99, -1, -26, -52}) {
        const ball_colors b = colors_of_entry(entry_for_ball(e, ball));
        for (const glm::vec4& col : {b.ball, b.text, b.outline})
            for (int ch = 0; ch < 4; ++ch) FUZZ_CHECK(std::isfinite(col[ch]) && col[ch] >= 0.0f && col[ch] <= 1.0f, "");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto f = fuzz::fields(data, size, 9);
    fuzz::byte_source ctl(f[8]);
    const int c = ctl.below(kSlotCategories);
    const int slot = ctl.below(40) - 2;
    // A slot never lands on a working copy, whatever its number.
    const std::string key = slot_key(c, slot);
    FUZZ_CHECK(key != names_record_key() && key != colors_record_key() && key.starts_with(slot_prefix(c)), key);

    prefs::store& s = fuzz::run_store("slots");
    {
        prefs::store::transaction t(s);
        for (int k = 0; k < 4; ++k) {
            // Now and then a key the store has never held.
            if (f[2 + k].empty() && ctl.next() % 2) s.delete_key(plan_keys[k]);
            else s.set_string(plan_keys[k], f[2 + k]);
        }
        if (f[6].empty() && ctl.next() % 2) s.delete_key(names_record_key());
        else s.set_string(names_record_key(), f[6]);
        if (f[7].empty() && ctl.next() % 2) s.delete_key(colors_record_key());
        else s.set_string(colors_record_key(), f[7]);
        s.delete_key(key);
        FUZZ_CHECK(t.commit(), "the store took the working data");
    }

    // Saving whatever the working data holds.
    const std::string saved = build_slot_value(s, c, f[1]);
    check_saved(saved, c, f[1]);
    FUZZ_CHECK(s.set_string(key, saved) && s.get_string(key) == saved, "the slot as saved");

    // Loading any stored value; too few fields change nothing.
    const std::string before = working(s, c);
    const auto fields = split_slot_value(f[0]);
    const std::size_t needed = c == SLOT_PLAN ? 4 : 2;
    const bool loaded = load(s, c, f[0]);
    FUZZ_CHECK(loaded == (fields.size() >= needed), std::to_string(fields.size()) + " fields");
    if (!loaded) {
        FUZZ_CHECK(working(s, c) == before, "a short slot changed the working data");
        return 0;
    }
    if (c == SLOT_PLAN) {
        const plan_lists l = read_plan_lists(s);
        fuzz::check_view(l, "");
        FUZZ_CHECK(l.glasses == fields[2] && l.pops == fields[3], fuzz::show(l));
        FUZZ_CHECK(l.ball_sets == (fields[1].empty() ? build_ball_set_list(l.glasses) : fields[1]), fuzz::show(l));
        const std::string links = fields.size() > 4 ? fields[4] : "";
        FUZZ_CHECK(l.links == (links.empty() ? build_link_list(l.glasses) : links), fuzz::show(l));
        // A slot saved from a plan the editor kept loads as one.
        const plan_lists in_slot{fields[2], fields[1], links, fields[3]};
        if (editor_checks::plan_fault(in_slot).empty()) {
            const std::string fault = editor_checks::plan_fault(l);
            FUZZ_CHECK(fault.empty(), fault + ": " + fuzz::show(l));
        }
    } else {
        check_record(s, c);
        const std::string record = working(s, c);
        FUZZ_CHECK(record.starts_with(fields[1]), "the slot's record is kept as stored");
    }

    // Saving what was loaded, under another name, and loading it again.
    const std::string loaded_data = working(s, c);
    const std::string again = build_slot_value(s, c, f[1] + "\v" + f[0].substr(0, 16));
    check_saved(again, c, f[1] + "\v" + f[0].substr(0, 16));
    FUZZ_CHECK(load(s, c, again), "a saved slot loads");
    FUZZ_CHECK(working(s, c) == loaded_data, "save then load changed the working data");
    return 0;
}
