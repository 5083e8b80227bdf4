// The plan keys: any four stored lists (and a drawn result so far) read
// through plan_view and the single lookups, then edited with the editor's
// operations. Fields: glasses, ball sets, links, pops, drawn result, edit bytes.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "core/ball_numbers.hpp"
#include "core/plan_records.hpp"
#include "core/text_util.hpp"
#include "editor/plan_checks.hpp"
#include "editor/plan_edits.hpp"
#include "fuzz_support.hpp"
#include "plan_invariants.hpp"

using namespace plk;
using fuzz::check_view;
using fuzz::show;

namespace {

// The sizes are compared before joining, since a list of another length would put entries against
// the wrong glass. The text is then split with each list's own separator, '*' for pops and '_' for
// the others.
void check_entries(const plan_entries& e, const std::string& where) {
    const auto n = e.glasses.size();
    FUZZ_CHECK(e.sets.size() == n && e.links.size() == n && e.pops.size() == n, where);
    // Written and read back, the four lists keep one entry per glass.
    const plan_lists l = join_entries(e);
    if (n > 0) {
        FUZZ_CHECK(static_cast<std::size_t>(glass_count(l.glasses)) == n, where);
        FUZZ_CHECK(split(l.ball_sets, '_').size() == n && split(l.links, '_').size() == n &&
                       split(l.pops, '*').size() == n,
                   where + " -> " + show(l));
    }
}

// Any stored plan, split for an edit and changed by single operations: the
// four lists stay in step and an insert or removal changes the count by one.
void edit_any(const plan_lists& stored, fuzz::byte_source& ops) {
    plan_entries e = split_for_edit(stored);
    // The first glass is written as a head; a single removal may leave a
    // follower first, which the next read makes a head again.
    if (e.count() > 0) FUZZ_CHECK(e.links[0] == "0", show(stored));
    check_entries(e, show(stored));
    // At most twelve operations run, fewer when the edit bytes run out, which bounds the work for
    // one input.
    for (int step = 0; step < 12 && !ops.empty(); ++step) {
        const int n = e.count();
        // Both n and v describe the plan before this step's operation, so the checks below can
        // compare the two states.
        const plan_view v(join_entries(e));
        // The index runs from 0 to n, so one past the last glass is tried as well.
        const int ci = ops.below(n + 1);
        switch (ops.below(6)) {
            case 0: {
                const int at = ops.below(n + 2);
                // This gives -1 to n - 1, where -1 asks for a glass that copies none. Position,
                // source and link are drawn independently, so combinations the panel would not
                // offer are tried too.
                const int copy_of = ops.below(n + 1) - 1;
                const bool linked = ops.next() & 1;
                const bool ok = jia_ke_xuan_sz(e, at, copy_of, linked, "1*10*1*10");
                // A refused insert has to leave the count as it was, and one that succeeds must
                // have started below max_glasses.
                FUZZ_CHECK(e.count() == n + (ok ? 1 : 0), show(stored));
                if (ok) FUZZ_CHECK(n < max_glasses, show(stored));
                break;
            }
            case 1: {
                const bool ok = jian_by_ci_shu(e, ci);
                FUZZ_CHECK(e.count() == n - (ok ? 1 : 0), show(stored));
                // The last remaining glass cannot be removed.
                if (n <= 1) FUZZ_CHECK(!ok, show(stored));
                break;
            }
            case 2: {
                const int picks = ops.below(10);
                // Typed values from 0 to 119 cover both ends of the range: 0 has to come back as
                // at least 1, and 119 as at most 99.
                const int secs = xian_bloom_time(std::to_string(ops.below(120)));
                FUZZ_CHECK(secs >= 1 && secs <= 99, "");
                const std::string g = sz_date_txt(join_entries(e).glasses, ci, picks, secs);
                // The count has to hold only for an index inside the plan; with ci equal to n the
                // check passes whatever the text became.
                FUZZ_CHECK(glass_count(g) == std::max(n, 1) || ci >= n, show(stored) + " -> " + g);
                plan_lists l = join_entries(e);
                l.glasses = g;
                // Splitting again gives all four lists one entry per glass, even if the glass text
                // now holds a different number of them.
                e = split_for_edit(l);
                if (ci < n) {
                    const glass_record r = glass_record_at(g, ci);
                    // Exact float comparison works here because secs is a whole number no larger
                    // than 99.
                    FUZZ_CHECK(r.picks == picks && r.blow_time == static_cast<float>(secs), g);
                }
                break;
            }
            case 3: {
                const bool on = ops.next() & 1;
                plan_lists l = join_entries(e);
                l.pops = sz_is_shan(l.pops, n, ci, on);
                if (ci < n) FUZZ_CHECK(pops(l.pops, ci) == on, l.pops);
                // At least n entries are required rather than exactly n, since ci may lie one past
                // the last glass.
                FUZZ_CHECK(static_cast<int>(split(l.pops, '*').size()) >= n, l.pops);
                e = split_for_edit(l);
                break;
            }
            case 4: {
                const pick_limits lim = xian_xuan_shu_2(v, ci, ops.next() & 1, ops.next() & 1);
                FUZZ_CHECK(lim.buttons >= 1 && lim.buttons <= pick_buttons, show(join_entries(e)));
                // The index is held to an existing glass, so ci equal to n asks about glass n - 1,
                // and an empty plan asks about 0.
                const glass_range r = removal_range(v, std::min(ci, std::max(n - 1, 0)));
                FUZZ_CHECK(r.first >= 0 && r.first <= r.last, show(join_entries(e)));
                (void)insert_marker_after(v, ci);
                const int pos = linked_copy_position(v, ci);
                // The value -1 means there is no place for a linked copy; otherwise the copy comes
                // after the glass it is made from.
                FUZZ_CHECK(pos == -1 || pos > ci, show(join_entries(e)));
                (void)min_head_balls(v, ci);
                break;
            }
            default: {
                check_view(join_entries(e), "");
                break;
            }
        }
        check_entries(e, show(stored));
    }
}

// A plan the editor keeps from a good start, through what its controls offer:
// every rule of plan_fault holds after every action.
void edit_as_the_panel(fuzz::byte_source& ops) {
    // The starts are a single glass, three glasses with the second linked to the first and the
    // third popping, and two separate glasses with sets of different sizes.
    static const plan_lists starts[] = {
        {"1*10*1*10", "1*2*3*4*5*6*7*8*9*10", "0", "0"},
        {"1*10*2*10_1*10*1*5_1*10*3*8", "-3*-2*-1*1*2*3*4*5*6*7*8*9*10__0*1*2*3*4*5*6*7*8*9", "0_1_0", "0*0*1"},
        {"1*10*2*10_1*10*1*10", "1*2*3*4_-1*-2*-3", "0_0", "0*0"},
    };
    plan_lists l = starts[ops.below(3)];
    int ci = 0;
    for (int step = 0; step < 24 && !ops.empty(); ++step) {
        const plan_view v(l);
        const int n = v.glass_count();
        ci = std::min(ci, n - 1);
        const glass_record rec = v.record(ci);
        int picks = v.picks(ci);
        const int secs = shown_seconds(rec.blow_time);
        // After every write the panel lowers picks the chain cannot supply.
        const auto settle = [&](plan_lists& now) {
            // The limits come from the plan just written, not from v, which still shows the plan
            // before the action. With 7 picks and a limit of 4, a popping glass is rewritten with
            // 4; a glass that does not pop is left alone.
            const plan_view w(now);
            const pick_limits lim = xian_xuan_shu_2(w, ci, w.pops(ci), true);
            if (w.pops(ci) && picks > lim.buttons) {
                picks = lim.buttons;
                now.glasses = sz_date_txt(now.glasses, ci, picks, shown_seconds(w.record(ci).blow_time));
            }
        };
        // Selecting a glass shows its stored picks, then settles them.
        const auto load = [&](int g) {
            // The order matters: settle reads ci and picks by reference, so both must belong to
            // the newly selected glass before it runs.
            ci = std::clamp(g, 0, std::max(glass_count(l.glasses) - 1, 0));
            picks = plan_view(l).picks(ci);
            settle(l);
        };
        const int op = ops.below(6);
        // Setting FUZZ_TRACE in the environment prints each action with the plan before it, which
        // helps when following a failing input.
        if (std::getenv("FUZZ_TRACE")) std::fprintf(stderr, "op %d ci %d picks %d: %s\n", op, ci, picks, show(l).c_str());
        switch (op) {
            case 0: load(ops.below(n)); break;
            case 1: {
                const pick_limits lim = xian_xuan_shu_2(v, ci, v.pops(ci), true);
                // A popping glass offers only the buttons its chain can supply. With a limit of 4
                // and a byte of 6, picks becomes 1 + 6 % 4 = 3.
                picks = 1 + ops.below(v.pops(ci) ? lim.buttons : pick_buttons);
                l.glasses = sz_date_txt(l.glasses, ci, picks, secs);
                settle(l);
                break;
            }
            case 2: {
                const int typed = xian_bloom_time(std::to_string(ops.below(140)));
                l.glasses = sz_date_txt(l.glasses, ci, picks, typed);
                break;
            }
            case 3: {
                const pick_limits lim = xian_xuan_shu_2(v, ci, v.pops(ci), true);
                // Leaving the switch here keeps the plan unchanged, and the step still ends with
                // the plan_fault check.
                if (!lim.toggle_enabled) break;
                const bool on = !v.pops(ci);
                plan_lists now = l;
                now.pops = sz_is_shan(now.pops, n, ci, on);
                // The toggle shows the new state while the limits are worked out.
                const plan_view w(now);
                const pick_limits nl = xian_xuan_shu_2(w, ci, on, true);
                // Only switching on can lower the picks. The change is built in a copy, so l takes
                // the new pop flag and the lowered picks together.
                if (on && picks > nl.buttons) {
                    picks = nl.buttons;
                    now.glasses = sz_date_txt(now.glasses, ci, picks, secs);
                }
                l = now;
                break;
            }
            case 4: {
                if (n >= max_glasses) break;
                const bool copy = ops.next() & 1;
                if (copy && v.is_linked(ci)) break;
                // Each offer pairs an insert position with whether the new glass is linked. A
                // marker after glass i inserts at i + 1, so markers after glasses 0 and 1 offer
                // positions 1 and 2.
                std::vector<std::pair<int, bool>> offered;
                for (int i = 0; i < n; ++i)
                    if (insert_marker_after(v, i)) offered.push_back({i + 1, false});
                if (copy) {
                    const int at = linked_copy_position(v, ci);
                    if (at > 0 && at - 1 < max_glasses) offered.push_back({at, true});
                }
                // The draw below needs at least one offer: below(0) returns 0, which would index
                // an empty vector.
                if (offered.empty()) break;
                const auto [at, linked] = offered[static_cast<std::size_t>(ops.below(static_cast<int>(offered.size())))];
                plan_entries e = split_for_edit(l);
                // The lists are joined back only when the insert succeeds, and the new glass is
                // then selected so that its picks are settled too.
                if (jia_ke_xuan_sz(e, at, copy ? ci : -1, linked, "1*10*1*10")) {
                    l = join_entries(e);
                    load(at);
                }
                break;
            }
            default: {
                if (removal_empties_plan(v, ci)) break;
                // The range is worked out once, before anything is removed, because v does not
                // follow the changes to l.
                const glass_range r = removal_range(v, ci);
                // Each removal moves the later glasses down by one, so the same index takes the
                // next one: with ci 1 and a size of 2, glasses 1 and 2 go.
                for (int k = 0; k < r.size(); ++k) {
                    plan_entries e = split_for_edit(l);
                    if (jian_by_ci_shu(e, ci)) l = join_entries(e);
                }
                // Removing the end of the plan can leave ci past the last glass, so the selection
                // falls back to the new last one.
                load(std::min(ci, glass_count(l.glasses) - 1));
                break;
            }
        }
        // An empty text means no rule is broken; otherwise the text names the fault and is printed
        // with the plan.
        const std::string fault = editor_checks::plan_fault(l);
        FUZZ_CHECK(fault.empty(), fault + ": " + show(l));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto f = fuzz::fields(data, size, 6);
    const plan_lists stored{f[0], f[1], f[2], f[3]};
    // The stored lists are read exactly as they came, before split_for_edit can bring them into
    // step.
    check_view(stored, f[4]);
    fuzz::byte_source ops(f[5]);
    edit_any(stored, ops);
    // A second source starts again at the first edit byte, so the panel run gets the whole field
    // however much edit_any used. It begins from its own starts, not from the stored plan.
    fuzz::byte_source panel(f[5]);
    edit_as_the_panel(panel);
    return 0;
}
