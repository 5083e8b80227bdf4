#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/gfx/mesh.hpp"
#include "engine/gfx/png_io.hpp"
#include "engine/gfx/read_pixels.hpp"
#include "engine/gfx/render_target.hpp"
#include "engine/gfx/renderer3d.hpp"
#include "engine/gfx/shapes.hpp"
#include "engine/gfx/texture.hpp"
#include "gfx/gl_test_context.hpp"

namespace {

using gfx_test::luminance;

constexpr int kSize = 128;
constexpr float kFov = 40.0f;
constexpr float kDist = 4.0f;

class Renderer3DTest : public gfx_test::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        renderer = std::make_unique<gfx::Renderer3D>();
        sphere = std::make_unique<gfx::Mesh>(gfx::uv_sphere(1.0f, 64, 32));
        target = std::make_unique<gfx::RenderTarget>(kSize, kSize);
    }
    void TearDown() override {
        target.reset();
        sphere.reset();
        renderer.reset();
        GlTest::TearDown();
    }

    gfx::PassDesc pass(float camera_z = kDist, glm::vec4 clear = {0, 0, 0, 1}) {
        gfx::PassDesc p;
        p.view = gfx_test::look_from(camera_z);
        p.projection = gfx_test::perspective(kFov, 1.0f);
        p.clear_color = clear;
        p.target = target.get();
        return p;
    }

    gfx::Image draw_sphere(const gfx::Material& m, float camera_z = kDist,
                           glm::vec4 clear = {0, 0, 0, 1}) {
        renderer->begin(pass(camera_z, clear));
        renderer->submit(*sphere, m, glm::mat4(1.0f));
        renderer->end();
        return gfx::read_pixels(*target);
    }

    float screen_radius() const { return gfx_test::sphere_screen_radius(1.0f, kDist, kFov, kSize); }

    std::unique_ptr<gfx::Renderer3D> renderer;
    std::unique_ptr<gfx::Mesh> sphere;
    std::unique_ptr<gfx::RenderTarget> target;
};

