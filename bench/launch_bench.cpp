// Launch to the editor, headless: Runtime init, the loading scene (which waits one
// second of app time, 60 headless frames), then the play scene until its start control
// can be pressed in the editing state.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "app/scenes/scenes.hpp"
#include "bench_app.hpp"
#include "engine/automation/script_runner.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/event_system.hpp"
#include "machine/camera_0.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kMaxFrames = 60 * 20;
constexpr double kFloorSeconds = 1.0;

// What the draw driver waits for before it presses start.
bool editor_ready(eng::Runtime& rt) {
    if (rt.scene().name() != app::kPlayScene || plk::camera_0::zt_ti != plk::zhuangtai::BIAN_JI) return false;
    std::string why;
    eng::GameObject* start = eng::ScriptRunner::resolve(rt, "create_balls", why);
    return start && rt.events().screen_point_of(rt.scene(), *start, rt.screen_size()).has_value();
}

// Stored plans by the benchmark's argument: 0 none (a fresh install), then plans
// no editor writes, which must not slow the launch: 10,000 glasses in one chain,
// 1 MB of glass separators, 2,000 balls in one set.
bench::Presets stored_plan(std::int64_t which) {
    auto repeated = [](const std::string& item, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += (i ? "_" : "") + item;
        return out;
    };
    switch (which) {
        case 1:
            return {{"date_-1", repeated("1*10*1*1", 10000)},
                    {"is_use_last_glass_ball_-1", "0_" + repeated("1", 9999)}};
        case 2: return {{"date_-1", std::string(1000000, '_')}};
        case 3: {
            std::string set = "5";
            for (int i = 1; i < 2000; ++i) set += "*" + std::to_string(i % 200 - 60);
            return {{"date_-1", "1*10*2*1"}, {"date_all_ball_-1", set}};
        }
        default: return {};
    }
}

void BM_LaunchToEditor(benchmark::State& state) {
    double init = 0, loading = 0, after = 0, frames = 0, above_floor = 0;
    std::uint64_t seed = 3;
    for (auto _ : state) {
        bench::TempDir dir;
        bench::reset_machine_values();
        const auto t0 = Clock::now();
        auto rt = std::make_unique<eng::Runtime>(bench::headless_options(dir.path() / "prefs.sqlite3", stored_plan(state.range(0)), seed++));
        if (!rt->init()) {
            state.SkipWithError("headless runtime did not start");
            return;
        }
        app::register_scenes(*rt);
        rt->load_scene(app::kLoadingScene);
        const double init_s = bench::seconds_since(t0);
        // Frames after which the loading scene is still current run under the one-second
        // wait; the frame that builds the play scene and the ones after it do not.
        double loading_s = 0, after_s = 0;
        int n = 0;
        while (!editor_ready(*rt) && n < kMaxFrames) {
            const auto f0 = Clock::now();
            rt->frame();
            ++n;
            (rt->scene().name() == app::kLoadingScene ? loading_s : after_s) += bench::seconds_since(f0);
        }
        const double total = bench::seconds_since(t0);
        if (!editor_ready(*rt)) {
            state.SkipWithError("the editor did not appear");
            return;
        }
        state.SetIterationTime(total);
        init += init_s;
        loading += loading_s;
        after += after_s;
        frames += n;
        // A windowed launch pays the work under the wait only where it runs past it.
        above_floor += init_s + after_s + std::max(0.0, loading_s - kFloorSeconds);
        rt.reset();
        bench::reset_machine_values();
    }
    const double k = 1000.0 / static_cast<double>(state.iterations());
    state.counters["init_ms"] = init * k;
    state.counters["loading_frames_ms"] = loading * k;
    state.counters["play_scene_ms"] = after * k;
    state.counters["above_floor_ms"] = above_floor * k;
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_LaunchToEditor)->ArgName("stored_plan")->DenseRange(0, 3)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
