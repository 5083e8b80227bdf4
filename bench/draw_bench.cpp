// A whole headless draw of a 152-ball glass with 8 picks, driven by the app's own
// draw driver (the one behind --draws): start, blow, pick, eject, clear, board, close.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/draw_driver.hpp"
#include "bench_app.hpp"

namespace {

constexpr int kBalls = 152;
constexpr int kPicks = 8;
// The app's own default blow time.
constexpr int kBlowSeconds = 10;
constexpr long kMaxFrames = 60L * 60L * 10L;

// A number after "key": in the driver's result line; -1 if absent.
double field(const std::string& line, const std::string& key) {
    const auto at = line.find("\"" + key + "\":");
    if (at == std::string::npos) return -1;
    return std::strtod(line.c_str() + at + key.size() + 3, nullptr);
}

// Arg render_every: 0 draws nothing (the machine's own cost), 1 draws every frame as
// --headless does by default.
void BM_WholeDraw(benchmark::State& state) {
    const int render_every = static_cast<int>(state.range(0));
    std::uint64_t seed = 11;
    double frames = 0, sim_seconds = 0, wall_ms = 0;
    for (auto _ : state) {
        bench::BenchApp app(bench::one_glass_plan(kBalls, kPicks, kBlowSeconds), seed++, render_every);
        char* text = nullptr;
        std::size_t size = 0;
        std::FILE* out = open_memstream(&text, &size);
        app::DrawDriver driver(1, out);
        app.rt().after_frame = [&] { driver.on_frame(app.rt()); };
        const bool done = app.run_until([&] { return driver.finished(); }, kMaxFrames, true);
        app.rt().after_frame = nullptr;
        std::fclose(out);
        const std::string line(text ? text : "");
        std::free(text);
        if (!done || driver.failed() || driver.done() != 1) {
            state.SkipWithError(("the draw did not finish: " + driver.error() + " state " + app.state()).c_str());
            return;
        }
        state.SetIterationTime(field(line, "wall_ms") / 1000.0);
        wall_ms += field(line, "wall_ms");
        frames += field(line, "frames");
        sim_seconds += field(line, "sim_seconds");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frames"] = frames / n;
    state.counters["sim_seconds"] = sim_seconds / n;
    state.counters["wall_ms"] = wall_ms / n;
    state.counters["ms_per_frame"] = frames > 0 ? wall_ms / frames : 0;
}

}  // namespace

BENCHMARK(BM_WholeDraw)->ArgName("render_every")->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
