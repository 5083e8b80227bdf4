#pragma once
// A headless runtime (offscreen SDL window, real GL context and event queue)
// with one overlay canvas at scale 1, for UI kit tests that go through real
// SDL events. Screen points have the origin at the bottom-left.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "platform/platform.hpp"

class KitTest : public ::testing::Test {
protected:
    static constexpr float kW = 400.0f, kH = 600.0f;

    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("plinkora-kit-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        eng::RuntimeOptions o;
        o.headless = true;
        o.width = static_cast<int>(kW);
        o.height = static_cast<int>(kH);
        o.prefs_path = dir_ / "prefs.sqlite3";
        o.render_every = 0;
        o.seed = 1;
        rt_ = std::make_unique<eng::Runtime>(o);
        ASSERT_TRUE(rt_->init());
        frame();  // the window's own start-up events
        canvas_obj = &scene().create("canvas");
        canvas_obj->add<ui::Canvas>();
    }
    void TearDown() override {
        rt_.reset();
        eng::time() = eng::Time{};
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    eng::Runtime& rt() { return *rt_; }
    eng::Scene& scene() { return rt_->scene(); }
    plat::InputInjector& inject() { return rt_->platform().inject(); }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) rt_->frame();
    }

    // A box with an image, placed by its bottom-left corner in its parent.
    eng::GameObject& box(const std::string& name, glm::vec2 at, glm::vec2 size, eng::GameObject* parent = nullptr) {
        auto& g = scene().create(name, parent ? parent : canvas_obj);
        g.add<ui::RectTransform>().set_fixed({0, 0}, size, at);
        g.add<ui::Image>();
        return g;
    }

    // Real mouse events, one frame each; points are screen points.
    glm::vec2 px(glm::vec2 screen_point) { return rt_->to_platform_pixels(screen_point); }
    void press(glm::vec2 at) {
        inject().mouse_move(px(at));
        inject().mouse_button(plat::MouseButton::Left, true, px(at));
        frame();
    }
    void move(glm::vec2 at) {
        inject().mouse_move(px(at));
        frame();
    }
    void release(glm::vec2 at) {
        inject().mouse_button(plat::MouseButton::Left, false, px(at));
        frame();
    }
    void tap(glm::vec2 at) {
        press(at);
        release(at);
    }
    // Press, `steps` frames of even moves, release at the end.
    void drag(glm::vec2 from, glm::vec2 to, int steps) {
        press(from);
        for (int i = 1; i <= steps; ++i) move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        release(to);
    }

    eng::GameObject* canvas_obj = nullptr;

private:
    std::filesystem::path dir_;
    std::unique_ptr<eng::Runtime> rt_;
};
