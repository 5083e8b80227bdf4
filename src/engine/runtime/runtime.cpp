#include "engine/runtime/runtime.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "engine/audio/sound_bank.hpp"
#include "engine/core/random.hpp"
#include "engine/gfx/asset_cache.hpp"
#include "engine/gfx/gl.hpp"
#include "engine/scene/mesh_renderer.hpp"
#include "engine/core/time.hpp"
#include "engine/gfx/image.hpp"
#include "engine/gfx/read_pixels.hpp"
#include "engine/prefs/default_path.hpp"
#include "engine/prefs/store.hpp"
#include "engine/runtime/dialog_host.hpp"
#include "engine/runtime/render_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_context.hpp"
#include "platform/host.hpp"
#include "platform/platform.hpp"

namespace eng {

namespace {
Runtime* g_runtime = nullptr;
constexpr float kFrame = 1.0f / 60.0f;
// Longest wall-clock gap a window run catches up on; past it the run slows.
constexpr double kMaxFrame = 0.1;
// The app runs at a time scale of 0 or 1, one fixed step a frame at most. A
// scale or step phase beyond these (only a damaged input can set one) is held
// to them, so that no frame runs steps without end.
constexpr float kMaxTimeScale = 8.0f;
constexpr int kMaxFixedSteps = 8;
}  // namespace

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
    g_runtime = this;
    scene_ = std::make_unique<Scene>("empty");
}

Runtime::~Runtime() {
    if (scene_) scene_->destroy_all();
    scene_.reset();
    // GL objects and sounds cached for the run belong to this context and device.
    gfx::release_assets();
    forget_sounds();
    install_sound({});
    set_sound_suspended(false);
    ui::context() = {};
    dialog_host_.reset();
    render_.reset();
    events_.reset();
    if (platform_) platform_->shutdown();
    if (g_runtime == this) g_runtime = nullptr;
}

Runtime& Runtime::get() {
    if (!g_runtime) throw std::logic_error("no runtime");
    return *g_runtime;
}

bool Runtime::exists() { return g_runtime != nullptr; }

bool Runtime::init() {
    // Headless runs play sounds into SDL's dummy device unless told otherwise, so
    // they behave the same on machines without a sound card.
    if (options_.headless && !std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform_ = std::make_unique<plat::Platform>();
    plat::PlatformOptions po;
    po.headless = options_.headless;
    po.gles = options_.gles;
    po.width = options_.width;
    po.height = options_.height;
    po.lang = options_.lang;
    if (!platform_->init(po)) {
        std::fprintf(stderr, "plinkora: cannot start: cannot open the window: %s\n", platform_->error().c_str());
        return false;
    }
    prefs_ = open_store();
    for (auto& [k, v] : options_.preset_strings) prefs_->set_string(k, v);
    random().seed(options_.seed ? *options_.seed : static_cast<std::uint64_t>(SDL_GetPerformanceCounter()));
    events_ = std::make_unique<ui::EventSystem>();
    render_ = std::make_unique<RenderSystem>();
    dialog_host_ = std::make_unique<DialogHost>();
    // Every text needs a face: one that cannot be opened ends the start here,
    // said in one line, rather than at the first text drawn.
    try {
        auto& fonts = render_->text().fonts();
        for (bool bold : {false, true}) fonts.font(fonts.face("EN", bold), 16);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "plinkora: cannot start: %s\n", e.what());
        return false;
    }
    ui::context() = ui::UiContext{screen_size(), &render_->sprites(), &platform_->input(), &platform_->clipboard(),
                                  &platform_->window(), &render_->text()};
    install_sound(SoundService{&platform_->audio(), prefs_.get()});
    time() = Time{};
    last_ticks_ = SDL_GetPerformanceCounter();
    return true;
}

std::unique_ptr<prefs::store> Runtime::open_store() {
    // --prefs names a file of this machine; otherwise the device says where
    // its store lives and whether it may be written.
    std::filesystem::path path = options_.prefs_path;
    prefs::file_access access = prefs::file_access::write;
    if (path.empty()) {
        path = plat::host::store_file();
        switch (plat::host::store_access()) {
            case plat::host::StoreAccess::write: break;
            case plat::host::StoreAccess::held_elsewhere: access = prefs::file_access::held_elsewhere; break;
            case plat::host::StoreAccess::none: access = prefs::file_access::none; break;
        }
    }
    auto store = std::make_unique<prefs::store>(path.empty() ? prefs::default_path() : path, access);
    store->on_committed([] { plat::host::store_committed(); });
    return store;
}

// Registering a name again replaces its builder.
void Runtime::register_scene(const std::string& name, std::function<void(Scene&)> build) {
    scenes_[name] = std::move(build);
}

// Only notes the name, so the current scene is not destroyed while its own code is running. Of
// several calls before the switch, the last wins.
void Runtime::load_scene(const std::string& name) { pending_scene_ = name; }

