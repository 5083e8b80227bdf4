#pragma once
// What every plan the editor leaves must be, checked on the stored text: one
// entry per glass in each list, 1 to 7 glasses, picks 1..8, whole blow times
// 1..99, the first glass a head, linked glasses without a set of their own,
// heads with balls, and every chain able to draw all its picks. Empty when it
// holds, else the first thing that breaks.
#include <string>

#include "core/plan_records.hpp"
#include "core/text_util.hpp"

namespace editor_checks {

inline std::string plan_fault(const plk::plan_lists& l) {
    using plk::split;
    const auto glasses = split(l.glasses, '_');
    const auto sets = split(l.ball_sets, '_');
    const auto links = split(l.links, '_');
    const auto pops = split(l.pops, '*');
    const int n = static_cast<int>(glasses.size());
    if (n < 1 || n > 7) return "glass count " + std::to_string(n);
    if (sets.size() != glasses.size() || links.size() != glasses.size() || pops.size() != glasses.size())
        return "lists out of step: " + std::to_string(n) + " glasses, " + std::to_string(sets.size()) + " sets, " +
               std::to_string(links.size()) + " links, " + std::to_string(pops.size()) + " pops";
    if (links[0] != "0") return "the first glass is not a head";
    const plk::plan_view v(l);
    for (int g = 0; g < n; ++g) {
        const auto& rec = glasses[static_cast<std::size_t>(g)];
        const auto fields = split(rec, '*');
        if (fields.size() != 4) return "record " + rec;
        const int picks = plk::parse_int(fields[2]);
        const int blow = plk::parse_int(fields[3]);
        if (picks < 1 || picks > 8) return "picks " + std::to_string(picks) + " in glass " + std::to_string(g);
        if (blow < 1 || blow > 99 || std::to_string(blow) != fields[3]) return "blow time " + fields[3];
        const std::string& link = links[static_cast<std::size_t>(g)];
        const std::string& pop = pops[static_cast<std::size_t>(g)];
        if ((link != "0" && link != "1") || (pop != "0" && pop != "1")) return "flag text in glass " + std::to_string(g);
        const bool linked = link == "1";
        if (linked && !sets[static_cast<std::size_t>(g)].empty()) return "a linked glass with a set";
        if (!linked && v.ball_count(g) < 1) return "a head without balls";
    }
    // Every glass draws from a pool that holds what it needs: all its picks when
    // it pops, one ball at least when its balls stay.
    for (int h = 0; h < n;) {
        int e = h;
        while (e + 1 < n && v.is_linked(e + 1)) ++e;
        long long left = v.ball_count(h);
        for (int g = h; g <= e; ++g) {
            const long long need = v.pops(g) ? v.picks(g) : 1;
            if (left < need)
                return "glass " + std::to_string(g) + " needs " + std::to_string(need) + " of " + std::to_string(left) +
                       " balls left";
            if (v.pops(g)) left -= v.picks(g);
        }
        h = e + 1;
    }
    return "";
}

}  // namespace editor_checks
