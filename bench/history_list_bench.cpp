// The history sheet at the record limit: showing a page of ten record buttons
// (the dots of each record in its own colours, read afresh from the store) and
// compacting a 999-record history with deletion marks, both on prefs::store.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_app.hpp"
#include "core/player_names.hpp"
#include "core/text_util.hpp"
#include "engine/prefs/store.hpp"
#include "history_records.hpp"
#include "engine/core/scene.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/button.hpp"
#include "results/li_shi_list.hpp"

namespace {

using plk::li_shi_list;
using plk::player_names;

// What sz_list does for one page, without the widgets: read the history and the
// colours list, and build the dots of ten records.
void BM_HistoryPageDots(benchmark::State& state) {
    bench::TempDir dir;
    prefs::store store{dir.path() / "page.sqlite3"};
    bench::store_history(store, bench::kHistoryLimit, 8);
    int page = 0;
    for (auto _ : state) {
        const std::string h = store.get_string(player_names::li_shi_date);
        const auto items = li_shi_list::items_of(h);
        const auto colors = plk::split(store.get_string(player_names::li_shi_color_date), bench::kCompanionSeparator);
        std::size_t chars = 0;
        for (int a = 0; a < li_shi_list::buttons_per_page; ++a) {
            const std::size_t l = static_cast<std::size_t>(page * li_shi_list::buttons_per_page + a);
            if (l >= items.size()) break;
            chars += li_shi_list::huo_dots(items[l], l < colors.size() ? colors[l] : std::string()).size();
        }
        benchmark::DoNotOptimize(chars);
        page = (page + 1) % li_shi_list::max_pages;
    }
}
BENCHMARK(BM_HistoryPageDots)->Unit(benchmark::kMillisecond);

// The real panel in the headless app: li_shi_list::sz_list on a 999-record
// history, stepping through every page (ten buttons renamed, captions set, the
// frame placed), as the pager does.
void BM_HistoryPanelPage(benchmark::State& state) {
    bench::Presets presets;
    {
        bench::TempDir dir;
        prefs::store store{dir.path() / "seed.sqlite3"};
        bench::store_history(store, bench::kHistoryLimit, 8);
        for (auto key : {player_names::li_shi_date, player_names::li_shi_name_date, player_names::li_shi_color_date,
                         player_names::li_shi_time_date})
            presets.push_back({std::string(key), store.get_string(key)});
    }
    bench::BenchApp app(presets, 7, 0);
    if (!app.run_until([&] { return app.state() == "BIAN_JI"; }, 600, true)) {
        state.SkipWithError("the app did not reach the editor");
        return;
    }
    auto* g = app.rt().scene().find_any("/UI_S/li_shi/panel/li_shi_content/li_shi_list");
    auto* list = g ? g->get<li_shi_list>() : nullptr;
    if (!list) {
        state.SkipWithError("no history list");
        return;
    }
    list->sz_list(1);
    if (list->buttons.empty() || !list->buttons[0]->interactable) {
        state.SkipWithError("the history did not load");
        return;
    }
    int page = 1;
    for (auto _ : state) {
        list->sz_list(page);
        page = page % li_shi_list::max_pages + 1;
    }
}
BENCHMARK(BM_HistoryPanelPage)->Unit(benchmark::kMillisecond);

// The locked-only view's filtered list of a full history (every other record locked).
void BM_HistoryLockOnlyList(benchmark::State& state) {
    std::vector<std::string> r;
    for (int i = 0; i < bench::kHistoryLimit; ++i) r.push_back(bench::drawn_result(8, i) + (i % 2 ? "?1" : "?0"));
    const std::string h = plk::join(r, "!");
    for (auto _ : state) benchmark::DoNotOptimize(li_shi_list::huo_lock_only_date(h));
}
BENCHMARK(BM_HistoryLockOnlyList)->Unit(benchmark::kMicrosecond);

// Compaction of 999 records with `range(0)` deletion marks, the four keys in one commit.
void BM_HistoryCompaction(benchmark::State& state) {
    const int marks = static_cast<int>(state.range(0));
    bench::TempDir dir;
    prefs::store store{dir.path() / "compact.sqlite3"};
    bench::store_history(store, bench::kHistoryLimit, 8);
    const std::string h = store.get_string(player_names::li_shi_date);
    auto items = li_shi_list::items_of(h);
    for (int i = 0; i < marks; ++i) items[static_cast<std::size_t>(i * 7 % bench::kHistoryLimit)] = "shan";
    const std::string marked = plk::join(items, "!");
    const std::string n = store.get_string(player_names::li_shi_name_date), c = store.get_string(player_names::li_shi_color_date),
                      t = store.get_string(player_names::li_shi_time_date);
    for (auto _ : state) {
        state.PauseTiming();
        {
            prefs::store::transaction tr(store);
            store.set_string(player_names::li_shi_date, marked);
            store.set_string(player_names::li_shi_name_date, n);
            store.set_string(player_names::li_shi_color_date, c);
            store.set_string(player_names::li_shi_time_date, t);
            tr.commit();
        }
        state.ResumeTiming();
        li_shi_list::sz_lishi_dates(store);
    }
    state.counters["history_kib"] = static_cast<double>(marked.size() + n.size() + c.size() + t.size()) / 1024.0;
}
BENCHMARK(BM_HistoryCompaction)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
