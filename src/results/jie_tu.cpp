/*
 * Stores a language code and looks up two cameras at start, then polls key presses on each update
 * to write PNG files or switch the time scale. Camera pictures are drawn into a temporary target,
 * so their size does not depend on the window alone.
 */
#include "results/jie_tu.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/gfx/png_io.hpp"
#include "engine/gfx/read_pixels.hpp"
#include "engine/gfx/render_target.hpp"
#include "engine/prefs/store.hpp"
#include "engine/runtime/render_system.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/camera.hpp"
#include "platform/platform.hpp"
#include "settings/language.hpp"

namespace plk {

std::string jie_tu::language_code_for(int i_shu) {
    switch (i_shu) {
        case 0: return "CN_S";
        case 1: return "CN_T";
        case 2: return "JA";
        default: return "EN";
    }
}

void jie_tu::start() {
    auto camera_at = [this](const char* path) -> eng::Camera* {
        auto* g = scene().find_any(path);
        return g ? g->get<eng::Camera>() : nullptr;
    };
    // A camera assigned before start is kept. A failed lookup leaves null, which update() skips.
    if (!w_ui_c) w_ui_c = camera_at("/zhou_y/zhou_x/Main Camera/UI_world_Camera");
    if (!over_c) over_c = camera_at("/zhou_y/zhou_x/over_Camera");
    eng::rt().prefs().set_string(kLanguageKey, language_code_for(shu));
}

void jie_tu::update() {
    for (const auto& k : eng::rt().platform().input().keys()) {
        // Without this a held S would flip the pause back and forth, and a held J or T would keep
        // rewriting its files.
        if (k.repeat) continue;
        if (k.name == "J") {
            std::error_code ec;
            std::filesystem::create_directories(folder, ec);
            gfx::write_png((folder / "jie_tu.png").string(), eng::rt().capture_screen());
            std::fprintf(stderr, "jie_tu\n");
        } else if (k.name == "T") {
            if (w_ui_c) CaptureCamera(*w_ui_c, "w_ui_c");
            if (over_c) CaptureCamera(*over_c, "over_c");
            std::fprintf(stderr, "tu_jie\n");
        } else if (k.name == "S") {
            auto& t = eng::time();
            // Anything but exactly 1 counts as paused, so S at 0.5 gives 1, and the 0.5 is not
            // remembered.
            t.time_scale = t.time_scale == 1.0f ? 0.0f : 1.0f;
        }
    }
}

bool jie_tu::CaptureCamera(eng::Camera& camera, const std::string& i_name) {
    auto& rt = eng::rt();
    const glm::vec2 screen = rt.screen_size();
    const int k = std::max(1, scale);
    // One factor shrinks both sides, which keeps the shape. A 1080 x 2340 screen at scale 6 would
    // be 6480 x 14040, so fit is 4096 / 14040 and the picture is about 1890 x 4096.
    const float fit = std::min({1.0f, kMaxSide / (screen.x * k), kMaxSide / (screen.y * k)});
    const int w = std::max(1, static_cast<int>(screen.x * k * fit));
    const int h = std::max(1, static_cast<int>(screen.y * k * fit));
    auto target = std::make_shared<gfx::RenderTarget>(w, h);
    auto before = camera.target;
    camera.target = target;
    rt.renderer().render_camera(rt.scene(), camera, {static_cast<float>(w), static_cast<float>(h)});
    gfx::Image pixels = gfx::read_pixels(*target);
    // The camera gets its earlier target back once the pixels are read. Otherwise it would go on
    // drawing into the temporary one.
    camera.target = before;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return gfx::write_png((folder / (i_name + ".png")).string(), pixels);
}

}  // namespace plk
