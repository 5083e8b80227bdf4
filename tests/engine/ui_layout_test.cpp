/*
 * Checks where UI rectangles land, first through the pure arithmetic of rect_in and then through
 * whole scenes, where canvas, panel, holder and badge are resolved into screen pixels. The scaler
 * tests check the factor on its own and then through a canvas, whose root rect is the screen size
 * divided by that factor. Coordinates run upwards from the bottom-left corner. Queries are made
 * straight after a property changes, with no frame run in between, so the tests also rely on
 * placement reflecting the current values at the time of the call.
 */
#include <cmath>

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/raycast.hpp"
#include "engine/ui/rect_transform.hpp"

namespace {

// These are non-fatal checks, so a table loop goes on to its remaining cases after a mismatch, and
// the label tells which one failed.
void expect_near(glm::vec2 a, glm::vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

struct LayoutCase {
    const char* name;
    ui::RectLayout layout;
    ui::Rect expected;  // relative to the parent's min corner
};

ui::RectLayout make(glm::vec2 amin, glm::vec2 amax, glm::vec2 pivot, glm::vec2 pos, glm::vec2 delta) {
    ui::RectLayout l;
    l.anchor_min = amin;
    l.anchor_max = amax;
    l.pivot = pivot;
    l.anchored_position = pos;
    l.size_delta = delta;
    return l;
}

TEST(UiRectLayout, PlacesRectsInTheirParent) {
    // Parent 400x300 whose min corner is off the origin, so a rect placed
    // relative to (0,0) instead of the parent shows.
    const ui::Rect parent{{50.0f, -30.0f}, {400.0f, 300.0f}};
    // The size is the anchor box plus size_delta, and the pivot point sits at the same fraction of
    // the anchor box, moved by the anchored position. For the anchor box case, x spans 80 to 240,
    // so the width is 160; the pivot lies at 80 + 0.25 * 160 + 4 = 124, and the left edge at 124 -
    // 40 = 84. Insets run left, bottom, right, top: 400 - 10 - 30 leaves 360.
    const LayoutCase cases[] = {
        {"centred fixed size", make({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}),
         {{150, 125}, {100, 50}}},
        {"bottom-left with offset", make({0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}),
         {{10, 20}, {30, 40}}},
        {"top-right pulled in", make({1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}),
         {{345, 245}, {50, 50}}},
        {"horizontal stretch", make({0, .5f}, {1, .5f}, {.5f, .5f}, {0, 0}, {-20, 40}),
         {{10, 130}, {380, 40}}},
        {"pivot away from anchor", make({.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, {100, 60}),
         {{200, 90}, {100, 60}}},
        {"anchor box, pivot fractions", make({.2f, .2f}, {.6f, 1}, {.25f, 0}, {4, 6}, {0, 0}),
         {{84, 66}, {160, 240}}},
        {"stretch fill with insets", ui::RectLayout().stretch_fill({10, 20, 30, 40}),
         {{10, 20}, {360, 240}}},
        {"fixed at top centre", ui::RectLayout().set_fixed({.5f, 1}, {80, 20}, {0, -10}),
         {{160, 270}, {80, 20}}},
    };
    for (const auto& c : cases) {
        ui::Rect r = c.layout.rect_in(parent);
        // Only the corner is shifted by the parent's corner; a size does not depend on where the
        // parent lies.
        expect_near(r.min, c.expected.min + parent.min, c.name);
        expect_near(r.size, c.expected.size, c.name);
    }
}

class UiNestedLayout : public ::testing::Test {
protected:
    // Declaration order matters here: the scene must exist before the references below it are
    // initialised, and each parent before its child.
    const glm::vec2 screen{400.0f, 300.0f};
    eng::Scene scene{"layout"};
    eng::GameObject& canvas_obj = scene.create("canvas");
    ui::Canvas& canvas = canvas_obj.add<ui::Canvas>();
    eng::GameObject& panel = scene.create("panel", &canvas_obj);
    // No RectTransform: fills the panel.
    eng::GameObject& holder = scene.create("holder", &panel);
    eng::GameObject& badge = scene.create("badge", &holder);

    void SetUp() override {
        panel.add<ui::RectTransform>().stretch_fill({10, 10, 10, 10});
        auto& b = badge.add<ui::RectTransform>();
        // set_fixed uses the anchor as the pivot too, so the badge's own top-right corner meets
        // the panel's at (390, 290). Half of 50x20 back from there gives the centre (365, 280).
        b.set_fixed({1, 1}, {50, 20});
    }
};

TEST_F(UiNestedLayout, ChildrenLayOutInsideTheirParentsRect) {
    // Panel covers pixels 10..390 x 10..290; the badge hangs in its top-right corner.
    auto p = ui::screen_point_of(badge, screen);
    // The result is optional, so the test has to stop here before dereferencing an empty one.
    ASSERT_TRUE(p);
    expect_near(*p, {365, 280}, "badge centre");
    auto e = ui::element_of(badge, screen);
    ASSERT_TRUE(e);
    expect_near(e->rect.size, {50, 20}, "badge size");
}

TEST_F(UiNestedLayout, ScaleAndRotationApplyAroundThePivot) {
    panel.local_scale = glm::vec3(0.5f);  // pivot is the panel's centre, pixel (200, 150)
    auto p = ui::screen_point_of(badge, screen);
    ASSERT_TRUE(p);
    // The badge centre is 165 right of and 130 above the pivot; halved, that gives (282.5, 215).
    expect_near(*p, {200 + (365 - 200) * 0.5f, 150 + (280 - 150) * 0.5f}, "scaled");

    // Scale goes back to one so that the rotation is checked alone.
    panel.local_scale = glm::vec3(1.0f);
    panel.local_rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    p = ui::screen_point_of(badge, screen);
    ASSERT_TRUE(p);
    // (165, 130) from the centre turned a quarter anticlockwise.
    expect_near(*p, {200 - 130, 150 + 165}, "rotated");
}

TEST_F(UiNestedLayout, ObjectsOutsideACanvasHaveNoPlacement) {
    auto& loose = scene.create("loose");
    EXPECT_FALSE(ui::element_of(loose, screen));
    EXPECT_FALSE(ui::screen_point_of(loose, screen));
    // The search climbs from the badge through the holder and the panel to reach the canvas.
    EXPECT_EQ(ui::root_canvas_of(badge), &canvas);
}

struct ScalerCase {
    glm::vec2 screen;
    float match;
    float expected;
};

// The factor is the width ratio to the power (1 - match) times the height ratio to the power
// match. For 540x1170 the ratios are 0.5 and about 0.609, so match 0.5 gives the square root of
// their product, about 0.552.
TEST(UiCanvasScaler, BlendsWidthAndHeightRatiosInLogSpace) {
    ui::CanvasScaler s;
    s.reference_resolution = {1080.0f, 1920.0f};
    const ScalerCase cases[] = {
        {{1080, 1920}, 0.3f, 1.0f},
        {{540, 1170}, 0.0f, 0.5f},
        {{540, 1170}, 1.0f, 1170.0f / 1920.0f},
        {{540, 1170}, 0.5f, std::sqrt(0.5f * 1170.0f / 1920.0f)},
        // Twice as wide, same height: the geometric mean, not 1.5.
        {{2160, 1920}, 0.5f, std::sqrt(2.0f)},
        {{2160, 1920}, 1.0f, 1.0f},
        {{540, 960}, 7.0f, 0.5f},  // match clamps to 1
    };
    for (const auto& c : cases) {
        s.match = c.match;
        EXPECT_NEAR(s.scale_factor(c.screen), c.expected, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    // In this mode the screen size, the reference resolution and the match left over from the loop
    // have no influence.
    s.mode = ui::ScaleMode::ConstantPixelSize;
    s.constant_scale = 2.0f;
    EXPECT_FLOAT_EQ(s.scale_factor({540, 1170}), 2.0f);
}

TEST(UiCanvasScaler, OverlayCanvasFollowsTheMatchSetWhileRunning) {
    eng::Scene scene("scaler");
    auto& obj = scene.create("canvas");
    auto& canvas = obj.add<ui::Canvas>();
    auto& scaler = obj.add<ui::CanvasScaler>();
    scaler.reference_resolution = {1080.0f, 1920.0f};
    const glm::vec2 screen{540.0f, 1170.0f};

    scaler.match = 0.0f;
    expect_near(canvas.root_rect(screen).size, {1080.0f, 2340.0f}, "width match");
    scaler.match = 1.0f;
    // The scale is now 1170 / 1920, about 0.609, so the height comes to the reference 1920 and the
    // width to about 886 units.
    expect_near(canvas.root_rect(screen).size, {540.0f * 1920.0f / 1170.0f, 1920.0f}, "height match");

    // A child at the canvas's bottom-left corner lands on the screen's.
    auto& corner = scene.create("corner", &obj);
    corner.add<ui::RectTransform>().set_fixed({0, 0}, {10, 10});
    auto p = ui::screen_point_of(corner, screen);
    ASSERT_TRUE(p);
    float s = canvas.scale_factor(screen);
    // The centre of the 10-unit square is 5 units in from both edges, about 3.05 pixels at the
    // height match still in force.
    expect_near(*p, {5 * s, 5 * s}, "corner");
}

}  // namespace