// An unknown name leaves the current scene running. Otherwise kept objects are taken out before
// destroy_all(), so they move to the new scene instead of being destroyed with the old one.
void Runtime::switch_scene(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        std::fprintf(stderr, "plinkora: no scene named %s\n", name.c_str());
        return;
    }
    auto kept = scene_ ? scene_->take_kept_objects() : std::vector<std::shared_ptr<GameObject>>{};
    auto next = std::make_unique<Scene>(name);
    for (auto& k : kept) next->adopt(k);
    if (scene_) scene_->destroy_all();
    scene_ = std::move(next);
    events_->reset();
    time().scene_load_unscaled = time().unscaled_time;
    // Drops the old scene's unfinished part of a fixed step, so the new one starts from zero.
    fixed_accumulator_ = 0.0;
    // Built only after scene_ points to the new scene, so a builder that goes through the runtime
    // reaches that one.
    scene_->build([&] { it->second(*scene_); });
}

void Runtime::advance_time() {
    // Every frame is the same length, in a window as headless: what happens in a
    // run follows from its inputs and their frames alone, never from the clock.
    Time& t = time();
    const float dt = kFrame;
    t.unscaled_delta = dt;
    if (!(t.time_scale >= 0.0f)) t.time_scale = 0.0f;  // NaN too
    if (t.time_scale > kMaxTimeScale) t.time_scale = kMaxTimeScale;
    t.delta = dt * t.time_scale;
    t.unscaled_time += dt;
    t.time += t.delta;
    if (options_.headless) t.smooth_delta += (dt - t.smooth_delta) * 0.1f;
}

// Falls back to the requested size until the platform runs, so it can be called before init().
glm::vec2 Runtime::screen_size() const {
    if (!platform_ || !platform_->running())
        return {static_cast<float>(options_.width), static_cast<float>(options_.height)};
    glm::ivec2 s = platform_->window().drawable_size();
    return {static_cast<float>(s.x), static_cast<float>(s.y)};
}

// Flips y to count from the opposite edge: at height 600, 100 becomes 500. The flip undoes itself,
// so the way back uses the same formula.
glm::vec2 Runtime::to_screen_point(glm::vec2 p) const { return {p.x, screen_size().y - p.y}; }
glm::vec2 Runtime::to_platform_pixels(glm::vec2 p) const { return {p.x, screen_size().y - p.y}; }

gfx::TextRasterizer& Runtime::text() { return render_->text(); }

// Draws the current scene again without moving it on by a step.
gfx::Image Runtime::capture_screen() { return render_->capture(*scene_, screen_size(), platform_->busy().visible()); }

void Runtime::handle_app_events() {
    for (const plat::AppEvent& e : platform_->input().app_events()) {
        switch (e.kind) {
            case plat::AppEventKind::WillBackground:
            case plat::AppEventKind::DidBackground: enter_background(Background::System); break;
            case plat::AppEventKind::WillForeground:
            case plat::AppEventKind::DidForeground: leave_background(Background::System); break;
            case plat::AppEventKind::LowMemory: release_rebuildable(); break;
            case plat::AppEventKind::FocusLost:
            case plat::AppEventKind::FocusGained:
                // Focus changes count only when the option is on, and a headless run accepts only
                // injected ones.
                if (!options_.focus_loss_backgrounds || (options_.headless && !e.injected)) break;
                if (e.kind == plat::AppEventKind::FocusLost)
                    enter_background(Background::Focus);
                else
                    leave_background(Background::Focus);
                break;
        }
    }
}

// Runs in full on every call, so a second event for the same background stops the sounds again and
// presses whichever marked buttons are still interactable.
void Runtime::enter_background(Background why) {
    // The system's word outranks a focus change, which comes along with it.
    if (why == Background::System || background_ == Background::None) background_ = why;
    set_sound_suspended(true);
    platform_->audio().stop_all();
    // Pressed as the user would; a control already gone (a paused draw shows
    // Resume instead) is not pressed twice.
    for (auto& c : scene_->active_components())
        if (auto* b = dynamic_cast<ui::Button*>(c.get()); b && b->press_on_background && b->is_interactable())
            b->on_click.invoke();
}

void Runtime::leave_background(Background why) {
    // Without this a stray foreground event would switch the sound state with no background to
    // end.
    if (background_ == Background::None) return;
    // Focus coming back does not end a background the system started.
    if (why == Background::Focus && background_ == Background::System) return;
    background_ = Background::None;
    set_sound_suspended(false);
}

void Runtime::release_rebuildable() {
    ++memory_releases_;
    release_text_textures();
    text().fonts().close_fonts();
}

void Runtime::release_text_textures() {
    std::vector<GameObject*> stack;
    for (auto& r : scene_->roots()) stack.push_back(r.get());
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        for (auto& c : g->components())
            if (auto* t = dynamic_cast<ui::Text*>(c.get())) t->release_texture();
        for (auto& k : g->children()) stack.push_back(k.get());
    }
}

