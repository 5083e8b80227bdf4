// Making all 152 ball pictures: the machine's plain pictures (label raster plus a
// mipmapped texture each), and the rasterising alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench_app.hpp"
#include "core/ball_numbers.hpp"
#include "engine/gfx/image.hpp"
#include "engine/gfx/texture.hpp"
#include "appearance/plain_ball_pictures.hpp"

namespace {

// A started runtime (window, GL context, fonts) with no scene.
struct BareRuntime {
    // Declared before rt so that it is destroyed after it: the folder holding prefs.sqlite3 must
    // outlast the runtime that was given that path.
    bench::TempDir dir;
    std::unique_ptr<eng::Runtime> rt;
    BareRuntime() {
        bench::reset_machine_values();
        rt = std::make_unique<eng::Runtime>(bench::headless_options(dir.path() / "prefs.sqlite3", {}, 1));
        // A failed init leaves rt null, and both benchmarks test for that before they use the
        // runtime.
        if (!rt->init()) rt.reset();
    }
    ~BareRuntime() {
        rt.reset();
        bench::reset_machine_values();
    }
};

void BM_PlainBallPictures(benchmark::State& state) {
    BareRuntime bare;
    if (!bare.rt) {
        state.SkipWithError("headless runtime did not start");
        return;
    }
    // Declared after bare, so these texture handles are released before the runtime goes. Both
    // vectors are passed again on every iteration, and the counter below reads their sizes once
    // the loop has ended.
    std::vector<std::shared_ptr<gfx::Texture>> numbers, letters;
    for (auto _ : state) {
        plk::make_plain_ball_pictures(numbers, letters);
        benchmark::DoNotOptimize(numbers.data());
    }
    state.counters["pictures"] = static_cast<double>(numbers.size() + letters.size());
}

void BM_PlainBallPictureImages(benchmark::State& state) {
    BareRuntime bare;
    if (!bare.rt) {
        state.SkipWithError("headless runtime did not start");
        return;
    }
    for (auto _ : state) {
        for (int n : plk::all_ball_numbers()) {
            // The text renderer comes from the runtime, which is why even the raster-only case
            // needs one. Destroying img on each pass is part of the measured time.
            gfx::Image img = plk::plain_ball_picture(bare.rt->text(), n);
            benchmark::DoNotOptimize(img);
        }
    }
    state.counters["pictures"] = static_cast<double>(plk::all_ball_numbers().size());
}

}  // namespace

BENCHMARK(BM_PlainBallPictures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainBallPictureImages)->Unit(benchmark::kMillisecond);
