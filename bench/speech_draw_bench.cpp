// Frame times through a whole draw with the spoken result on and off: every
// drawn ball is synthesized on the speech worker while the frames go on, and
// played when ready. Only the frame loop is timed, each frame on its own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench_app.hpp"
#include "engine/audio/speech_queue.hpp"
#include "machine/camera_0.hpp"
#include "platform/speech.hpp"

namespace {

constexpr int kBalls = 20;
constexpr int kPicks = 8;
constexpr int kBlowSeconds = 2;
constexpr int kMaxFrames = 60 * 60 * 5;

double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
}

// Args: speech (0 off, 1 on) and render_every (1 draws every frame, 0 none).
void BM_DrawFrameWithSpeech(benchmark::State& state) {
    const bool speech = state.range(0) != 0;
    const int render_every = static_cast<int>(state.range(1));
    std::vector<double> ms;
    std::uint64_t asked = 0, spoken = 0;
    std::uint64_t seed = 21;
    for (auto _ : state) {
        auto presets = bench::one_glass_plan(kBalls, kPicks, kBlowSeconds);
        presets.emplace_back("yu_yan", "EN");
        presets.emplace_back("speech", speech ? "1" : "0");
        bench::BenchApp app(presets, seed++, render_every);
        if (!app.run_until([&] { return app.state() == "BIAN_JI"; }, 600, true) || !app.start_draw()) {
            state.SkipWithError("no editor to start from");
            return;
        }
        double total = 0;
        int frames = 0;
        while (app.state() != "OVER" && frames < kMaxFrames) {
            const auto t0 = std::chrono::steady_clock::now();
            app.frame();
            const double d = bench::seconds_since(t0);
            ms.push_back(d * 1000.0);
            total += d;
            ++frames;
        }
        // On to the board, which reads the result.
        for (int i = 0; i < 120; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            app.frame();
            const double d = bench::seconds_since(t0);
            ms.push_back(d * 1000.0);
            total += d;
        }
        state.SetIterationTime(total);
        asked += eng::speech_queue().spoken() + eng::speech_queue().waiting();
        spoken += eng::speech_queue().spoken();
        if (frames >= kMaxFrames) {
            state.SkipWithError("the draw did not finish");
            return;
        }
    }
    const double n = static_cast<double>(state.iterations());
    double sum = 0;
    for (double m : ms) sum += m;
    state.counters["frames"] = static_cast<double>(ms.size()) / n;
    state.counters["mean_ms"] = ms.empty() ? 0 : sum / static_cast<double>(ms.size());
    state.counters["p50_ms"] = quantile(ms, 0.50);
    state.counters["p99_ms"] = quantile(ms, 0.99);
    state.counters["max_ms"] = quantile(ms, 1.0);
    // Texts asked for in the run (still queued or played) and played by its end.
    state.counters["texts"] = static_cast<double>(asked) / n;
    state.counters["played"] = static_cast<double>(spoken) / n;
}

}  // namespace

BENCHMARK(BM_DrawFrameWithSpeech)
    ->ArgNames({"speech", "render_every"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
