/*
 * Turns a plan's link list into the numbers and tab texts of its glasses, and reads that list from
 * a replay entry.
 */
#include "results/glass_labels.hpp"

#include "core/plan_records.hpp"
#include "machine/draw_tape.hpp"

namespace plk {

std::vector<int> glass_numbers(std::string_view links, int count) {
    std::vector<int> out;
    for (int g = 0; g < count; ++g) out.push_back(glass_number(links, g));
    return out;
}

std::string glass_tab_label(std::string_view links, int g) {
    const std::string number = std::to_string(glass_number(links, g));
    // Places count from 1 at the head: glass 2 with head 1 gives 2 - 1 + 1 = 2.
    const int place = g - chain_head(links, g) + 1;
    return place > 1 ? number + "\u00b7" + std::to_string(place) : number;
}

std::string record_links(std::string_view replay_entry) {
    const auto tape = draw_tape_entry::decode(replay_entry);
    return tape ? tape->plan.links : std::string();
}

}  // namespace plk