TEST_F(Renderer3DTest, PassClearsOnlyItsViewportToTheClearColour) {
    renderer->begin(pass(kDist, {0.2f, 0.4f, 0.6f, 1.0f}));
    renderer->end();
    gfx::PassDesc inner = pass(kDist, {1, 0, 0, 1});
    inner.viewport = {0, 0, kSize / 2, kSize / 2};  // bottom-left quarter
    renderer->begin(inner);
    renderer->end();
    gfx::Image img = gfx::read_pixels(*target);
    EXPECT_EQ(img.at(kSize - 1, 0), (gfx::Rgba8{51, 102, 153, 255}));
    EXPECT_EQ(img.at(0, kSize - 1), (gfx::Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(img.at(kSize / 2 + 1, kSize - 1), (gfx::Rgba8{51, 102, 153, 255}));
}

TEST_F(Renderer3DTest, ClearsTheWindowFramebufferToo) {
    gfx::PassDesc p = pass(kDist, {0, 1, 0, 1});
    p.target = nullptr;
    p.viewport = {0, 0, 64, 64};
    renderer->begin(p);
    renderer->end();
    gfx::Image img = gfx::read_pixels(gfx::Viewport{0, 0, 64, 64});
    EXPECT_EQ(img.at(10, 10), (gfx::Rgba8{0, 255, 0, 255}));
}

TEST_F(Renderer3DTest, LitSphereIsBrightestFacingTheLightAndKeepsItsColour) {
    gfx::Material m;
    m.base_color = {0.2f, 0.5f, 0.8f, 1.0f};
    m.specular = 0.0f;
    // Light straight from the camera whose total at the centre is exactly 1:
    // the centre must then show the material's own colour.
    gfx::Lighting neutral;
    neutral.key = {{0, 0, 1}, {1, 1, 1}, 0.8f};
    neutral.fill.intensity = 0.0f;
    neutral.sky = neutral.ground = glm::vec3(0.2f);
    renderer->set_lighting(neutral);
    gfx::Image img = draw_sphere(m);
    const int c = kSize / 2;
    gfx::Rgba8 centre = img.at(c, c);
    EXPECT_NEAR(centre.r, 51, 6);
    EXPECT_NEAR(centre.g, 128, 6);
    EXPECT_NEAR(centre.b, 204, 6);

    const int rim = static_cast<int>(screen_radius() * 0.93f);
    for (gfx::Rgba8 edge : {img.at(c + rim, c), img.at(c, c + rim), img.at(c - rim, c), img.at(c, c - rim)}) {
        // Gamma-correct shading falls off gently, but it does fall off.
        EXPECT_GT(luminance(centre), luminance(edge) + 10.0f);
        EXPECT_GT(edge.a, 0);
    }

    // The stock key light sits upper left: that side outshines the lower
    // right, and the colour stays blue-dominant.
    renderer->set_lighting(gfx::Lighting{});
    m.specular = 0.5f;
    img = draw_sphere(m);
    const int d = static_cast<int>(screen_radius() * 0.6f);
    gfx::Rgba8 lit = img.at(c - d, c - d), shade = img.at(c + d, c + d);
    EXPECT_GT(luminance(lit), luminance(shade) + 30.0f);
    centre = img.at(c, c);
    EXPECT_GT(centre.b, centre.g);
    EXPECT_GT(centre.g, centre.r);
    EXPECT_EQ(img.at(2, 2), (gfx::Rgba8{0, 0, 0, 255})) << "background untouched";
}

// A label picture with markers: green centre, red above it, yellow to its right.
gfx::Image marker_label() {
    gfx::Image img(64, 64, {0, 0, 255, 255});
    auto block = [&](int x0, int y0, int x1, int y1, gfx::Rgba8 c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) img.set(x, y, c);
    };
    block(24, 24, 40, 40, {0, 255, 0, 255});
    block(28, 6, 36, 16, {255, 0, 0, 255});
    block(48, 28, 58, 36, {255, 255, 0, 255});
    return img;
}

TEST_F(Renderer3DTest, TexturedSphereShowsTheLabelUprightFromFrontAndBack) {
    gfx::Texture label(marker_label(), {true, true, gfx::Wrap::Clamp});
    gfx::Material m;
    m.kind = gfx::MaterialKind::Unlit;
    m.texture = &label;
    auto is_red = [](gfx::Rgba8 p) { return p.r > 180 && p.g < 80 && p.b < 80; };
    auto is_yellow = [](gfx::Rgba8 p) { return p.r > 180 && p.g > 180 && p.b < 80; };
    const int c = kSize / 2;
    for (float z : {kDist, -kDist}) {
        SCOPED_TRACE(z > 0 ? "front" : "back");
        gfx::Image img = draw_sphere(m, z);
        gfx::Rgba8 centre = img.at(c, c);
        EXPECT_GT(centre.g, 200);
        EXPECT_LT(centre.r, 60);
        EXPECT_LT(centre.b, 60);
        int red_above = 0, red_below = 0, yellow_right = 0, yellow_left = 0;
        for (int i = 0; i < kSize; ++i) {
            if (is_red(img.at(c, i))) (i < c ? red_above : red_below)++;
            if (is_yellow(img.at(i, c))) (i > c ? yellow_right : yellow_left)++;
        }
        EXPECT_GT(red_above, 2);
        EXPECT_EQ(red_below, 0);
        EXPECT_GT(yellow_right, 2);
        EXPECT_EQ(yellow_left, 0) << "label mirrored";
    }
}

TEST_F(Renderer3DTest, TexturedLitSphereTakesTheTextureColourAtItsFront) {
    gfx::Image picture(8, 8, {230, 40, 40, 255});
    gfx::Texture tex(picture);
    gfx::Material m = gfx::glossy_plastic({1, 1, 1, 1}, &tex);
    gfx::Image img = draw_sphere(m);
    gfx::Rgba8 centre = img.at(kSize / 2, kSize / 2);
    EXPECT_GT(centre.r, 150);
    EXPECT_GT(centre.r, centre.g + 80);
    EXPECT_GT(centre.r, centre.b + 80);
}

TEST_F(Renderer3DTest, GlassKeepsTheBackgroundAndBrightensTheRim) {
    gfx::Image img = draw_sphere(gfx::clear_glass(), kDist, {1, 0, 0, 1});
    const int c = kSize / 2;
    gfx::Rgba8 centre = img.at(c, c);
    EXPECT_GT(centre.r, 170);
    EXPECT_GT(centre.r, centre.g + 90);
    EXPECT_GT(centre.r, centre.b + 90);
    const int rim = static_cast<int>(screen_radius() * 0.95f);
    for (gfx::Rgba8 edge : {img.at(c + rim, c), img.at(c - rim, c), img.at(c, c + rim)}) {
        EXPECT_GT(luminance(edge), luminance(centre) + 15.0f);
        EXPECT_GT(edge.r, edge.b) << "rim hides the background completely";
    }
    // The glass does not hide what is behind it in depth either: an opaque
    // ball inside it still shows.
    gfx::Material ball;
    ball.base_color = {0, 0, 1, 1};
    renderer->begin(pass(kDist, {1, 0, 0, 1}));
    renderer->submit(*sphere, gfx::clear_glass(), glm::mat4(1.0f));  // submitted first on purpose
    renderer->submit(*sphere, ball, glm::scale(glm::mat4(1.0f), glm::vec3(0.4f)));
    renderer->end();
    img = gfx::read_pixels(*target);
    EXPECT_GT(img.at(c, c).b, img.at(c, c).r);
}

// Two half-transparent quads submitted far-last must still blend far first.
TEST_F(Renderer3DTest, TransparentDrawsSortBackToFront) {
    gfx::Mesh quad(gfx::quad(2.0f, 2.0f));
    gfx::Material near_red;
    near_red.kind = gfx::MaterialKind::Unlit;
    near_red.base_color = {1, 0, 0, 0.6f};
    gfx::Material far_blue = near_red;
    far_blue.base_color = {0, 0, 1, 0.6f};
    renderer->begin(pass(kDist, {0, 0, 0, 1}));
    renderer->submit(quad, near_red, glm::translate(glm::mat4(1.0f), {0, 0, 1.0f}));
    renderer->submit(quad, far_blue, glm::mat4(1.0f));
    renderer->end();
    gfx::Image img = gfx::read_pixels(*target);
    gfx::Rgba8 p = img.at(kSize / 2, kSize / 2);
    EXPECT_GT(p.r, p.b + 60) << "near layer must end on top";
}

TEST_F(Renderer3DTest, OpaqueDepthHidesFartherObjectsWhateverTheOrder) {
    gfx::Material red, blue;
    red.kind = blue.kind = gfx::MaterialKind::Unlit;
    red.base_color = {1, 0, 0, 1};
    blue.base_color = {0, 0, 1, 1};
    renderer->begin(pass());
    renderer->submit(*sphere, red, glm::translate(glm::mat4(1.0f), {0, 0, 0.8f}));
    renderer->submit(*sphere, blue, glm::mat4(1.0f));
    renderer->end();
    // One mesh, materials apart only in colour: one batched draw of both.
    EXPECT_EQ(renderer->draw_calls(), 1);
    EXPECT_EQ(renderer->objects_drawn(), 2);
    gfx::Image img = gfx::read_pixels(*target);
    EXPECT_EQ(img.at(kSize / 2, kSize / 2), (gfx::Rgba8{255, 0, 0, 255}));
}

// A grid of small balls, each with a picture of its own colour and its own tint,
// glow, turn and size, as a glass full of labelled balls is drawn.
struct GridBall {
    std::shared_ptr<gfx::Texture> picture;
    gfx::Material material;
    glm::mat4 model;
};

std::vector<GridBall> grid_balls(int n, int colour_seed) {
    std::vector<GridBall> balls;
    for (int i = 0; i < n; ++i) {
        const int k = i + colour_seed;
        gfx::Image img(24, 24, gfx::Rgba8{static_cast<std::uint8_t>(40 + (k * 37) % 200),
                                          static_cast<std::uint8_t>(30 + (k * 91) % 220),
                                          static_cast<std::uint8_t>(20 + (k * 53) % 230), 255});
        for (int y = 8; y < 16; ++y)
            for (int x = 4; x < 20; ++x) img.set(x, y, gfx::Rgba8{255, 255, 255, 255});  // a "label"
        gfx::TextureOptions o;
        o.linear = false;
        o.rgb = true;
        GridBall b{std::make_shared<gfx::Texture>(img, o), gfx::glossy_plastic({1, 1, 1, 1}), glm::mat4(1.0f)};
        b.material.texture = b.picture.get();
        b.material.base_color = {1.0f - 0.02f * static_cast<float>(i % 7), 1.0f, 0.9f + 0.01f * static_cast<float>(i % 5), 1.0f};
        b.material.emissive = glm::vec3(0.05f * static_cast<float>(i % 3));
        const float x = -1.2f + 0.4f * static_cast<float>(i % 7), y = -1.2f + 0.4f * static_cast<float>(i / 7);
        b.model = glm::translate(glm::mat4(1.0f), {x, y, 0.0f}) *
                  glm::rotate(glm::mat4(1.0f), 0.3f * static_cast<float>(i), glm::normalize(glm::vec3(1, 2, 3))) *
                  glm::scale(glm::mat4(1.0f), glm::vec3(0.15f + 0.005f * static_cast<float>(i % 4)));
        balls.push_back(std::move(b));
    }
    return balls;
}

TEST_F(Renderer3DTest, BatchedBallsLookExactlyAsEachDrawnAlone) {
    // Growing sets of new pictures: the array is made, reused with every layer
    // replaced, then made larger.
    int seed = 0;
    for (int n : {3, 20, 41}) {
        SCOPED_TRACE("balls " + std::to_string(n));
        const std::vector<GridBall> balls = grid_balls(n, seed);
        seed += 100;
        renderer->begin(pass());
        for (const GridBall& b : balls) renderer->submit(*sphere, b.material, b.model);
        renderer->end();
        EXPECT_EQ(renderer->draw_calls(), 1);
        EXPECT_EQ(renderer->objects_drawn(), n);
        const gfx::Image batched = gfx::read_pixels(*target);

        // One pass per ball: nothing to batch.
        for (std::size_t i = 0; i < balls.size(); ++i) {
            gfx::PassDesc p = pass();
            if (i > 0) p.clear = gfx::kClearNone;
            renderer->begin(p);
            renderer->submit(*sphere, balls[i].material, balls[i].model);
            renderer->end();
        }
        const gfx::Image alone = gfx::read_pixels(*target);
        int differ = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) differ += batched.at(x, y) == alone.at(x, y) ? 0 : 1;
        EXPECT_EQ(differ, 0);
    }
}

