#pragma once
// Headless draws back to back: presses the start control whenever the machine is
// back in editing, waits for the result board, reports the draw and closes it.
#include <chrono>
#include <cstdio>
#include <string>

#include "app/draw_inputs.hpp"

namespace eng {
class Runtime;
}

namespace app {

// Frames since the machine last moved on: a state change or a drawn ball. A
// legal draw may run for some 92 minutes, but none of its states lasts two.
class ProgressWatch {
public:
    // Counts this frame unless told not to; true once none moved on for 20
    // simulated minutes.
    bool stuck(bool counts = true);

private:
    int state_ = -1;
    std::string result_;
    long frames_ = 0;
};

class DrawDriver {
public:
    DrawDriver(int draws, std::FILE* out, DrawInputOptions inputs = {}, std::uint64_t seed = 0)
        : remaining_(draws), out_(out), inputs_(inputs, seed) {}
    void on_frame(eng::Runtime& rt);
    bool finished() const { return remaining_ <= 0 && phase_ == Phase::Idle; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    int done() const { return done_; }

private:
    enum class Phase { Idle, Pressed, Drawing, Closing };
    int remaining_;
    std::FILE* out_;
    Phase phase_ = Phase::Idle;
    int done_ = 0;
    long start_frame_ = 0;
    double start_time_ = 0.0;
    std::chrono::steady_clock::time_point start_wall_;
    long start_work_frames_ = 0;  // the runtime's frame work when the draw started
    double start_work_seconds_ = 0.0;
    bool press_down_ = false;
    std::string pending_press_;
    ProgressWatch progress_;
    std::string error_;
    DrawInputs inputs_;

    bool press(eng::Runtime& rt, const std::string& name);
};

// Headless replay of history record K (1: the newest): starts it once the
// machine is in editing, and when its board shows prints
// {"replay", "jg_shu", "stored", "fill", "same"}: the replayed result, the record's.
class ReplayDriver {
public:
    ReplayDriver(int record, std::FILE* out) : record_(record), out_(out) {}
    void on_frame(eng::Runtime& rt);
    bool finished() const { return done_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

private:
    int record_;
    std::FILE* out_;
    bool started_ = false;
    bool done_ = false;
    ProgressWatch progress_;
    std::string stored_;
    std::string error_;
};

}  // namespace app
