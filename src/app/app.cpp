#include "app/app.hpp"

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>

#include "app/draw_driver.hpp"
#include "app/exit_report.hpp"
#include "app/scenes/scenes.hpp"
#include "editor/name_import.hpp"
#include "engine/automation/scene_dump.hpp"
#include "engine/automation/script_runner.hpp"
#include "engine/core/json_writer.hpp"
#include "engine/gfx/png_io.hpp"
#include "engine/runtime/runtime.hpp"
#include "machine/camera_0.hpp"
#include "platform/files.hpp"
#include "platform/host.hpp"
#include "platform/platform.hpp"

namespace app {

namespace {
constexpr long kDefaultHeadlessFrames = 300;

// Scripts are short; a path that names something else (a device, a pipe, a
// folder) or a file past this is refused, never read on and on.
constexpr std::size_t kMaxScriptBytes = 1u << 20;
}  // namespace

namespace {

// One run of the app from its first frame to its end. It outlives run() in a
// page, where the browser calls the frames after main has returned.
struct Session {
    explicit Session(const AppOptions& o) : options(o), ro(o.runtime), rt(prepare(o, ro)) {}

    // A headless run needs an end: frames, a script or draws.
    static eng::RuntimeOptions& prepare(const AppOptions& o, eng::RuntimeOptions& ro) {
        if (ro.headless && ro.max_frames < 0 && o.script.empty() && o.draws == 0 && o.replay == 0)
            ro.max_frames = kDefaultHeadlessFrames;
        return ro;
    }

    // The status to end with when the run cannot start, or nothing.
    std::optional<int> start() {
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
        if (!rt.init()) return 1;
        if (!options.import_names.empty()) {
            bool read = false;
            std::printf("%s\n",
                        plk::import_name_list_report(rt.prefs(), options.import_names, options.import_glass1, read).c_str());
            std::fflush(stdout);
            if (!read) return 2;
        }
        register_scenes(rt);
        rt.load_scene(kLoadingScene);
        if (options.draws > 0) draws = std::make_unique<DrawDriver>(options.draws, stdout, options.draw_inputs,
                                                                    options.runtime.seed.value_or(0));
        if (options.replay > 0) replay = std::make_unique<ReplayDriver>(options.replay, stdout);
        rt.after_frame = [this] { after_frame(); };
        plat::host::set_page_requests([this](const std::string& kind, const std::string& arg) {
            return page_request(kind, arg);
        });
        return std::nullopt;
    }

    // A page's tests drive the running app with the same commands as --script,
    // one script at a time, and the app runs on after it.
    std::string page_request(const std::string& kind, const std::string& arg) {
        if (kind == "report") return exit_report(rt);
        if (kind == "run") {
            std::vector<eng::ScriptCommand> commands;
            std::string error;
            if (live && !live->finished()) return "a script is still running";
            if (!eng::parse_script(arg, commands, error)) return error;
            live = std::make_unique<eng::ScriptRunner>(std::move(commands));
            live->state_name = [] { return std::string(plk::camera_0::state_name(plk::camera_0::zt_ti)); };
            return "";
        }
        if (kind == "script") {
            if (!live || !live->finished()) return "running";
            return live->failed() ? "failed: " + live->error() : "done";
        }
        if (kind == "where") {
            std::string why;
            eng::JsonWriter w;
            w.begin_object();
            if (auto at = eng::ScriptRunner::touch_point(rt, arg, why)) {
                const glm::vec2 units = *at / rt.platform().window().pixel_scale();
                w.key("x").value(units.x);
                w.key("y").value(units.y);
            } else {
                w.key("error").value(why);
            }
            w.end_object();
            return w.str();
        }
        return "unknown request " + kind;
    }

    void after_frame() {
        if (live && !live->finished()) live->on_frame(rt);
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
    }

    int finish() {
        if (broken) return 1;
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

    AppOptions options;
    eng::RuntimeOptions ro;
    std::unique_ptr<eng::ScriptRunner> script;
    std::unique_ptr<eng::ScriptRunner> live;  // a page's script
    eng::Runtime rt;
    std::unique_ptr<DrawDriver> draws;
    std::unique_ptr<ReplayDriver> replay;
    bool broken = false;  // a frame could not go on
};

}  // namespace

int run(const AppOptions& options) {
    auto session = std::make_shared<Session>(options);
    if (auto status = session->start()) return *status;
    // The frames hold the session: in a page they run after this returns.
    // What cannot be made for this window or machine (a render target the GL
    // refuses, say) ends the run with a clear line, not an abort.
    return plat::host::run_frames(
        [session] {
            try {
                return session->rt.frame();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "plinkora: cannot go on: %s\n", e.what());
                session->broken = true;
                return false;
            }
        },
                                  [session] { return session->finish(); });
}

}  // namespace app
