/*
 * Builds the headless app that benchmarks drive, and times its frames. Plan helpers turn ball
 * counts into preset strings, which headless_options hands to the runtime along with a prefs path
 * in a temporary folder. BenchApp resets the process-wide machine values before creating its
 * runtime and again after destroying it, so only one can sensibly exist at a time. Once built, it
 * advances by whole frames or by timed ones without rendering, and run_until repeats either kind
 * until a condition holds.
 */
#include "bench_app.hpp"

#include <cstdlib>
#include <random>
#include <stdexcept>

#include "app/scenes/scenes.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/event_system.hpp"
#include "machine/ball_bloom.hpp"
#include "machine/ball_cs.hpp"
#include "machine/camera_0.hpp"
#include "app/shared_values.hpp"
#include "platform/platform.hpp"

namespace bench {

namespace {
using Clock = std::chrono::steady_clock;
}  // namespace

TempDir::TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("plinkora-bench-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

// The error_code overload reports a failed removal through ec, so it doesn't throw out of the
// destructor.
TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

// Letters come first as negative numbers, counting up to -1, then the numbers from 0, joined by
// '*'. For n = 102, letters is 2 and the text is "-2*-1*0*1*...*99"; for n = 3 it is "0*1*2". Zero
// gives an empty string.
std::string ball_set_text(int n) {
    std::string out;
    auto add = [&](int b) {
        if (!out.empty()) out += '*';
        out += std::to_string(b);
    };
    const int letters = n > 100 ? n - 100 : 0;
    for (int k = letters; k >= 1; --k) add(-k);
    for (int b = 0; b < n && b < 100; ++b) add(b);
    return out;
}

// Both entries derive from balls, so the count and the listed set agree up to 152. For example,
// (50, 1, 30) stores "1*50*1*30" beside the set 0 to 49.
Presets one_glass_plan(int balls, int picks, int blow_seconds) {
    return {{"date_-1", "1*" + std::to_string(balls) + "*" + std::to_string(picks) + "*" +
                            std::to_string(blow_seconds)},
            {"date_all_ball_-1", ball_set_text(balls)}};
}

void reset_machine_values() {
    plk::reset_shared_values();
    eng::time() = eng::Time{};
}

eng::RuntimeOptions headless_options(const std::filesystem::path& prefs_path, Presets presets,
                                     std::uint64_t seed, int render_every) {
    // The final 0 keeps a value already in the environment, so a caller can still choose another
    // driver.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    eng::RuntimeOptions o;
    o.headless = true;
    o.prefs_path = prefs_path;
    o.lang = "en_US";
    o.seed = seed;
    o.render_every = render_every;
    o.preset_strings = std::move(presets);
    return o;
}

BenchApp::BenchApp(Presets presets, std::uint64_t seed, int render_every) {
    reset_machine_values();
    rt_ = std::make_unique<eng::Runtime>(
        headless_options(dir_.path() / "prefs.sqlite3", std::move(presets), seed, render_every));
    if (!rt_->init()) throw std::runtime_error("headless runtime did not start");
    app::register_scenes(*rt_);
    rt_->load_scene(app::kPlayScene);
    rt_->frame();
}

BenchApp::~BenchApp() {
    rt_.reset();
    reset_machine_values();
}

void BenchApp::frame() { rt_->frame(); }

// Each callback charges the time since the previous mark to the part just finished. Fixed update
// and physics accumulate because one frame may hold several fixed steps. Input and Render still
// move the mark but are not stored, so total can exceed the sum of the parts.
FrameTimes BenchApp::cpu_frame() {
    // The runtime's own frame, less render and swap, timed part by part.
    FrameTimes ft;
    const auto t0 = Clock::now();
    auto mark = t0;
    eng::FrameProbe probe;
    probe.skip_render = true;
    probe.done = [&](eng::FramePart part) {
        const auto now = Clock::now();
        const double d = std::chrono::duration<double>(now - mark).count();
        mark = now;
        switch (part) {
            case eng::FramePart::Input: break;
            case eng::FramePart::FixedUpdate: ft.fixed_update += d; break;
            case eng::FramePart::Physics:
                ft.physics += d;
                ++ft.steps;
                break;
            case eng::FramePart::Pointers: ft.pointers = d; break;
            case eng::FramePart::Update: ft.update = d; break;
            case eng::FramePart::Routines: ft.routines = d; break;
            case eng::FramePart::LateUpdate: ft.late_update = d; break;
            case eng::FramePart::Render: break;
            case eng::FramePart::EndOfFrame: ft.end_of_frame = d; break;
        }
    };
    rt_->frame(&probe);
    ft.total = seconds_since(t0);
    return ft;
}

// The condition is tested before each frame and once more after the last: with max_frames 2, up to
// three tests around two frames. A condition that already holds runs no frame.
bool BenchApp::run_until(const std::function<bool()>& pred, int max_frames, bool whole_frames) {
    for (int i = 0; i < max_frames; ++i) {
        if (pred()) return true;
        if (whole_frames) {
            frame();
        } else {
            cpu_frame();
        }
    }
    return pred();
}

std::string BenchApp::state() const { return plk::camera_0::state_name(plk::camera_0::zt_ti); }

bool BenchApp::start_draw() {
    eng::GameObject* machine = rt_->scene().find("/kuang");
    plk::ball_bloom* bloom = machine ? machine->get<plk::ball_bloom>() : nullptr;
    if (!bloom) return false;
    bloom->create_balls();
    return true;
}

bool BenchApp::start_blowing(bool whole_frames) {
    // The cap is 1800 frames, or 30 seconds at 60 frames a second.
    if (!start_draw()) return false;
    // The grow clip, then one new ball a frame: a few hundred frames at most.
    return run_until([] { return plk::camera_0::zt_ti == plk::zhuangtai::BLOOM; }, 60 * 30, whole_frames);
}

}  // namespace bench
