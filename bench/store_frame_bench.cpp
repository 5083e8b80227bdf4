// The machine's frame while 10 balls blow, with large stored values: none, 10 MB
// under a key no frame reads, 10 MB under keys that frames used to look up (the
// camera's lock, the sound switch, the volume), and a full history of 999
// records with 26-character names. Frames should cost the same in every case:
// what a frame needs is kept in memory, and the store is read again only after
// it changed.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_app.hpp"
#include "history_records.hpp"
#include "machine/camera_0.hpp"

namespace {

constexpr int kBlowSeconds = 30;
constexpr int kWarmFrames = 60;
constexpr std::size_t kBig = 10u << 20;

enum Case { kNone, kUnreadKey, kLockKey, kSoundKey, kVolumeKey, kHistory8, kHistory152 };

const char* case_name(int c) {
    switch (c) {
        case kNone: return "none";
        case kUnreadKey: return "10MB_unread_key";
        case kLockKey: return "10MB_is_lock_camera";
        case kSoundKey: return "10MB_sound";
        case kVolumeKey: return "10MB_sound_volume";
        case kHistory8: return "history_999x8_names26";
        case kHistory152: return "history_999x152_names26";
    }
    return "?";
}

void BM_StoredValuesBlowFrame(benchmark::State& state) {
    const int c = static_cast<int>(state.range(0));
    bench::Presets presets = bench::one_glass_plan(10, 1, kBlowSeconds);
    const std::string big(kBig, 'x');
    if (c == kUnreadKey) presets.push_back({"zz_unread", big});
    if (c == kLockKey) presets.push_back({"is_lock_camera", big});
    if (c == kSoundKey) presets.push_back({"sound", big});
    if (c == kVolumeKey) presets.push_back({"sound_volume", big});
    bench::BenchApp app(presets, 7, 0);
    if (c == kHistory8 || c == kHistory152)
        bench::store_history(app.rt().prefs(), bench::kHistoryLimit, c == kHistory8 ? 8 : 152,
                             bench::long_names_record(26));
    if (!app.start_blowing(false)) {
        state.SkipWithError(("the draw did not reach BLOOM (state " + app.state() + ")").c_str());
        return;
    }
    for (int i = 0; i < kWarmFrames; ++i) app.frame();
    for (auto _ : state) app.frame();
    if (plk::camera_0::zt_ti != plk::zhuangtai::BLOOM) state.SkipWithError("the blow ended while timing");
    state.SetLabel(case_name(c));
}

}  // namespace

BENCHMARK(BM_StoredValuesBlowFrame)
    ->ArgName("case")
    ->DenseRange(kNone, kHistory152)
    ->Iterations(900)
    ->Unit(benchmark::kMillisecond);