TEST_F(Renderer3DTest, BatchedBallShowsItsPictureAfterThePixelsChange) {
    std::vector<GridBall> balls = grid_balls(2, 0);
    for (std::size_t i = 0; i < balls.size(); ++i) {
        gfx::Material& m = balls[i].material;
        m.kind = gfx::MaterialKind::Unlit;
        m.base_color = glm::vec4(1.0f);
        m.emissive = glm::vec3(0.0f);
        balls[i].model = glm::translate(glm::mat4(1.0f), {i == 0 ? -0.6f : 0.6f, 0.0f, 0.0f}) *
                         glm::scale(glm::mat4(1.0f), glm::vec3(0.4f));
    }
    auto pixels_near = [](const gfx::Image& img, gfx::Rgba8 c) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const gfx::Rgba8 p = img.at(x, y);
                n += std::abs(p.r - c.r) <= 2 && std::abs(p.g - c.g) <= 2 && std::abs(p.b - c.b) <= 2 ? 1 : 0;
            }
        return n;
    };
    auto draw = [&] {
        renderer->begin(pass());
        for (const GridBall& b : balls) renderer->submit(*sphere, b.material, b.model);
        renderer->end();
        EXPECT_EQ(renderer->draw_calls(), 1);
        return gfx::read_pixels(*target);
    };
    const gfx::Rgba8 before{40, 30, 20, 255}, after{10, 200, 30, 255};  // ball 0's first colour
    const gfx::Image first = draw();
    ASSERT_GT(pixels_near(first, before), 50);
    balls[0].picture->update(gfx::Image(24, 24, after));
    const gfx::Image second = draw();
    EXPECT_EQ(pixels_near(second, before), 0);
    EXPECT_GT(pixels_near(second, after), 50);
}

