// What the user waits for on leaving the colour editor after a change: the
// 152 ball pictures rendered again in the new colours (18 frames of the play
// scene behind the progress panel), timed from ks_jie_tu to the last picture.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/scenes/scenes.hpp"
#include "appearance/ball_colors.hpp"
#include "appearance/qiu_jie_tu.hpp"
#include "bench_app.hpp"
#include "engine/core/scene.hpp"
#include "engine/prefs/store.hpp"

namespace {

void BM_RerenderPicturesAfterColourChange(benchmark::State& state) {
    bench::TempDir dir;
    bench::reset_machine_values();
    auto rt = std::make_unique<eng::Runtime>(bench::headless_options(dir.path() / "prefs.sqlite3", {}, 0));
    if (!rt->init()) {
        state.SkipWithError("headless runtime did not start");
        return;
    }
    app::register_scenes(*rt);
    rt->load_scene(app::kPlayScene);
    for (int i = 0; i < 5; ++i) rt->frame();
    auto* obj = rt->scene().find_any("/jie_tu_rig/qiu_jie_tu");
    auto* renderer = obj ? obj->get<plk::qiu_jie_tu>() : nullptr;
    if (!renderer) {
        state.SkipWithError("no picture renderer");
        return;
    }
    int frames = 0, flip = 0;
    for (auto _ : state) {
        // A colour change, as the editor stores it.
        state.PauseTiming();
        std::string record = plk::with_ball_entry(plk::empty_colors_record(), 12,
                                                  (flip++ % 2) ? "00FF00FF\nFFFF00FF\n000000FF" : "FF0000FF\nFFFFFFFF\n000000FF");
        rt->prefs().set_string(plk::colors_record_key(), record);
        state.ResumeTiming();
        renderer->ks_jie_tu();
        frames = 0;
        while (renderer->rendering()) {
            rt->frame();
            ++frames;
        }
    }
    state.counters["frames"] = frames;
    state.counters["renders"] = renderer->renders();
    rt.reset();
    bench::reset_machine_values();
}

}  // namespace

BENCHMARK(BM_RerenderPicturesAfterColourChange)->Unit(benchmark::kMillisecond)->MinTime(2.0);
