/*
 * Edits the draw plan's four lists and works out what an edit may do. Stored text goes through
 * split_for_edit into one entry per glass, an insert or removal then changes all four vectors at
 * the same index, and join_entries turns them back into text. The edits index links by glass
 * number without checking its length, so entries have to come from split_for_edit. The limit
 * functions further down read a plan_view and change nothing; they treat a head and the linked
 * glasses after it as one chain drawing on the head's balls.
 */
#include "editor/plan_edits.hpp"

#include <algorithm>
#include <climits>

#include "core/ball_numbers.hpp"
#include "core/text_util.hpp"

namespace plk {
namespace {

constexpr std::string_view glass_joiner{&glass_separator, 1};
constexpr std::string_view entry_joiner{&entry_separator, 1};

// Entries 0..n-1 of a list: cut, or padded with fill(i).
template <typename Fill>
std::vector<std::string> entries(std::string_view text, char sep, int n, Fill&& fill) {
    // Cutting comes before padding, so a list with too many entries loses its tail and a short one
    // keeps what it has.
    std::vector<std::string> out = split(text, sep);
    out.resize(std::min<std::size_t>(out.size(), static_cast<std::size_t>(n)));
    for (int i = static_cast<int>(out.size()); i < n; ++i) out.push_back(fill(i));
    return out;
}

template <typename T>
void insert_at(std::vector<T>& v, int at, T value) {
    // A position outside the list lands at its nearer end instead of forming an invalid iterator.
    v.insert(v.begin() + std::clamp<std::ptrdiff_t>(at, 0, static_cast<std::ptrdiff_t>(v.size())), std::move(value));
}

template <typename T>
void erase_at(std::vector<T>& v, int i) {
    if (i >= 0 && i < static_cast<int>(v.size())) v.erase(v.begin() + i);
}

bool valid_glass(const plan_entries& e, int g) { return g >= 0 && g < e.count(); }

// Widened to long long so that sums over a chain cannot overflow int.
long long clamp_picks(const plan_view& v, int g) { return v.picks(g); }

}  // namespace

plan_entries split_for_edit(const plan_lists& stored) {
    plan_entries e;
    e.glasses = split(stored.glasses, glass_separator);
    const int n = e.count();
    const auto zero = [](int) { return std::string("0"); };
    e.links = entries(stored.links, glass_separator, n, zero);
    e.pops = entries(stored.pops, entry_separator, n, zero);
    // A list that is missing or emptied (as a slot without one leaves it) is
    // built from the ranges, like a missing key.
    const auto from_range = [&](int i) { return build_ball_set_list(e.glasses[static_cast<std::size_t>(i)]); };
    // An empty text asks for 0 entries, which discards whatever split returns for it; the loop
    // below then builds each set. In a list that is present, an empty entry is kept, since that is
    // how a linked glass is stored.
    e.sets = entries(stored.ball_sets, glass_separator, stored.ball_sets.empty() ? 0 : n, from_range);
    for (int i = static_cast<int>(e.sets.size()); i < n; ++i) e.sets.push_back(from_range(i));
    for (auto& l : e.links)
        if (l.empty()) l = "0";
    for (auto& p : e.pops)
        if (p.empty()) p = "0";
    // The first glass has nothing before it to draw from, so a stored link flag there is
    // overridden.
    if (n > 0) e.links[0] = "0";
    return e;
}

plan_lists join_entries(const plan_entries& e) {
    return {join(e.glasses, glass_joiner), join(e.sets, glass_joiner), join(e.links, glass_joiner),
            join(e.pops, entry_joiner)};
}

void jia_is_shan(plan_entries& e, int at, int copy_of) {
    // The glass list has already grown when jia_ke_xuan_sz calls this, so the check against the
    // pop list's own size is what bounds the read.
    insert_at(e.pops, at, valid_glass(e, copy_of) && copy_of < static_cast<int>(e.pops.size())
                              ? e.pops[static_cast<std::size_t>(copy_of)]
                              : std::string("0"));
}

void jia_add_ball(plan_entries& e, int at, int copy_of, bool linked) {
    std::string set;
    // A linked glass draws from its head's balls and stores no set of its own.
    if (linked) set = "";
    else if (copy_of >= 0 && copy_of < static_cast<int>(e.sets.size())) set = e.sets[static_cast<std::size_t>(copy_of)];
    else set = std::string(new_glass_set);
    insert_at(e.sets, at, std::move(set));
}

void jia_is_use_glass(plan_entries& e, int at, bool linked) { insert_at(e.links, at, std::string(linked ? "1" : "0")); }

// All refusals come before the first insert, so a false return leaves the four lists untouched.
// With links 0, 1, 0 a new glass may go to 2 or 3, but not to 1, which lies inside the first
// chain.
bool jia_ke_xuan_sz(plan_entries& e, int at, int copy_of, bool linked, std::string_view mr_date) {
    const int n = e.count();
    if (n >= max_glasses || at < 1 || at > n) return false;
    // Only between chains: an unlinked glass inside a chain would take over
    // its followers, a linked one would change what they draw from.
    if (at < n && e.links[static_cast<std::size_t>(at)] == "1") return false;
    if (copy_of >= n) return false;
    if (linked && (copy_of < 0 || e.links[static_cast<std::size_t>(copy_of)] == "1")) return false;
    // A linked copy only ends the chain of the glass it copies.
    if (linked) {
        // With links 0, 1, 0 and copy_of 0 the chain ends at 1, so 2 is the one accepted position.
        int end = copy_of;
        while (end + 1 < n && e.links[static_cast<std::size_t>(end + 1)] == "1") ++end;
        if (at != end + 1) return false;
    }
    const std::string record = copy_of >= 0 ? e.glasses[static_cast<std::size_t>(copy_of)] : std::string(mr_date);
    // Each step reads the copied glass's entry from its own list before that
    // list shifts, so copy_of needs no adjusting.
    insert_at(e.glasses, at, record);
    jia_is_shan(e, at, copy_of);
    jia_add_ball(e, at, copy_of, linked);
    jia_is_use_glass(e, at, linked);
    return true;
}

void jian_is_shan(plan_entries& e, int i) { erase_at(e.pops, i); }
void jian_add_ball(plan_entries& e, int i) { erase_at(e.sets, i); }
void jian_is_use_glass(plan_entries& e, int i) { erase_at(e.links, i); }

// Removes this glass alone and moves later indices down by one. Taking out a head by itself would
// leave its followers attached to the chain before it; removal_range gives the span that goes
// together.
bool jian_by_ci_shu(plan_entries& e, int i) {
    if (e.count() <= 1 || !valid_glass(e, i)) return false;
    erase_at(e.glasses, i);
    jian_is_shan(e, i);
    jian_add_ball(e, i);
    jian_is_use_glass(e, i);
    return true;
}

std::string sz_date_txt(std::string_view glass_list, int ci, int picks, int blow_seconds) {
    std::vector<std::string> records = split(glass_list, glass_separator);
    // An index outside the list returns the text unchanged.
    if (ci < 0 || ci >= static_cast<int>(records.size())) return std::string(glass_list);
    records[static_cast<std::size_t>(ci)] = "1*10*" + std::to_string(picks) + "*" + std::to_string(blow_seconds);
    return join(records, glass_joiner);
}

std::string sz_is_shan(std::string_view pop_list, int glass_count, int ci, bool on) {
    // The size also covers ci + 1, so the write below stays in bounds when glass_count is behind.
    // Entries "1" with 3 glasses, ci 2 and on false become 1, 0, 1.
    std::vector<std::string> flags =
        entries(pop_list, entry_separator, std::max({glass_count, ci + 1, 1}), [](int) { return std::string("0"); });
    for (auto& f : flags)
        if (f.empty()) f = "0";
    if (ci >= 0) flags[static_cast<std::size_t>(ci)] = on ? "0" : "1";
    return join(flags, entry_joiner);
}

int xian_bloom_time(std::string_view typed) {
    if (typed.empty()) return 1;
    // Typed 0 becomes 1 and 120 becomes 99.
    return std::clamp(parse_int(typed), 1, 99);
}

int chain_end(const plan_view& v, int c) {
    const int n = v.glass_count();
    int e = c;
    while (e + 1 < n && v.is_linked(e + 1)) ++e;
    return e;
}

glass_range removal_range(const plan_view& v, int ci) {
    if (v.is_linked(ci)) return {ci, ci};
    return {ci, chain_end(v, ci)};
}

bool removal_empties_plan(const plan_view& v, int ci) {
    const glass_range r = removal_range(v, ci);
    return r.first == 0 && r.last >= v.glass_count() - 1;
}

int pick_limit(const plan_view& v, int c) {
    const int h = v.chain_head(c);
    const int e = chain_end(v, h);
    // A glass on its own is limited by its ball count alone.
    if (h == e) return v.ball_count(h);
    const long long balls = v.ball_count(h);
    long long others = 0;
    for (int g = h; g <= e; ++g)
        if (g != c && v.pops(g)) others += clamp_picks(v, g);
    long long limit = balls - others;
    // A later glass that keeps its balls draws from what is left before it:
    // at least one ball must be.
    long long before = 0;
    // With 10 balls, a head popping 3, glass c, and a last glass that keeps its balls, the first
    // limit is 10 - 3 = 7. The last glass lowers it to 10 - 1 - 3 = 6, which leaves it one ball.
    for (int g = h; g <= e; ++g) {
        if (g > c && !v.pops(g)) limit = std::min(limit, balls - 1 - before);
        if (g != c && v.pops(g)) before += clamp_picks(v, g);
    }
    return static_cast<int>(std::clamp<long long>(limit, INT_MIN, INT_MAX));
}

pick_limits xian_xuan_shu_2(const plan_view& v, int ci, bool pop_on, bool ball_set_known) {
    pick_limits out;
    const int h = v.chain_head(ci);
    out.in_chain = h != ci || chain_end(v, ci) != ci;
    const int limit = pick_limit(v, ci);
    if (!pop_on) {
        // In a chain, popping can be switched on just when the glass could then take at least one
        // ball.
        out.toggle_enabled = !out.in_chain || limit > 0;
        return out;
    }
    if (!out.in_chain && !ball_set_known) return out;
    // At least one button stays even when the chain is overdrawn. A limit of 3 with 5 stored picks
    // gives 3 buttons and lowered_to 3.
    const int shown = std::clamp(limit, 1, pick_buttons);
    out.buttons = shown;
    if (v.picks(ci) > shown) out.lowered_to = shown;
    return out;
}

// Example: a popping head, a follower popping 3 and a follower that keeps its balls need 3 + 1 + 1
// = 5, more than the 3 + 1 from the closing step, so the result is 5.
int min_head_balls(const plan_view& v, int h) {
    const int e = chain_end(v, h);
    long long popping = 0;
    long long need = 1;
    for (int g = h + 1; g <= e; ++g) {
        // A follower that keeps its balls needs one left after the picks before it.
        if (!v.pops(g)) need = std::max(need, popping + (v.pops(h) ? 1 : 0) + 1);
        if (v.pops(g)) popping += v.picks(g);
    }
    need = std::max(need, popping + 1);
    return static_cast<int>(std::min<long long>(need, INT_MAX));
}

bool insert_marker_after(const plan_view& v, int i) {
    return i >= 0 && i < v.glass_count() && (i + 1 >= v.glass_count() || !v.is_linked(i + 1));
}

int linked_copy_position(const plan_view& v, int ci) {
    if (v.is_linked(ci) || ci < 0 || ci >= v.glass_count()) return -1;
    const int e = chain_end(v, ci);
    // Followers that keep their balls take nothing from the rest. A head with 10 balls popping 4
    // and a follower popping 6 leave 0, so no linked copy is offered.
    long long rest = v.ball_count(ci);
    for (int g = ci; g <= e; ++g)
        if (v.pops(g)) rest -= v.picks(g);
    return rest > 0 ? e + 1 : -1;
}

}  // namespace plk