TEST_F(Renderer3DTest, SmallOnScreenTheCoarserMeshIsDrawn) {
    // The coarser stand-in is a flat square, so which one was drawn shows in a corner
    // of the ball's box.
    auto fine = std::make_shared<gfx::Mesh>(gfx::uv_sphere(1.0f, 64, 32));
    auto square = std::make_shared<gfx::Mesh>(gfx::quad(2.0f, 2.0f));
    square->set_outline_error(0.01f);
    fine->set_coarser(square);
    gfx::Material m;
    m.kind = gfx::MaterialKind::Unlit;
    m.double_sided = true;
    struct Case {
        float scale;
        bool orthographic;
        bool coarse;
    };
    // 0.01 mesh units reach a quarter pixel at about 25 pixels per unit. The
    // orthographic view shows what the perspective one shows at the sphere's centre.
    const float half = kDist * std::tan(glm::radians(kFov) * 0.5f);
    for (Case c : {Case{1.0f, false, false}, Case{0.25f, false, true}, Case{1.0f, true, false},
                   Case{0.25f, true, true}}) {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + (c.orthographic ? " orthographic" : ""));
        gfx::PassDesc p = pass();
        if (c.orthographic) p.projection = glm::ortho(-half, half, -half, half, 0.1f, 100.0f);
        renderer->begin(p);
        renderer->submit(*fine, m, glm::scale(glm::mat4(1.0f), glm::vec3(c.scale)));
        renderer->end();
        const gfx::Image img = gfx::read_pixels(*target);
        const float r = c.orthographic ? c.scale / half * kSize * 0.5f
                                       : gfx_test::sphere_screen_radius(c.scale, kDist, kFov, kSize);
        const int corner = static_cast<int>(std::lround(kSize / 2.0f + r * 0.85f));
        EXPECT_EQ(img.at(corner, corner).r > 128, c.coarse);
    }
}

}  // namespace

