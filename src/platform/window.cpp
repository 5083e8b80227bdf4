/*
 * Opens and tears down an SDL window with its OpenGL context. open() closes whatever was there,
 * then sets hints, starts SDL video, sets the GL attributes, creates the window and makes its
 * context current, in that order. A failing step goes through fail(), which stores the message and
 * lets close() clean up. window_, context_, video_started_ and forced_driver_ record how far
 * open() got, so close() undoes just those parts.
 */
#include "platform/window.hpp"

#include <SDL.h>

#include "platform/window_fit.hpp"

#include <cstdlib>
#include <string_view>

#include "platform/host.hpp"

namespace plat {

bool gles_from_environment() {
    // Only the exact text "1" turns it on; "true", "01" or an unset variable leave it off.
    const char* v = std::getenv("PLINKORA_GLES");
    return v && std::string_view(v) == "1";
}

void request_gl_context(bool gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

Window::~Window() { close(); }

bool Window::fail(const std::string& what) {
    // SDL's message is read before close(), whose own SDL calls could replace it.
    error_ = what + ": " + SDL_GetError();
    close();
    return false;
}

bool Window::open(const WindowOptions& options) {
    close();
    error_.clear();
    headless_ = options.headless;
    gles_ = options.gles || gles_from_environment() || host::gles_only();

    if (headless_) {
        // Override beats the SDL_VIDEODRIVER variable, so headless is headless
        // even when the environment asks for something else.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        forced_driver_ = true;
    }
    // Mouse and touch are handled separately; SDL's stand-in events would
    // double every tap and every click.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video init failed");
    // Set only after a successful init, so close() does not quit a subsystem this window never
    // started.
    video_started_ = true;

    // SDL accepts GL attributes only once video is running, and they shape the window as well as
    // the context, so this sits between the two steps.
    request_gl_context(gles_);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (!headless_) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;

    // A desktop window opens inside the usable screen with the asked shape; a
    // headless one is exactly the asked size.
    const glm::ivec2 asked{options.width, options.height};
    ScreenArea usable;
    if (SDL_Rect r{}; !headless_ && SDL_GetDisplayUsableBounds(0, &r) == 0) usable = {{r.x, r.y}, {r.w, r.h}};
    WindowPlace place = fit_window(asked, usable);
    const bool placed = !headless_ && usable.size.x > 0;

    // The sample count is part of the window's pixel format, so each attempt makes a new window as
    // well as a new context, and a failed attempt leaves neither behind.
    auto create = [&](int samples) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
        window_ = SDL_CreateWindow(options.title.c_str(), placed ? place.position.x : SDL_WINDOWPOS_CENTERED,
                                   placed ? place.position.y : SDL_WINDOWPOS_CENTERED, place.size.x, place.size.y,
                                   flags);
        if (!window_) return false;
        context_ = SDL_GL_CreateContext(window_);
        if (context_) return true;
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    };
    // With 4 samples asked this tries 4, then 0; with 0 asked there is no second try.
    if (!create(options.msaa_samples) && !(options.msaa_samples > 0 && create(0)))
        return fail(gles_ ? "cannot create an OpenGL ES 3.0 window" : "cannot create a GL 3.3 core window");

    if (SDL_GL_MakeCurrent(window_, context_) != 0) return fail("cannot make the GL context current");

    // The title bar and borders are known only now: fit again with them.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (placed && SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 && top + left + bottom + right > 0) {
        place = fit_window(asked, usable, {left + right, top + bottom});
        SDL_SetWindowSize(window_, place.size.x, place.size.y);
        // SDL positions the client area, not the frame. fit_window() has already added half the
        // frame, and this corrects for unequal sides: a title bar of 30 and no other border gives
        // 15 + 15, so the client area starts 30 below the outer top edge.
        SDL_SetWindowPosition(window_, place.position.x + (left - right) / 2, place.position.y + (top - bottom) / 2);
    }

    vsync_ = false;
    if (!headless_) {
        // Adaptive vsync where offered, plain vsync otherwise.
        vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    return true;
}

// The context goes before its window and the window before the video subsystem. Each part is
// guarded and cleared, so a second call does nothing. error_ stays, because fail() sets it before
// calling here.
void Window::close() {
    if (context_) {
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (video_started_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        video_started_ = false;
    }
    if (forced_driver_) {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        forced_driver_ = false;
    }
    vsync_ = false;
}

glm::ivec2 Window::drawable_size() const {
    glm::ivec2 size{0};
    if (window_) SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::window_size() const {
    glm::ivec2 size{0};
    if (window_) SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

glm::vec2 Window::pixel_scale() const {
    const glm::ivec2 win = window_size();
    const glm::ivec2 px = drawable_size();
    // Also keeps a zero window size out of the division. A 540x1170 window with a 1080x2340
    // drawable gives 2 on both axes.
    if (win.x <= 0 || win.y <= 0 || px.x <= 0 || px.y <= 0) return glm::vec2{1.0f};
    return glm::vec2{px} / glm::vec2{win};
}

void Window::set_size(int width, int height) {
    if (window_) SDL_SetWindowSize(window_, width, height);
}

void Window::swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

void* Window::gl_proc(const char* name) { return SDL_GL_GetProcAddress(name); }

}  // namespace plat
