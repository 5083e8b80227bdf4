#pragma once
// A hidden SDL window with a GL 3.3 core context, made once for the whole
// test program (SDL_VIDEODRIVER=offscreen gives llvmpipe without a display).
#include <string>

#include <gtest/gtest.h>
#include <glm/mat4x4.hpp>

#include "engine/gfx/image.hpp"

namespace gfx_test {

// Empty string when the context is current, else what went wrong.
const std::string& gl_context_error();

class GlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Camera on +Z (or -Z) looking at the origin.
glm::mat4 look_from(float z);
glm::mat4 perspective(float fov_deg, float aspect);

// Screen radius in pixels of a sphere of `radius` at the origin seen from
// distance `dist` with vertical field of view `fov_deg` on an image `height` tall.
float sphere_screen_radius(float radius, float dist, float fov_deg, int height);

float luminance(gfx::Rgba8 c);

// Count of pixels matching a predicate.
template <class F>
int count_pixels(const gfx::Image& img, F pred) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (pred(img.at(x, y))) ++n;
    return n;
}

// Pixel-space box around the pixels matching a predicate; w == 0 when none.
struct Box {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive
    int w() const { return x1 - x0 + 1; }
    int h() const { return y1 - y0 + 1; }
    float cx() const { return (x0 + x1) * 0.5f; }
    float cy() const { return (y0 + y1) * 0.5f; }
    bool empty() const { return x1 < x0; }
};

template <class F>
Box bounding_box(const gfx::Image& img, F pred) {
    Box b{img.width(), img.height(), -1, -1};
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (pred(img.at(x, y))) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
            }
    if (b.x1 < 0) return {};
    return b;
}

}  // namespace gfx_test
