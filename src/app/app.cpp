#include "app/app.hpp"

#include <cstdio>
#include <exception>
#include <memory>

#include "app/draw_driver.hpp"
#include "app/exit_report.hpp"
#include "app/scenes/scenes.hpp"
#include "editor/name_import.hpp"
#include "engine/automation/scene_dump.hpp"
#include "engine/automation/script_runner.hpp"
#include "engine/gfx/png_io.hpp"
#include "engine/runtime/runtime.hpp"
#include "machine/camera_0.hpp"
#include "platform/files.hpp"

namespace app {

namespace {
constexpr long kDefaultHeadlessFrames = 300;

// Scripts are short; a path that names something else (a device, a pipe, a
// folder) or a file past this is refused, never read on and on.
constexpr std::size_t kMaxScriptBytes = 1u << 20;
}  // namespace

int run(const AppOptions& options) {
    std::unique_ptr<eng::ScriptRunner> script;
    if (!options.script.empty()) {
        std::string text, error;
        std::vector<eng::ScriptCommand> commands;
        if (const std::string why = plat::read_regular_file(options.script, kMaxScriptBytes, text); !why.empty()) {
            std::fprintf(stderr, "plinkora: cannot read the script: %s\n", why.c_str());
            return 2;
        }
        if (!eng::parse_script(text, commands, error)) {
            std::fprintf(stderr, "plinkora: %s\n", error.c_str());
            return 2;
        }
        script = std::make_unique<eng::ScriptRunner>(std::move(commands));
        script->state_name = [] { return std::string(plk::camera_0::state_name(plk::camera_0::zt_ti)); };
    }

    eng::RuntimeOptions ro = options.runtime;
    // A headless run needs an end: frames, a script or draws.
    if (ro.headless && ro.max_frames < 0 && !script && options.draws == 0 && options.replay == 0)
        ro.max_frames = kDefaultHeadlessFrames;

    eng::Runtime rt(ro);
    if (!rt.init()) return 1;
    if (!options.import_names.empty()) {
        bool read = false;
        std::printf("%s\n", plk::import_name_list_report(rt.prefs(), options.import_names, options.import_glass1, read).c_str());
        std::fflush(stdout);
        if (!read) return 2;
    }
    register_scenes(rt);
    rt.load_scene(kLoadingScene);

    std::unique_ptr<DrawDriver> draws;
    if (options.draws > 0) draws = std::make_unique<DrawDriver>(options.draws, stdout);
    std::unique_ptr<ReplayDriver> replay;
    if (options.replay > 0) replay = std::make_unique<ReplayDriver>(options.replay, stdout);

    rt.after_frame = [&] {
        if (script) {
            script->on_frame(rt);
            if (script->finished() && !draws && !replay) rt.quit();
        }
        if (replay && (!script || script->finished())) {
            replay->on_frame(rt);
            if (replay->finished()) rt.quit();
        }
        if (draws && (!script || script->finished())) {
            draws->on_frame(rt);
            if (draws->finished()) rt.quit();
        }
    };
    // What cannot be made for this window or machine (a render target the GL
    // refuses, say) ends the run with a clear line, not an abort.
    try {
        while (rt.frame()) {
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "plinkora: cannot go on: %s\n", e.what());
        return 1;
    }

    int status = 0;
    if (script && script->failed()) {
        std::fprintf(stderr, "plinkora: %s\n", script->error().c_str());
        status = 2;
    }
    if (replay && replay->failed()) {
        std::fprintf(stderr, "plinkora: %s\n", replay->error().c_str());
        status = 2;
    }
    if (draws && draws->failed()) {
        std::fprintf(stderr, "plinkora: %s\n", draws->error().c_str());
        status = 2;
    }
    if (!options.screenshot.empty()) {
        if (const std::string why = gfx::write_png_file(options.screenshot, rt.capture_screen()); !why.empty()) {
            std::fprintf(stderr, "plinkora: cannot write %s\n", why.c_str());
            status = 2;
        }
    }
    if (!options.dump_scene.empty()) {
        if (const std::string why = plat::write_whole_file(options.dump_scene, eng::dump_scene_json(rt.scene()));
            !why.empty()) {
            std::fprintf(stderr, "plinkora: cannot write %s\n", why.c_str());
            status = 2;
        }
    }
    if (ro.headless) std::printf("%s\n", exit_report(rt).c_str());
    return status;
}

}  // namespace app