// The window's glass drawn from its kept colour must look as shaded in full while
// balls move inside it and part of it lies behind an opaque body, and must be made
// again when the view or the light changes.
TEST_F(Renderer3DTest, GlassFromItsKeepLooksAsShadedInFull) {
    gfx::Material ball = gfx::glossy_plastic({0.9f, 0.3f, 0.2f, 1.0f});
    gfx::Material body = gfx::glossy_plastic({0.2f, 0.6f, 0.3f, 1.0f});
    gfx::Lighting light;
    float camera_z = kDist;
    auto frame = [&](int f, bool keep) {
        renderer->set_keep_still(keep);
        renderer->set_lighting(light);
        gfx::PassDesc p = pass(camera_z, {0.3f, 0.4f, 0.8f, 1.0f});
        p.target = nullptr;
        p.viewport = {8, 4, 48, 56};  // off the window's corner
        renderer->begin(p);
        renderer->submit(*sphere, gfx::clear_glass(), glm::mat4(1.0f));
        const float t = 0.4f * static_cast<float>(f);
        for (int b = 0; b < 3; ++b) {
            const float a = t + 2.1f * static_cast<float>(b);
            renderer->submit(*sphere, ball,
                             glm::translate(glm::mat4(1.0f), {0.6f * std::cos(a), 0.5f * std::sin(a), 0.55f * std::sin(a + b)}) *
                                 glm::scale(glm::mat4(1.0f), glm::vec3(0.3f)));
        }
        // A body through the glass's lower edge, as the stand's cup holds it.
        renderer->submit(*sphere, body, glm::translate(glm::mat4(1.0f), {0.0f, -1.3f, 0.0f}) *
                                            glm::scale(glm::mat4(1.0f), glm::vec3(0.8f, 0.45f, 0.8f)));
        renderer->end();
        return gfx::read_pixels(gfx::Viewport{0, 0, 64, 64});
    };
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"first frames", [] {}},
        {"the camera moves back", [&] { camera_z = kDist + 0.7f; }},
        {"the key light turns", [&] { light.key.to_light = glm::normalize(glm::vec3(0.7f, 0.3f, 0.6f)); }},
    };
    int f = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        for (int k = 0; k < 4; ++k, ++f) {
            const gfx::Image kept = frame(f, true);
            // Kept from the second frame with the same view and light on.
            EXPECT_EQ(renderer->reused_glass(), k >= 1) << "frame " << k;
            const gfx::Image full = frame(f, false);
            EXPECT_FALSE(renderer->reused_glass());
            int worst = 0;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    const gfx::Rgba8 a = kept.at(x, y), b = full.at(x, y);
                    worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                }
            EXPECT_EQ(worst, 0) << "frame " << k;
        }
    }
    renderer->set_keep_still(true);
}

