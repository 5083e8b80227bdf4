#pragma once
// The running app: owns the platform, stored preferences, renderer, UI events and
// the current scene, and runs frames in a fixed order:
//   input -> scene switch -> starts -> fixed steps (fixed updates, physics,
//   collisions) -> pointer events -> updates -> routines (frame, seconds) ->
//   late updates -> render -> end-of-frame routines -> destruction.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/scene.hpp"

namespace plat {
class Platform;
}
namespace prefs {
class store;
}
namespace ui {
class EventSystem;
}
namespace gfx {
class Image;
class TextRasterizer;
}

namespace eng {

class RenderSystem;
class DialogHost;

// The parts of a frame, in the order they run.
enum class FramePart { Input, FixedUpdate, Physics, Pointers, Update, Routines, LateUpdate, Render, EndOfFrame };

// The two moments of a frame at which what a user does takes effect: before the
// frame's time moves on (after app events, which may press controls) and right
// after pointer events. Recording and replaying a draw hook in there.
enum class InputMoment { FrameStart, AfterPointers };

// Watches a frame part by part (benchmarks time them): `done` runs as each part
// ends; fixed updates and physics once per fixed step.
struct FrameProbe {
    std::function<void(FramePart)> done;
    bool skip_render = false;  // and the buffer swap
};

struct RuntimeOptions {
    bool headless = false;
    bool gles = false;  // OpenGL ES 3.0 context, as phones give (PLINKORA_GLES=1 too)
    int width = 540;
    int height = 1170;
    std::filesystem::path prefs_path;  // empty: the user's data folder
    std::string lang;                  // device language override ("ja_JP")
    std::optional<std::uint64_t> seed;
    long max_frames = -1;
    // Draw every Nth frame; 0 draws only for screenshots (headless runs that only
    // need the logic). Windows always draw every frame.
    int render_every = 1;
    // A desktop window losing focus counts as going to the background. Headless
    // runs have no focus to lose: there only an injected focus loss counts.
    bool focus_loss_backgrounds = true;
    std::vector<std::pair<std::string, std::string>> preset_strings;  // --set KEY=VALUE
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The live runtime; scripts reach the services through it.
    static Runtime& get();
    static bool exists();

    bool init();
    void register_scene(const std::string& name, std::function<void(Scene&)> build);
    // Switches at the start of the next frame (objects marked keep_on_scene_load move over).
    void load_scene(const std::string& name);
    // Runs one frame; false once the app should end.
    bool frame(const FrameProbe* probe = nullptr);
    void quit() { quit_ = true; }
    bool quitting() const { return quit_; }

    Scene& scene() { return *scene_; }
    prefs::store& prefs() { return *prefs_; }
    plat::Platform& platform() { return *platform_; }
    ui::EventSystem& events() { return *events_; }
    RenderSystem& renderer() { return *render_; }
    gfx::TextRasterizer& text();
    const RuntimeOptions& options() const { return options_; }

    // Drawable size in pixels.
    glm::vec2 screen_size() const;
    // Platform pixels (top-left origin) to screen points (bottom-left origin, y up).
    glm::vec2 to_screen_point(glm::vec2 platform_pixels) const;
    glm::vec2 to_platform_pixels(glm::vec2 screen_point) const;

    // Draws the current state and reads it back.
    gfx::Image capture_screen();

    // The app is in the background (the system sent it there, or its window
    // lost focus): sounds stop and nothing new plays, and the controls marked
    // press_on_background were pressed on the way (a running draw paused).
    // Coming back changes nothing else: a paused draw waits for the user.
    bool in_background() const { return background_ != Background::None; }
    // Low-memory warnings handled so far; each dropped every text texture and
    // closed the open fonts, which are made again when next drawn.
    int memory_releases() const { return memory_releases_; }

    // Called when the device could no longer keep the store's file and the
    // store went on in memory (the app tells the user).
    std::function<void()> on_store_lost;
    // Called after every frame (automation, reports).
    std::function<void()> after_frame;
    // Called at each input moment of every frame (one user at a time: the draw tape).
    std::function<void(InputMoment)> input_hook;

    // Wall time spent running frames, from input to the buffer swap, and how many
    // ran: a window's frame time apart from the waits that pace it at 60 a second.
    struct FrameWork {
        long frames = 0;
        double seconds = 0.0;
    };
    const FrameWork& frame_work() const { return frame_work_; }

    // Game time not yet spent in fixed steps; where it stands when a draw starts
    // decides on which frames its physics steps fall.
    double fixed_accumulator() const { return fixed_accumulator_; }
    void set_fixed_accumulator(double v) { fixed_accumulator_ = v; }

private:
    RuntimeOptions options_;
    std::unique_ptr<plat::Platform> platform_;
    std::unique_ptr<prefs::store> prefs_;
    std::unique_ptr<ui::EventSystem> events_;
    std::unique_ptr<RenderSystem> render_;
    std::unique_ptr<DialogHost> dialog_host_;
    std::unique_ptr<Scene> scene_;
    std::map<std::string, std::function<void(Scene&)>> scenes_;
    std::optional<std::string> pending_scene_;
    double fixed_accumulator_ = 0.0;
    std::uint64_t last_ticks_ = 0;
    // Window runs: wall time not yet run as frames of fixed length.
    double wall_accumulator_ = 0.0;
    FrameWork frame_work_;
    bool quit_ = false;
    // Only the system's background stops drawing (phones forbid GL there); a
    // window without focus still shows.
    enum class Background { None, Focus, System };
    Background background_ = Background::None;
    int memory_releases_ = 0;

    void handle_app_events();
    void enter_background(Background why);
    void leave_background(Background why);
    void release_rebuildable();
    void release_text_textures();
    void handle_device_news();
    std::unique_ptr<prefs::store> open_store();
    void switch_scene(const std::string& name);
    void advance_time();
    void dispatch_pointers();
    // One frame of fixed length; `draw`: this one is shown.
    bool step(const FrameProbe* probe, bool draw);
};

inline Runtime& rt() { return Runtime::get(); }

}  // namespace eng
