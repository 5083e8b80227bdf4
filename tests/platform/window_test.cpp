/*
 * Opens real windows through plat::Window and asks SDL and OpenGL directly what came out: context
 * version and profile, size, flags, hints and position. Environment overrides are set before
 * open(), which is where they take effect. The GL queries rely on open() leaving its context
 * current, so they come after it succeeds.
 */
#include <cstdio>
#include <string>

#include <SDL.h>
#include <SDL_opengl.h>
#include <gtest/gtest.h>

#include "platform/scoped_env.hpp"
#include "platform/window.hpp"

namespace {

TEST(Window, HeadlessGivesGl33CoreContextAtPortraitDefaultSize) {
    // Pins the switch off, so a run that exports it as 1 still gets the desktop context checked
    // below.
    ScopedEnv gles("PLINKORA_GLES", "0");
    plat::Window w;
    ASSERT_TRUE(w.open({.headless = true})) << w.error();

    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    int major = 0, minor = 0;
    ASSERT_EQ(std::sscanf(version, "%d.%d", &major, &minor), 2) << version;
    // Folds the version into one number: 3.3 gives 33 and 4.6 gives 46, so newer contexts pass
    // too.
    EXPECT_GE(major * 10 + minor, 33) << version;

    GLint profile = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT) << "profile mask " << profile;

    EXPECT_EQ(w.drawable_size(), glm::ivec2(540, 1170));
    EXPECT_EQ(w.window_size(), glm::ivec2(540, 1170));
    EXPECT_FALSE(w.vsync());
    EXPECT_FALSE(SDL_GetWindowFlags(w.sdl_window()) & SDL_WINDOW_RESIZABLE);
    EXPECT_NE(plat::Window::gl_proc("glGenVertexArrays"), nullptr);
    w.swap();
}

TEST(Window, GlesAsksForAnOpenGlEs30Context) {
    // Both ways in: the option, and the environment switch the test runs use.
    for (bool by_env : {false, true}) {
        // Exactly one of the two ways is on in each pass, so neither can hide a failure of the
        // other.
        ScopedEnv gles("PLINKORA_GLES", by_env ? "1" : "0");
        plat::Window w;
        ASSERT_TRUE(w.open({.headless = true, .gles = !by_env})) << w.error();
        EXPECT_TRUE(w.gles());
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        ASSERT_NE(version, nullptr);
        int major = 0, minor = 0;
        // The literal prefix must match before any number is read, so a desktop version string
        // yields 0 here.
        ASSERT_EQ(std::sscanf(version, "OpenGL ES %d.%d", &major, &minor), 2) << version;
        EXPECT_GE(major * 10 + minor, 30) << version;
        const char* glsl = reinterpret_cast<const char*>(glGetString(GL_SHADING_LANGUAGE_VERSION));
        ASSERT_NE(glsl, nullptr);
        EXPECT_EQ(std::string(glsl).rfind("OpenGL ES GLSL ES", 0), 0u) << glsl;
    }
}

TEST(Window, HeadlessUsesOffscreenWhateverTheEnvironmentAsks) {
    // If this name were honoured, SDL could not start its video and open() would fail.
    ScopedEnv driver("SDL_VIDEODRIVER", "no-such-driver");
    plat::Window w;
    ASSERT_TRUE(w.open({.headless = true, .width = 320, .height = 640})) << w.error();
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen");
    EXPECT_EQ(w.drawable_size(), glm::ivec2(320, 640));
}

TEST(Window, WindowModeIsResizableHighDpiAndKeepsMouseAndTouchApart) {
    // The offscreen driver stands in for a desktop here; the policy is what counts.
    ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    plat::Window w;
    ASSERT_TRUE(w.open({.headless = false})) << w.error();
    const Uint32 flags = SDL_GetWindowFlags(w.sdl_window());
    EXPECT_TRUE(flags & SDL_WINDOW_RESIZABLE);
    EXPECT_TRUE(flags & SDL_WINDOW_ALLOW_HIGHDPI);
    // With these hints on, SDL makes mouse events out of touches and the reverse, so one tap could
    // arrive twice.
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");
    EXPECT_EQ(SDL_GetWindowTitle(w.sdl_window()), std::string("Plinkora"));
}

TEST(Window, ClosesAndReopens) {
    plat::Window w;
    ASSERT_TRUE(w.open({.headless = true})) << w.error();
    w.close();
    EXPECT_FALSE(w.is_open());
    EXPECT_EQ(w.drawable_size(), glm::ivec2(0));
    EXPECT_EQ(w.pixel_scale(), glm::vec2(1.0f));
    ASSERT_TRUE(w.open({.headless = true})) << w.error();
    // glGetString needs a current context, so a result shows that reopening made a new one.
    EXPECT_NE(glGetString(GL_VERSION), nullptr);
}

// A desktop window (SDL's offscreen driver stands in for the desktop, with its
// one screen) asked for more than the screen holds opens inside it, same shape.
TEST(Window, ADesktopWindowNeverOpensLargerThanTheUsableScreen) {
    ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    plat::Window w;
    ASSERT_TRUE(w.open({.headless = false, .width = 3000, .height = 1384})) << w.error();
    SDL_Rect usable{};
    // SDL answers this only once its video is running, so it has to follow open().
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    int x = 0, y = 0;
    SDL_GetWindowPosition(w.sdl_window(), &x, &y);
    const glm::ivec2 size = w.window_size();
    EXPECT_LE(size.x, usable.w);
    EXPECT_LE(size.y, usable.h);
    EXPECT_GE(x, usable.x);
    EXPECT_GE(y, usable.y);
    EXPECT_LE(x + size.x, usable.x + usable.w);
    EXPECT_LE(y + size.y, usable.y + usable.h);
    // Whole-pixel sizes cannot keep the ratio exactly, hence the tolerance.
    EXPECT_NEAR(static_cast<double>(size.x) / size.y, 3000.0 / 1384.0, 0.01);
}

}  // namespace