namespace {

// The label sphere as eng::meshes::ball lays it out: u mirrored, marked as traceable.
std::shared_ptr<gfx::Mesh> label_ball(int segments) {
    gfx::MeshData d = gfx::uv_sphere(0.5f, segments, segments / 2);
    for (auto& uv : d.uvs) uv.x = 1.0f - uv.x;
    auto m = std::make_shared<gfx::Mesh>(d);
    m->set_traced_sphere_radius(0.5f);
    return m;
}

// A ball picture: a dark ring and a bar with a foot to one side (so a mirrored label
// shows) on white, with mipmaps as the plain balls have, or one level sampled nearest
// as the captured ones.
std::shared_ptr<gfx::Texture> label_picture(bool nearest = false, int width = 64) {
    gfx::Image img(width, 64, gfx::Rgba8{250, 250, 250, 255});
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < width; ++x) {
            const float dx = static_cast<float>(x) - 31.5f, dy = static_cast<float>(y) - 31.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            if ((r > 20.0f && r < 24.0f) || (std::abs(dx) < 3.0f && dy > -14.0f && dy < 14.0f) ||
                (dy > 10.0f && dy < 14.0f && dx > 0.0f && dx < 12.0f))  // a foot to one side
                img.set(x, y, gfx::Rgba8{40, 40, 40, 255});
        }
    gfx::TextureOptions o;
    o.mipmaps = !nearest;
    o.linear = !nearest;
    return std::make_shared<gfx::Texture>(img, o);
}

}  // namespace

// A traced ball must look like its fine mesh: the same picture the same way up, the
// same light, from the front, the side and the back, large and small on screen, with
// either kind of picture.
TEST_F(Renderer3DTest, TracedBallLooksLikeItsMesh) {
    const auto mesh = label_ball(64);
    struct Case {
        float turn_deg;
        float scale;
        bool nearest;
    };
    for (Case c : {Case{0.0f, 2.4f, false}, Case{70.0f, 2.4f, false}, Case{180.0f, 2.4f, false},
                   Case{35.0f, 0.5f, false}, Case{1.0f, 0.5f, false}, Case{0.0f, 2.4f, true},
                   Case{180.0f, 2.4f, true}, Case{35.0f, 0.5f, true}}) {
        SCOPED_TRACE("turn " + std::to_string(c.turn_deg) + " scale " + std::to_string(c.scale) +
                     (c.nearest ? " nearest" : " mipmapped"));
        const auto picture = label_picture(c.nearest);
        gfx::Material m = gfx::glossy_plastic({1.0f, 0.95f, 0.9f, 1.0f}, picture.get());
        const glm::mat4 model = glm::rotate(glm::mat4(1.0f), glm::radians(c.turn_deg), glm::vec3(0.2f, 1.0f, 0.1f)) *
                                glm::scale(glm::mat4(1.0f), glm::vec3(c.scale));
        gfx::Image img[2];
        for (int traced = 0; traced < 2; ++traced) {
            renderer->set_trace_spheres(traced == 1);
            renderer->begin(pass());
            renderer->submit(*mesh, m, model);
            renderer->end();
            img[traced] = gfx::read_pixels(*target);
            if (const char* dump = std::getenv("PLINKORA_TEST_DUMP"))
                gfx::write_png(std::string(dump) + "/traced_" + std::to_string(static_cast<int>(c.turn_deg)) + "_" +
                                   std::to_string(traced) + ".png",
                               img[traced]);
        }
        renderer->set_trace_spheres(true);
        // Inside the outline (whose pixels may flip between ball and background).
        const float r = gfx_test::sphere_screen_radius(0.5f * c.scale, kDist, kFov, kSize);
        int inside = 0, off = 0, worst = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - kSize / 2.0f, dy = static_cast<float>(y) + 0.5f - kSize / 2.0f;
                if (std::sqrt(dx * dx + dy * dy) > r - 1.5f) continue;
                const gfx::Rgba8 a = img[0].at(x, y), b = img[1].at(x, y);
                const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                worst = std::max(worst, d);
                ++inside;
                off += d > 24 ? 1 : 0;
            }
        EXPECT_GT(inside, 0);
        EXPECT_LE(off, inside / 50) << "worst " << worst;
    }
}

