/*
 * Builds one hidden window with a GL context for the whole test program and gives the GL tests
 * their shared checks and camera maths. The first call to context() does the setup, and a step
 * that fails leaves its text in error, which SetUp reads through gl_context_error() before
 * touching GL. SetUp also discards GL errors raised earlier, so what TearDown finds belongs to the
 * test that just ran.
 */
#include "gfx/gl_test_context.hpp"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/gfx/gl_check.hpp"
#include "platform/window.hpp"

namespace gfx_test {

namespace {

struct Context {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    std::string error;

    Context() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error = std::string("SDL_Init: ") + SDL_GetError();
            return;
        }
        // GL 3.3 core, or GLES 3.0 when PLINKORA_GLES=1 runs these tests on it.
        plat::request_gl_context(plat::gles_from_environment());
        window = SDL_CreateWindow("gfx tests", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 64,
                                  64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) {
            error = std::string("SDL_CreateWindow: ") + SDL_GetError();
            return;
        }
        gl = SDL_GL_CreateContext(window);
        if (!gl) {
            error = std::string("SDL_GL_CreateContext: ") + SDL_GetError();
            return;
        }
        SDL_GL_MakeCurrent(window, gl);
    }

    // Runs even after the constructor returned early, hence the null checks. The context goes
    // before the window it was made for, and SDL_Quit comes last.
    ~Context() {
        if (gl) SDL_GL_DeleteContext(gl);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

Context& context() {
    static Context c;
    return c;
}

}  // namespace

const std::string& gl_context_error() { return context().error; }

void GlTest::SetUp() {
    ASSERT_EQ(gl_context_error(), "");
    gfx::take_gl_errors();
}

void GlTest::TearDown() { EXPECT_EQ(gfx::take_gl_errors(), "") << "GL errors left by the test"; }

glm::mat4 look_from(float z) {
    return glm::lookAt(glm::vec3(0.0f, 0.0f, z), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
}

glm::mat4 perspective(float fov_deg, float aspect) {
    return glm::perspective(glm::radians(fov_deg), aspect, 0.1f, 100.0f);
}

// The outline is where sight lines touch the sphere, so the half angle is asin(radius / dist), not
// atan; dist must exceed radius. With radius 1, dist 2, fov 90 and height 100, the angle is 30
// degrees and the result 0.577 / 1 * 50, about 28.9 pixels.
float sphere_screen_radius(float radius, float dist, float fov_deg, int height) {
    float half = std::asin(radius / dist);
    return std::tan(half) / std::tan(glm::radians(fov_deg) * 0.5f) * height * 0.5f;
}

float luminance(gfx::Rgba8 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

}  // namespace gfx_test
