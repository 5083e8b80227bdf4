#pragma once
// The real app in headless mode for the benchmarks: a fresh prefs file, the app's
// own scenes, a fixed seed, plans of N balls, and frames with or without rendering.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/runtime.hpp"

namespace bench {

using Presets = std::vector<std::pair<std::string, std::string>>;

// A temporary folder that is removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The first n balls: numbers 0..n-1, and past 100 the letters as well (152 is every ball).
std::string ball_set_text(int n);
// One glass of n balls with this many picks and seconds of blowing, as stored plan keys.
Presets one_glass_plan(int balls, int picks, int blow_seconds);

// The machine keeps its draw in class-wide values; a new app in the same process
// starts from the values a fresh launch has.
void reset_machine_values();

// Runtime options of a headless run on a prefs file; render_every 0 skips rendering.
eng::RuntimeOptions headless_options(const std::filesystem::path& prefs_path, Presets presets,
                                     std::uint64_t seed, int render_every = 1);

// Seconds spent in each part of one frame without rendering.
struct FrameTimes {
    double fixed_update = 0;  // fixed updates of every fixed step in the frame
    double physics = 0;       // Scene::step_physics of every fixed step
    int steps = 0;            // fixed steps in the frame (0 or 1 at 60 frames a second)
    double pointers = 0;      // UI pointer events
    double update = 0;        // starts and updates
    double routines = 0;      // frame and seconds routines, delayed destruction
    double late_update = 0;
    double end_of_frame = 0;  // end-of-frame routines and destruction
    double total = 0;
};

class BenchApp {
public:
    explicit BenchApp(Presets presets, std::uint64_t seed = 7, int render_every = 1);
    ~BenchApp();
    BenchApp(const BenchApp&) = delete;
    BenchApp& operator=(const BenchApp&) = delete;

    eng::Runtime& rt() { return *rt_; }

    // A whole frame as the app runs it (Runtime::frame; renders unless render_every is 0).
    void frame();
    // Runtime::frame's parts in its order, less rendering and buffer swap, timed part by
    // part. Only while no scene switch is pending.
    FrameTimes cpu_frame();
    // Frames (whole ones, or cpu_frame ones) until pred() holds; false if it did not
    // within max_frames.
    bool run_until(const std::function<bool()>& pred, int max_frames, bool whole_frames);

    std::string state() const;
    // What the start control does: ball_bloom::create_balls on the machine.
    bool start_draw();
    // Starts the draw and runs until the balls are blown; false if that did not happen.
    bool start_blowing(bool whole_frames);

private:
    TempDir dir_;
    std::unique_ptr<eng::Runtime> rt_;
};

inline double seconds_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace bench
