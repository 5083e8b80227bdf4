// The same frame drawn on desktop GL 3.3 core and on OpenGL ES 3.0, as phones
// give it: the two pictures match within rounding.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/gfx/png_io.hpp"

namespace {

std::filesystem::path temp_dir() {
    std::random_device rd;
    auto d = std::filesystem::temp_directory_path() / ("plinkora-gles-" + std::to_string(rd()));
    std::filesystem::create_directories(d);
    return d;
}

// Runs the headless app on one kind of context and returns its exit status.
int run_on(bool gles, const std::filesystem::path& dir, const std::string& name) {
    // PLINKORA_GLES is set by hand either way: this test itself may run under it.
    std::string cmd = std::string("SDL_VIDEODRIVER=offscreen PLINKORA_GLES=0 ") + PLINKORA_BINARY +
                      (gles ? " --gles" : "") + " --headless --render-every 0 --seed 11 --prefs " +
                      (dir / (name + ".sqlite3")).string() + " --script " + (dir / "script.txt").string() +
                      " --screenshot " + (dir / (name + ".png")).string() + " >/dev/null 2>" +
                      (dir / (name + ".err")).string();
    int st = std::system(cmd.c_str());
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

TEST(GlesPath, DrawFrameMatchesDesktopGlWithinRounding) {
    auto dir = temp_dir();
    {
        // Mid-draw: the glass grown, balls blowing, the overlay and the panels up.
        std::ofstream f(dir / "script.txt");
        f << "press create_balls\nwait_frames 150\n";
    }
    ASSERT_EQ(run_on(false, dir, "gl"), 0);
    ASSERT_EQ(run_on(true, dir, "gles"), 0);
    auto a = gfx::read_png((dir / "gl.png").string());
    auto b = gfx::read_png((dir / "gles.png").string());
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->width(), b->width());
    ASSERT_EQ(a->height(), b->height());

    long off = 0;  // pixels whose largest channel difference is over 8 of 255
    int worst = 0;
    double sum = 0.0;
    const long n = static_cast<long>(a->width()) * a->height();
    for (int y = 0; y < a->height(); ++y)
        for (int x = 0; x < a->width(); ++x) {
            gfx::Rgba8 p = a->at(x, y), q = b->at(x, y);
            int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            worst = std::max(worst, d);
            sum += d;
            if (d > 8) ++off;
        }
    const double mean = sum / static_cast<double>(n);
    std::printf("GL vs GLES: mean difference %.4f of 255, worst %d, %ld of %ld pixels over 8\n", mean, worst, off,
                n);
    EXPECT_LT(mean, 0.5);
    EXPECT_LT(static_cast<double>(off) / static_cast<double>(n), 0.002);
    std::filesystem::remove_all(dir);
}

}  // namespace
