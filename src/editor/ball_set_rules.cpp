/*
 * Works on the stored text of a plan without touching the store: it parses and joins ball sets,
 * replaces one glass's entry, and finds what a confirmed set changes. confirm_ball_set ties these
 * together by building the new set list, viewing the plan as it would then be, and lowering the
 * head's picks if they no longer fit. The caller writes the result.
 */
#include "editor/ball_set_rules.hpp"

#include <algorithm>

#include "core/ball_numbers.hpp"
#include "core/text_util.hpp"
#include "editor/plan_edits.hpp"

namespace plk {

// An index outside the plan asks for one ball. The cap keeps a long chain from asking for more
// balls than there are.
int min_ball_set_size(const plan_view& plan, int c) {
    // The glass list editor's rule, so both editors ask the same of a chain's head.
    if (c < 0 || c >= plan.glass_count()) return 1;
    return std::min(min_head_balls(plan, c), ball_entry_count);
}

std::vector<int> parse_ball_set(std::string_view set) {
    std::vector<int> out;
    if (set.empty()) return out;
    for (const auto& e : split(set, entry_separator)) {
        // Must come before parsing, because parse_int gives 0 for empty text and 0 is a ball
        // number: "3**7" gives {3, 7}, not {3, 0, 7}.
        if (e.empty()) continue;
        const int n = parse_int(e);
        if (is_ball_number(n)) out.push_back(n);
    }
    return out;
}

std::string join_ball_set(const std::vector<int>& balls) {
    std::string out;
    for (int b : balls) {
        if (!out.empty()) out += entry_separator;
        out += std::to_string(b);
    }
    return out;
}

std::string with_ball_set(std::string_view ball_set_list, int g, std::string_view set, int glass_count) {
    if (g < 0) return std::string(ball_set_list);  // no glass: nothing to replace
    std::vector<std::string> sets = split(ball_set_list, glass_separator);
    // With 3 glasses and g = 4 the list grows to 5 entries; a list already longer is not cut.
    const int want = std::max(glass_count, g + 1);
    if (static_cast<int>(sets.size()) < want) sets.resize(static_cast<std::size_t>(want));
    sets[static_cast<std::size_t>(g)] = std::string(set);
    return join(sets, std::string(1, glass_separator));
}

ball_set_change confirm_ball_set(const plan_lists& plan, int g, const std::vector<int>& balls) {
    const plan_view before(plan);
    ball_set_change out;
    out.ball_sets = with_ball_set(plan.ball_sets, g, join_ball_set(balls), before.glass_count());
    // For a g outside the plan, glasses stays unset, which tells the caller to leave the glass
    // list alone.
    if (g < 0 || g >= before.glass_count()) return out;
    // The limit depends on the new set, so it is measured on a copy that already holds it.
    plan_lists after = plan;
    after.ball_sets = out.ball_sets;
    const plan_view now(after);
    if (!now.pops(g)) return out;
    const int limit = now.available_balls(g);
    if (limit < 1 || now.picks(g) <= limit) return out;
    std::vector<std::string> records = split(plan.glasses, glass_separator);
    std::vector<std::string> fields = split(records[static_cast<std::size_t>(g)], entry_separator);
    // The pick count is the third field. A short record is padded with "0" first, so index 2
    // exists; 5 picks with 3 balls available become "3".
    if (fields.size() < 3) fields.resize(3, "0");
    fields[2] = std::to_string(limit);
    records[static_cast<std::size_t>(g)] = join(fields, std::string(1, entry_separator));
    out.glasses = join(records, std::string(1, glass_separator));
    return out;
}

}  // namespace plk