// Shaded by stencil (each ball's depth and index first, then each ball only where it
// shows), a pile of traced balls in the window must look exactly as traced in one pass,
// with a body in front of some of them and balls crowding one another; also when the
// balls' pictures come in two sizes (two batches, as captured pictures can).
TEST_F(Renderer3DTest, BallsShadedByStencilLookAsTracedInOnePass) {
  for (bool two_sizes : {false, true}) {
    SCOPED_TRACE(two_sizes ? "pictures of two sizes" : "pictures of one size");
    const auto mesh = label_ball(24);
    const auto picture = label_picture(true);
    const auto narrower = label_picture(true, 63);
    gfx::Material body = gfx::glossy_plastic({0.2f, 0.6f, 0.3f, 1.0f});
    std::vector<gfx::Material> looks;
    std::vector<glm::mat4> models;
    for (int i = 0; i < 40; ++i) {
        const gfx::Texture* pic = two_sizes && i % 2 == 1 ? narrower.get() : picture.get();
        gfx::Material m = gfx::glossy_plastic({1.0f, 0.9f - 0.01f * static_cast<float>(i % 9), 0.85f, 1.0f}, pic);
        m.emissive = glm::vec3(0.03f * static_cast<float>(i % 3));
        looks.push_back(m);
        const float a = 0.9f * static_cast<float>(i);
        models.push_back(glm::translate(glm::mat4(1.0f), {0.9f * std::sin(a) * (0.3f + 0.02f * static_cast<float>(i)),
                                                          -0.8f + 0.04f * static_cast<float>(i), 0.6f * std::cos(a)}) *
                         glm::rotate(glm::mat4(1.0f), a, glm::normalize(glm::vec3(1, 2, 3))) *
                         glm::scale(glm::mat4(1.0f), glm::vec3(0.55f)));
    }
    auto frame = [&](bool stencil) {
        renderer->set_stencil_spheres(stencil);
        gfx::PassDesc p = pass(kDist, {0.3f, 0.4f, 0.8f, 1.0f});
        p.target = nullptr;
        p.viewport = {0, 0, 64, 64};
        renderer->begin(p);
        for (std::size_t i = 0; i < models.size(); ++i) renderer->submit(*mesh, looks[i], models[i]);
        renderer->submit(*sphere, body, glm::translate(glm::mat4(1.0f), {0.5f, 0.2f, 1.2f}) *
                                            glm::scale(glm::mat4(1.0f), glm::vec3(0.35f)));
        renderer->end();
        return std::make_pair(gfx::read_pixels(gfx::Viewport{0, 0, 64, 64}), renderer->draw_calls());
    };
    const auto [by_stencil, stencil_draws] = frame(true);
    const auto [one_pass, one_pass_draws] = frame(false);
    renderer->set_stencil_spheres(true);
    EXPECT_GT(stencil_draws, one_pass_draws) << "the stencil way draws in groups, twice";
    int differ = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) differ += by_stencil.at(x, y) == one_pass.at(x, y) ? 0 : 1;
    EXPECT_EQ(differ, 0);
  }
}
