#pragma once
// The glass list editor's operations on the draw plan, as plain functions on
// the four lists: insert, copy, remove, rewrite a glass, set a pop flag, and
// the rules that keep a plan drawable (pick limits, the removal range, where a
// glass may be inserted). The panel reads the store, calls these and writes
// the result back; nothing here touches the store.
#include <string>
#include <string_view>
#include <vector>

#include "core/ball_numbers.hpp"
#include "core/plan_records.hpp"

namespace plk {

inline constexpr int pick_buttons = 8;
// The set a new glass starts with: the numbers 1 to 10.
inline constexpr std::string_view new_glass_set = "1*2*3*4*5*6*7*8*9*10";

// The four lists split, one entry per glass in each (see split_for_edit).
struct plan_entries {
    std::vector<std::string> glasses, sets, links, pops;
    int count() const { return static_cast<int>(glasses.size()); }
};

// Splits the stored lists for an edit. Every list gets exactly one entry per
// glass of the glass list: missing link and pop entries are "0" (as readers
// take them), a missing set is built from its record's range, entries past the
// glass list are dropped, and the first glass is written as a chain head. An
// insert or a removal then keeps all four in step.
plan_entries split_for_edit(const plan_lists& stored);
plan_lists join_entries(const plan_entries& e);

// The single-list steps of an insert, at position `at`. copy_of is the glass
// being copied, or -1 for a new glass.
void jia_is_shan(plan_entries& e, int at, int copy_of);
void jia_add_ball(plan_entries& e, int at, int copy_of, bool linked);
void jia_is_use_glass(plan_entries& e, int at, bool linked);
// Inserts a glass at `at`: the record (mr_date, or a copy), then the pop flag,
// the set and the link flag. Refused (false, nothing changed) when the plan is
// full, when `at` would split a chain or come before the first glass, or when
// a linked copy is asked of a glass that is not a head.
bool jia_ke_xuan_sz(plan_entries& e, int at, int copy_of, bool linked, std::string_view mr_date);

// The single-list steps of a removal of glass i.
void jian_is_shan(plan_entries& e, int i);
void jian_add_ball(plan_entries& e, int i);
void jian_is_use_glass(plan_entries& e, int i);
// Removes glass i from the glass list, then the pop, set and link lists.
// Refused when it is the only glass.
bool jian_by_ci_shu(plan_entries& e, int i);
// Glass ci's record rewritten from the shown picks and blow time:
// "1*10*picks*time", every other record as it was.
std::string sz_date_txt(std::string_view glass_list, int ci, int picks, int blow_seconds);
// Pop flag of glass ci set ("0" when on: balls leave). A list shorter than the
// glass list is padded with "0" first, so the flag always lands.
std::string sz_is_shan(std::string_view pop_list, int glass_count, int ci, bool on);

// The blow time typed: empty counts as 1, then kept to 1..99.
int xian_bloom_time(std::string_view typed);

// The last glass of the chain glass c belongs to.
int chain_end(const plan_view& v, int c);
// Glasses the removal of ci takes: ci alone for a linked glass, the whole
// chain for a head. {first, last}, inclusive.
struct glass_range {
    int first = 0;
    int last = 0;
    int size() const { return last - first + 1; }
};
glass_range removal_range(const plan_view& v, int ci);
// Whether removing ci would leave no glass (the remove button is hidden).
bool removal_empties_plan(const plan_view& v, int ci);

// What the pick controls of glass ci may offer.
struct pick_limits {
    bool in_chain = false;       // part of a chain of two or more
    bool toggle_enabled = true;  // the pop toggle may be switched
    int buttons = pick_buttons;  // pick buttons shown, "1" up to this
    int lowered_to = 0;          // > 0: the stored picks exceed the limit; lower them to this
};
// With the pop toggle on, glass ci may pick at most what its chain leaves it:
// the head's balls less the picks of the other popping glasses, and less what
// every later glass of the chain that keeps its balls needs (one ball at least).
// ball_set_known is false while the set list key is missing.
pick_limits xian_xuan_shu_2(const plan_view& v, int ci, bool pop_on, bool ball_set_known = true);
// The most glass c may pick while it pops (may be 0 or less for a stored plan
// that already overdraws its chain).
int pick_limit(const plan_view& v, int c);

// The fewest balls the head h may hold so that every glass of its chain can
// draw: the popping followers' picks plus one for the head, and one ball left
// for each follower that keeps its balls.
int min_head_balls(const plan_view& v, int h);

// The insert chooser: marker i (after glass i) is offered when glass i ends a chain.
bool insert_marker_after(const plan_view& v, int i);
// A copy of head ci may be linked behind its chain when balls are left after
// the chain's popping picks. Returns the insert position of that linked copy,
// or -1 when none is offered.
int linked_copy_position(const plan_view& v, int ci);


}  // namespace plk
