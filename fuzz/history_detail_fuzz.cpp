// The history detail's working list: any stored history opened in either
// view, then locks, unlocks, deletions and steps in any order, the detail
// hidden (compaction) and opened again from the list, or everything deleted.
// After every edit each entry names the stored record it shows, its lock flag
// and list position agree with the history, and no entry moves; after every
// compaction the history lists are in step, each companion entry still with its
// record, and the list selects the record the detail showed.
// Fields: history, names list, colours list, times list, edit bytes (a
// further companion list starts empty or tagged).
#include <algorithm>
#include <iterator>
#include <vector>

#include "app/store_checks.hpp"
#include "core/player_names.hpp"
#include "core/text_util.hpp"
#include "engine/prefs/store.hpp"
#include "fuzz_support.hpp"
#include "results/li_shi_list.hpp"
#include "results/li_shi_records.hpp"
#include "results/li_shi_xi_jie.hpp"
#include "scratch_store.hpp"

using namespace plk;
using D = li_shi_xi_jie;

namespace {

const std::string kShan(li_shi_list::shan_mark);

std::string head_of(const std::string& item) { return split(item, '?')[0]; }
std::string flag_of(const std::string& item) {
    const auto f = split(item, '?');
    return f.size() > 1 ? f[1] : "0";
}

std::string history(const prefs::store& s) { return s.get_string(player_names::li_shi_date, ""); }

// Every entry of working list ti against the stored history: entries never
// move while the detail is open, each names its own record, and the list
// positions count the entries the list will show.
void check_working(const std::string& ti, const prefs::store& s, std::size_t opened, bool lock_only) {
    const auto v = li_shi_list::items_of(ti);
    const std::string h = history(s);
    const auto items = li_shi_list::items_of(h);
    FUZZ_CHECK(v.size() == opened, ti);
    if (!lock_only) FUZZ_CHECK(items.size() == v.size(), h + " / " + ti);
    int k = 0;
    for (std::size_t j = 0; j < v.size(); ++j) {
        if (v[j] == kShan) {
            if (!lock_only) FUZZ_CHECK(items[j] == kShan, h + " / " + ti);
            continue;
        }
        const auto f = split(v[j], '?');
        FUZZ_CHECK(f.size() == 4, v[j]);
        const int d = parse_int(f[2]);
        FUZZ_CHECK(d >= 0 && static_cast<std::size_t>(d) < items.size() && std::to_string(d) == f[2], v[j]);
        if (!lock_only) FUZZ_CHECK(static_cast<std::size_t>(d) == j, v[j]);
        const std::string& item = items[static_cast<std::size_t>(d)];
        FUZZ_CHECK(item != kShan && head_of(item) == f[0], item + " / " + v[j]);
        FUZZ_CHECK(flag_of(item) == f[1], item + " / " + v[j]);
        const bool listed = !lock_only || f[1] == "1";
        FUZZ_CHECK(f[3] == (listed ? std::to_string(k++) : "-1"), ti);
    }
}

// Tags companion entries with their record's index, so a compaction that
// keeps an entry with the wrong record shows.
std::string tagged(char c, std::size_t n) {
    std::vector<std::string> e;
    for (std::size_t i = 0; i < n; ++i) e.push_back(c + std::to_string(i));
    return join(e, "\v");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto f = fuzz::fields(data, size, 5);
    fuzz::byte_source ops(f[4]);
    std::string h = f[0];
    const unsigned mode = ops.next();
    // Now and then a history at the record limit, as long use leaves it.
    const bool full = mode % 16 == 15;
    if (full)
        for (std::size_t n = li_shi_list::items_of(h).size(); n < li_shi_records::li_shi_max; ++n)
            h += (h.empty() ? "" : "!") + std::to_string(n) + (n % 3 ? "?0" : "?1");
    const std::size_t n0 = li_shi_list::items_of(h).size();
    // Usually companion lists in step with their entries tagged; else as stored.
    const bool tags = mode % 4 != 0;
    // Every companion list the checks know, the first three from the input.
    constexpr std::size_t lists = std::size(store_checks::history_companions);
    std::vector<std::string> companions;
    for (std::size_t k = 0; k < lists; ++k)
        companions.push_back(tags ? tagged(static_cast<char>('a' + k), n0) : k < 3 ? f[1 + k] : std::string());
    prefs::store& s = fuzz::run_store("history-detail");
    // One transaction round the whole input, never committed: each change
    // still commits into it as the app's do, without a disk sync each.
    prefs::store::transaction whole(s);
    {
        prefs::store::transaction t(s);
        s.set_string(player_names::li_shi_date, h);
        for (std::size_t k = 0; k < lists; ++k) s.set_string(store_checks::history_companions[k], companions[k]);
        FUZZ_CHECK(t.commit(), "the store took the history");
    }
    // The record each stored item began as, for the tags.
    std::vector<std::size_t> origin(n0);
    for (std::size_t i = 0; i < n0; ++i) origin[i] = i;
    bool in_step = tags || store_checks::history_alignment_fault(s).empty();

    bool lock_only = mode & 16;
    int shu = ops.below(static_cast<int>(n0) + 2) - 1;
    // A full history is checked through fewer edits: each check reads all of it.
    for (int opening = 0; opening < (full ? 1 : 4); ++opening) {
        // Opening: the working list from the store, the entry clamped to it.
        std::string ti = D::huo_li_shi_ti(history(s), lock_only);
        const std::size_t n = li_shi_list::items_of(ti).size();
        shu = std::clamp(shu, 0, std::max(0, static_cast<int>(n) - 1));
        check_working(ti, s, n, lock_only);
        std::vector<std::string> before;
        for (const auto key : store_checks::history_companions) before.push_back(s.get_string(key));
        for (int step = 0; step < (full ? 4 : 16) && !ops.empty(); ++step) {
            const int op = ops.below(5);
            if (op == 0) shu = std::clamp(shu + (ops.next() & 1 ? 1 : -1), 0, std::max(0, static_cast<int>(n) - 1));
            else if (op == 1) shu = ops.below(static_cast<int>(n));
            else if (op == 2) ti = D::lock_entry(s, ti, shu, lock_only, ops.next() & 1).ti;
            else if (op == 3) ti = D::shan_entry(s, ti, shu).ti;
            else break;
            check_working(ti, s, n, lock_only);
            // The detail writes only the history list.
            for (std::size_t k = 0; k < lists; ++k)
                FUZZ_CHECK(s.get_string(store_checks::history_companions[k]) == before[k],
                           std::string(store_checks::history_companions[k]));
        }
        // Back to the list: the detail hides and the four lists compact.
        const auto shown = li_shi_list::items_of(ti);
        const std::string entry = shu >= 0 && static_cast<std::size_t>(shu) < shown.size() ? shown[static_cast<std::size_t>(shu)] : "";
        const int back = D::list_index_back(ti, shu);
        const auto items = li_shi_list::items_of(history(s));
        const bool had_marks = std::find(items.begin(), items.end(), kShan) != items.end();
        li_shi_list::sz_lishi_dates(s);
        const std::string after = history(s);
        // The records without the marks, in order (a lone empty record reads as no history).
        std::vector<std::string> kept;
        for (const auto& item : items)
            if (item != kShan) kept.push_back(item);
        FUZZ_CHECK(after == join(kept, "!"), after.substr(0, 200));
        std::vector<std::size_t> still;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i] != kShan && i < origin.size()) still.push_back(origin[i]);
        if (had_marks) origin = still;
        in_step = in_step || had_marks;
        if (in_step) {
            const std::string fault = store_checks::history_alignment_fault(s);
            FUZZ_CHECK(fault.empty(), fault);
        }
        if (tags && !after.empty())
            for (std::size_t k = 0; k < lists; ++k) {
                const auto e = split(s.get_string(store_checks::history_companions[k]), '\v');
                for (std::size_t i = 0; i < e.size() && i < origin.size(); ++i)
                    FUZZ_CHECK(e[i] == static_cast<char>('a' + k) + std::to_string(origin[i]),
                               "entry " + std::to_string(i) + " of " + std::string(store_checks::history_companions[k]) +
                                   " is " + e[i]);
            }
        // The list selects the record the detail showed.
        if (!shown.empty() && entry != kShan && back >= 0) {
            const auto source = lock_only ? li_shi_list::items_of(li_shi_list::huo_lock_only_date(after)) : kept;
            FUZZ_CHECK(static_cast<std::size_t>(back) < source.size() &&
                           head_of(source[static_cast<std::size_t>(back)]) == split(entry, '?')[0],
                       entry + " back at " + std::to_string(back));
        }
        // Then the list: the view may change, everything may be deleted, and
        // a record is opened again.
        const unsigned next = ops.next();
        if (next & 1) lock_only = !lock_only;
        if (next % 8 == 6) {
            FUZZ_CHECK(li_shi_list::shan_all_keys(s), "delete all");
            origin.clear();
            FUZZ_CHECK(store_checks::history_alignment_fault(s).empty(), "delete all");
        }
        shu = ops.below(static_cast<int>(kept.size()) + 1);
        if (ops.empty()) break;
    }
    return 0;
}