void Runtime::handle_device_news() {
    // New font files: every face is chosen again and every text drawn again.
    if (plat::host::take_fonts_changed()) {
        release_text_textures();
        text().fonts().forget_faces();
    }
    if (plat::host::take_store_lost()) {
        prefs_->carry_on_in_memory();
        if (on_store_lost) on_store_lost();
    }
}

void Runtime::dispatch_pointers() {
    const plat::Input& in = platform_->input();
    std::vector<ui::PointerInput> events;
    events.reserve(in.pointer_events().size());
    for (const plat::PointerInput& p : in.pointer_events()) {
        ui::PointerInput e;
        e.id = p.id == plat::PointerInput::kMouse ? ui::kMousePointer : p.id;
        e.position = to_screen_point(p.position);
        switch (p.action) {
            case plat::PointerAction::Press: e.action = ui::PointerAction::Press; break;
            case plat::PointerAction::Move: e.action = ui::PointerAction::Move; break;
            case plat::PointerAction::Release: e.action = ui::PointerAction::Release; break;
        }
        events.push_back(e);
    }
    events_->dispatch(*scene_, events, screen_size());
    if (in.wheel() != glm::vec2(0.0f)) events_->scroll(*scene_, to_screen_point(in.mouse_position()), in.wheel(), screen_size());
}

bool Runtime::frame(const FrameProbe* probe) {
    if (options_.headless) return step(probe, true);
    // A window runs as many fixed frames as the wall clock has room for and shows
    // the last; a fast display waits for the next one instead.
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double wall = std::min(kMaxFrame, static_cast<double>(now - last_ticks_) /
                                                static_cast<double>(SDL_GetPerformanceFrequency()));
    last_ticks_ = now;
    Time& t = time();
    t.smooth_delta += (static_cast<float>(wall) - t.smooth_delta) * 0.1f;
    wall_accumulator_ += wall;
    const int n = static_cast<int>(wall_accumulator_ / static_cast<double>(kFrame));
    if (n == 0) {
        platform_->idle();
        return !quit_;
    }
    wall_accumulator_ -= n * static_cast<double>(kFrame);
    for (int i = 0; i < n; ++i)
        if (!step(probe, i + 1 == n)) return false;
    return !quit_;
}

bool Runtime::step(const FrameProbe* probe, bool shown) {
    auto done = [probe](FramePart part) {
        if (probe && probe->done) probe->done(part);
    };
    const std::uint64_t began = SDL_GetPerformanceCounter();
    Time& t = time();
    platform_->poll();
    if (platform_->input().quit_requested()) quit_ = true;
    handle_app_events();
    handle_device_news();
    if (input_hook) input_hook(InputMoment::FrameStart);
    advance_time();
    if (pending_scene_) {
        std::string name = *pending_scene_;
        pending_scene_.reset();
        switch_scene(name);
    }
    ui::context().screen = screen_size();
    Scene& s = *scene_;
    dialog_host_->update(platform_->dialogs(), platform_->input(), s);
    s.run_starts();
    done(FramePart::Input);
    fixed_accumulator_ += t.delta;
    if (!(fixed_accumulator_ >= 0.0)) fixed_accumulator_ = 0.0;
    fixed_accumulator_ = std::min(fixed_accumulator_, kMaxFixedSteps * static_cast<double>(t.fixed_delta));
    while (fixed_accumulator_ >= t.fixed_delta && t.fixed_delta > 0.0f) {
        t.in_fixed_step = true;
        s.run_fixed_update();
        done(FramePart::FixedUpdate);
        s.step_physics(t.fixed_delta);
        done(FramePart::Physics);
        t.in_fixed_step = false;
        ++t.fixed_steps;
        fixed_accumulator_ -= t.fixed_delta;
    }
    dispatch_pointers();
    if (input_hook) input_hook(InputMoment::AfterPointers);
    done(FramePart::Pointers);
    s.run_starts();
    s.run_update();
    done(FramePart::Update);
    s.run_routines(WaitKind::Frame);
    s.run_routines(WaitKind::Seconds);
    s.tick_delayed_destroys(t.delta);
    done(FramePart::Routines);
    s.run_late_update();
    done(FramePart::LateUpdate);
    const bool draw = shown && !(probe && probe->skip_render) && background_ != Background::System;
    const int every = options_.headless ? options_.render_every : 1;
    if (draw && every > 0 && t.frame % every == 0) {
        render_->render(s, screen_size(), platform_->busy().visible());
        // Nothing paces a headless run, so wait for the frame's drawing instead of
        // letting the software renderer queue frame after frame.
        if (options_.headless) glFinish();
    }
    done(FramePart::Render);
    s.run_routines(WaitKind::EndOfFrame);
    s.run_destroys();
    if (draw) platform_->window().swap();
    done(FramePart::EndOfFrame);
    ++frame_work_.frames;
    frame_work_.seconds += static_cast<double>(SDL_GetPerformanceCounter() - began) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    ++t.frame;
    if (after_frame) after_frame();
    if (options_.max_frames >= 0 && t.frame >= options_.max_frames) quit_ = true;
    return !quit_;
}

}  // namespace eng
