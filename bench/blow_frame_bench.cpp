// The machine's frame while it blows N balls: the whole frame with rendering off
// (fixed update, physics, scripts, tray), the same frame split by part, the physics
// step alone, and the rendered frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench_app.hpp"
#include "engine/gfx/pass_probe.hpp"
#include "engine/runtime/render_system.hpp"
#include "machine/camera_0.hpp"

namespace {

constexpr int kBlowSeconds = 30;
constexpr int kWarmFrames = 60;
// 15 s of the 30 s blow: every timed frame is a blowing frame.
constexpr int kTimedFrames = 900;

// PLINKORA_TRACE_SPHERES=0 draws the balls as meshes, PLINKORA_STENCIL_SPHERES=0 traces
// them in one pass shading every pixel they cover (for comparing the ways).
bool switched_off(const char* name) {
    const char* v = std::getenv(name);
    return v && std::strcmp(v, "0") == 0;
}
void apply_render_switches(bench::BenchApp& app) {
    app.rt().renderer().set_trace_spheres(!switched_off("PLINKORA_TRACE_SPHERES"));
    app.rt().renderer().set_stencil_spheres(!switched_off("PLINKORA_STENCIL_SPHERES"));
}

bool blowing() { return plk::camera_0::zt_ti == plk::zhuangtai::BLOOM; }

// An app blowing n balls, one second into the blow (setup frames are not rendered).
bool bring_to_blow(benchmark::State& state, bench::BenchApp& app) {
    if (!app.start_blowing(false)) {
        state.SkipWithError(("the draw did not reach BLOOM (state " + app.state() + ")").c_str());
        return false;
    }
    for (int i = 0; i < kWarmFrames; ++i) app.cpu_frame();
    return true;
}

void check_still_blowing(benchmark::State& state, bench::BenchApp& app) {
    if (!blowing()) state.SkipWithError(("the blow ended while timing (state " + app.state() + ")").c_str());
}

// Runtime::frame with render_every 0: everything but drawing (the swap stays).
void BM_BlowCpuFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    bench::BenchApp app(bench::one_glass_plan(n, 1, kBlowSeconds), 7, 0);
    if (!bring_to_blow(state, app)) return;
    for (auto _ : state) app.frame();
    check_still_blowing(state, app);
    state.counters["balls"] = n;
}

// The same frame part by part (bench::BenchApp::cpu_frame), per frame.
void BM_BlowFrameParts(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    bench::BenchApp app(bench::one_glass_plan(n, 1, kBlowSeconds), 7, 0);
    if (!bring_to_blow(state, app)) return;
    bench::FrameTimes sum;
    for (auto _ : state) {
        const bench::FrameTimes f = app.cpu_frame();
        sum.fixed_update += f.fixed_update;
        sum.physics += f.physics;
        sum.steps += f.steps;
        sum.pointers += f.pointers;
        sum.update += f.update;
        sum.routines += f.routines;
        sum.late_update += f.late_update;
        sum.end_of_frame += f.end_of_frame;
    }
    check_still_blowing(state, app);
    const double frames = static_cast<double>(state.iterations());
    auto per_frame_us = [&](double seconds) { return benchmark::Counter(seconds * 1e6 / frames); };
    state.counters["balls"] = n;
    state.counters["steps_per_frame"] = sum.steps / frames;
    state.counters["fixed_update_us"] = per_frame_us(sum.fixed_update);
    state.counters["physics_us"] = per_frame_us(sum.physics);
    state.counters["pointers_us"] = per_frame_us(sum.pointers);
    state.counters["update_us"] = per_frame_us(sum.update);
    state.counters["routines_us"] = per_frame_us(sum.routines);
    state.counters["late_update_us"] = per_frame_us(sum.late_update);
    state.counters["end_of_frame_us"] = per_frame_us(sum.end_of_frame);
}

// Scene::step_physics alone, one fixed step per iteration, inside the blowing frames
// (the frames between steps run untimed, so the scripts' forces are the real ones).
void BM_BlowPhysicsStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    bench::BenchApp app(bench::one_glass_plan(n, 1, kBlowSeconds), 7, 0);
    if (!bring_to_blow(state, app)) return;
    for (auto _ : state) {
        bench::FrameTimes f = app.cpu_frame();
        while (f.steps == 0) f = app.cpu_frame();
        state.SetIterationTime(f.physics / f.steps);
    }
    check_still_blowing(state, app);
    state.counters["balls"] = n;
}

// The whole frame as the headless app runs it by default, drawing every frame on the
// offscreen GL driver (Mesa llvmpipe here; a headless frame waits for its drawing).
// For context only.
void BM_BlowRenderedFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    bench::BenchApp app(bench::one_glass_plan(n, 1, kBlowSeconds));
    apply_render_switches(app);
    if (!bring_to_blow(state, app)) return;
    for (int i = 0; i < 10; ++i) app.frame();
    int kept = 0;
    for (auto _ : state) {
        app.frame();
        kept += app.rt().renderer().reused_still() ? 1 : 0;
    }
    check_still_blowing(state, app);
    state.counters["balls"] = n;
    // Frames that started from the machine's kept still parts.
    state.counters["kept_frames"] = kept;
}

// The rendered frame split by part (gfx::PassProbe: each part's GL work finished before
// the next starts, so it runs slower than BM_BlowRenderedFrame). Run it with
// LP_NUM_THREADS=0 for figures that add up; prints a table per ball count.
void BM_BlowFrameSplit(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    bench::BenchApp app(bench::one_glass_plan(n, 1, kBlowSeconds));
    apply_render_switches(app);
    if (!bring_to_blow(state, app)) return;
    for (int i = 0; i < 10; ++i) app.frame();
    gfx::PassProbe probe;
    app.rt().renderer().set_probe(&probe);
    for (auto _ : state) app.frame();
    app.rt().renderer().set_probe(nullptr);
    check_still_blowing(state, app);
    const double frames = static_cast<double>(state.iterations());
    double total = 0;
    for (const auto& [part, s] : probe.parts()) total += s.seconds;
    std::printf("\n%d balls, per frame (%.0f frames)\n%-40s %9s %6s %6s %9s %11s\n", n, frames, "part", "ms", "share",
                "draws", "vertices", "samples");
    for (const auto& [part, s] : probe.parts())
        std::printf("%-40s %9.3f %5.1f%% %6.1f %9.0f %11.0f\n", part.c_str(), s.seconds * 1e3 / frames,
                    100.0 * s.seconds / total, static_cast<double>(s.draws) / frames,
                    static_cast<double>(s.vertices) / frames, static_cast<double>(s.samples) / frames);
    std::printf("%-40s %9.3f\n", "sum of parts", total * 1e3 / frames);
    state.counters["balls"] = n;
    state.counters["parts_ms"] = total * 1e3 / frames;
}

}  // namespace

BENCHMARK(BM_BlowFrameSplit)->Arg(10)->Arg(50)->Arg(152)->Iterations(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlowCpuFrame)->Arg(10)->Arg(50)->Arg(152)->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlowFrameParts)->Arg(10)->Arg(50)->Arg(152)->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlowPhysicsStep)
    ->Arg(10)
    ->Arg(50)
    ->Arg(152)
    ->Iterations(kTimedFrames * 5 / 6)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlowRenderedFrame)->Arg(10)->Arg(50)->Arg(152)->Iterations(120)->Unit(benchmark::kMillisecond);
