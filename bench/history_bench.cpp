// Stored-record work at scale on prefs::store: appending a history record next to a
// full history through the app's own writer (the four keys in one commit), the drop
// of the oldest record, a plan edit, and reading a 152-entry record. Each commit is a
// SQLite transaction on this machine's disk.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "bench_app.hpp"
#include "core/player_names.hpp"
#include "core/text_util.hpp"
#include "engine/prefs/store.hpp"
#include "history_records.hpp"

namespace {

using plk::player_names;

const std::array<std::string, 5> kHistoryKeys = {
    std::string(player_names::li_shi_date), std::string(player_names::li_shi_name_date),
    std::string(player_names::li_shi_color_date), std::string(player_names::li_shi_time_date),
    std::string(player_names::li_shi_replay_date)};

constexpr const char* kStamp = "2026*12*22*21*48*28";

struct StoreWithHistory {
    bench::TempDir dir;
    prefs::store store{dir.path() / "history.sqlite3"};
    StoreWithHistory(int records, int balls) { bench::store_history(store, records, balls); }

    std::array<std::string, 5> history_values() const {
        std::array<std::string, 5> v;
        for (std::size_t i = 0; i < v.size(); ++i) v[i] = store.get_string(kHistoryKeys[i]);
        return v;
    }
    void set_history_values(const std::array<std::string, 5>& v) {
        prefs::store::transaction t(store);
        for (std::size_t i = 0; i < v.size(); ++i) store.set_string(kHistoryKeys[i], v[i]);
        t.commit();
    }
};

void add_size_counters(benchmark::State& state, const StoreWithHistory& s) {
    std::size_t bytes = 0;
    for (auto& v : s.history_values()) bytes += v.size();
    state.counters["history_kib"] = static_cast<double>(bytes) / 1024.0;
}

// 998 records stored: the new one is put in front, nothing is dropped.
void BM_HistoryAppendBelowLimit(benchmark::State& state) {
    const int balls = static_cast<int>(state.range(0));
    StoreWithHistory s(bench::kHistoryLimit - 1, balls);
    const auto before = s.history_values();
    const std::string drawn = bench::drawn_result(balls, 3);
    for (auto _ : state) {
        if (bench::append_history(s.store, drawn, kStamp) != -1) {
            state.SkipWithError("a record was dropped below the limit");
            return;
        }
        state.PauseTiming();
        s.set_history_values(before);
        state.ResumeTiming();
    }
    add_size_counters(state, s);
}

// 999 records stored: the oldest unlocked one is dropped with its companion entries.
void BM_HistoryAppendAtLimit(benchmark::State& state) {
    const int balls = static_cast<int>(state.range(0));
    StoreWithHistory s(bench::kHistoryLimit, balls);
    const std::string drawn = bench::drawn_result(balls, 3);
    for (auto _ : state) {
        if (bench::append_history(s.store, drawn, kStamp) != bench::kHistoryLimit - 1) {
            state.SkipWithError("the oldest record was not the one dropped");
            return;
        }
    }
    add_size_counters(state, s);
}

// The drop alone, in memory: the four lists split, one entry removed, joined again.
void BM_HistoryDropOldest(benchmark::State& state) {
    const int balls = static_cast<int>(state.range(0));
    StoreWithHistory s(bench::kHistoryLimit, balls);
    const auto lists = s.history_values();
    const std::size_t oldest = bench::kHistoryLimit - 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(plk::li_shi_records::without_entry(lists[0], bench::kRecordSeparator, oldest));
        for (std::size_t i = 1; i < lists.size(); ++i)
            benchmark::DoNotOptimize(plk::li_shi_records::without_entry(lists[i], bench::kCompanionSeparator, oldest));
    }
    add_size_counters(state, s);
}

// Rewriting the four plan keys for a plan of `glasses` glasses of all 152 balls.
void BM_PlanEdit(benchmark::State& state) {
    const int glasses = static_cast<int>(state.range(0));
    bench::TempDir dir;
    prefs::store store(dir.path() / "plan.sqlite3");
    std::string glass_list, ball_sets, links, pops;
    for (int g = 0; g < glasses; ++g) {
        const char* sep = g ? "_" : "";
        glass_list += sep + std::string("1*152*8*10");
        ball_sets += sep + bench::ball_set_text(152);
        links += sep + std::string(g ? "1" : "0");
        pops += sep + std::string("0");
    }
    for (auto _ : state) {
        store.set_string("date_-1", glass_list);
        store.set_string(player_names::mr_all_ball_date_name, ball_sets);
        store.set_string(player_names::mr_is_use_last_glass_ball_name, links);
        store.set_string("date_shan_-1", pops);
    }
    state.counters["plan_kib"] =
        static_cast<double>(glass_list.size() + ball_sets.size() + links.size() + pops.size()) / 1024.0;
}

// The names record (152 entries): one read, one split.
void BM_ReadBallRecord(benchmark::State& state) {
    bench::TempDir dir;
    prefs::store store(dir.path() / "record.sqlite3");
    store.set_string(bench::names_record_key(), bench::full_names_record());
    for (auto _ : state) {
        auto entries = plk::split(store.get_string(bench::names_record_key()), bench::kSlotSeparator);
        if (entries.size() != 152) {
            state.SkipWithError("the record does not have 152 entries");
            return;
        }
        benchmark::DoNotOptimize(entries.data());
    }
}

// One history record's names snapshot out of a full history: read the companion list,
// split it, split the snapshot into its 152 slots.
void BM_ReadHistorySnapshot(benchmark::State& state) {
    const int balls = static_cast<int>(state.range(0));
    StoreWithHistory s(bench::kHistoryLimit, balls);
    for (auto _ : state) {
        auto snapshots = plk::split(s.store.get_string(kHistoryKeys[1]), bench::kCompanionSeparator);
        auto slots = plk::split(snapshots[500], bench::kSlotSeparator);
        if (slots.size() != 152) {
            state.SkipWithError("the snapshot does not have 152 slots");
            return;
        }
        benchmark::DoNotOptimize(slots.data());
    }
    add_size_counters(state, s);
}

}  // namespace

BENCHMARK(BM_HistoryAppendBelowLimit)->ArgName("balls")->Arg(8)->Arg(152)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryAppendAtLimit)->ArgName("balls")->Arg(8)->Arg(152)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryDropOldest)->ArgName("balls")->Arg(8)->Arg(152)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanEdit)->ArgName("glasses")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBallRecord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadHistorySnapshot)->ArgName("balls")->Arg(8)->Arg(152)->Unit(benchmark::kMillisecond);
