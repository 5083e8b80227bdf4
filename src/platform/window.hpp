#pragma once
// The one app window and its GL context: desktop GL 3.3 core, or OpenGL ES 3.0
// as phones give it. Headless mode runs the same code on SDL's offscreen
// driver, which still gives a real GL context of either kind.
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace plat {

struct WindowOptions {
    bool headless = false;
    int width = 540;    // window units; portrait phone shape by default
    int height = 1170;
    std::string title = "Plinkora";
    int msaa_samples = 0;  // dropped again if the driver refuses it
    bool gles = false;     // OpenGL ES 3.0 instead of GL 3.3 core (also PLINKORA_GLES=1)
};

// PLINKORA_GLES=1 in the environment: every context this process makes is GLES
// 3.0, so the drawing tests can run on the phones' API unchanged.
bool gles_from_environment();
// Sets SDL's context attributes for GL 3.3 core or GLES 3.0, with depth and
// stencil; call before the window is made.
void request_gl_context(bool gles);

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Starts SDL video, creates the window and makes its context current.
    // On failure returns false and error() says why.
    bool open(const WindowOptions& options);
    void close();

    bool is_open() const { return window_ != nullptr; }
    bool headless() const { return headless_; }
    bool vsync() const { return vsync_; }
    bool gles() const { return gles_; }
    const std::string& error() const { return error_; }

    glm::ivec2 drawable_size() const;  // pixels
    glm::ivec2 window_size() const;    // window units (smaller than pixels on high-DPI)
    // Drawable pixels per window unit, per axis; 1 when nothing is open.
    glm::vec2 pixel_scale() const;

    void set_size(int width, int height);
    void swap();

    SDL_Window* sdl_window() const { return window_; }
    void* gl_context() const { return context_; }
    static void* gl_proc(const char* name);

private:
    bool fail(const std::string& what);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool headless_ = false;
    bool gles_ = false;
    bool vsync_ = false;
    bool video_started_ = false;
    bool forced_driver_ = false;
    std::string error_;
};

}  // namespace plat
