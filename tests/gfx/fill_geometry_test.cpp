/*
 * Checks the triangle meshes for partly filled images and the nine cells of a bordered one, using
 * plain geometry with no renderer. The fill tests build a shape for a given mode, amount,
 * direction and start angle, then measure its area, the direction of its last vertex or its
 * bounding box. Together they pin down how much is visible, where the sweep ends and which side it
 * starts from. Positions are y-down, so a smaller y is higher on the canvas.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>

#include "engine/gfx/fill_geometry.hpp"
#include "engine/gfx/nine_slice.hpp"

namespace {

// Sums the triangles by cross product. Taking each absolute value makes winding irrelevant, and it
// also means overlapping triangles count twice, so an overlap shows up as too much area. A shape
// without indices measures zero.
float area(const gfx::FillShape& s) {
    float a = 0.0f;
    for (std::size_t i = 0; i < s.indices.size(); i += 3) {
        glm::vec2 p0 = s.vertices[s.indices[i]].pos, p1 = s.vertices[s.indices[i + 1]].pos,
                  p2 = s.vertices[s.indices[i + 2]].pos;
        a += std::abs((p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y)) * 0.5f;
    }
    return a;
}

TEST(FillGeometry, VisibleAreaFollowsTheAmount) {
    const gfx::Rect dst{10, 20, 80, 40};
    const float full = dst.w * dst.h;
    const float pi = glm::pi<float>();
    struct Case {
        gfx::FillMode mode;
        bool reverse;
        float start;
        std::vector<float> amounts;
    };
    // Bars are linear in area. Radial fill is linear in angle; quarter turns
    // cover quarter areas from any start (the square maps onto itself under
    // a quarter turn), eighths only from a corner or an edge middle.
    const std::vector<float> any = {0.0f, 0.1f, 0.33f, 0.5f, 0.77f, 1.0f};
    const std::vector<float> quarters = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    const std::vector<float> eighths = {0.125f, 0.375f, 0.625f, 0.875f};
    // Radial angles are measured in a square that is then stretched to the rectangle. An eighth
    // from the top middle therefore ends at the corner: the triangle (50,40), (50,20), (90,20) has
    // area 400, which is 3200 / 8. A true 45 degrees in pixels would cover just 200.
    const Case cases[] = {
        {gfx::FillMode::Horizontal, false, 0, any}, {gfx::FillMode::Horizontal, true, 0, any},
        {gfx::FillMode::Vertical, false, 0, any},   {gfx::FillMode::Vertical, true, 0, any},
        {gfx::FillMode::Radial360, false, 0, eighths}, {gfx::FillMode::Radial360, true, 0.25f * pi, eighths},
        {gfx::FillMode::Radial360, false, 1.1f * pi, quarters}, {gfx::FillMode::Radial360, true, -0.3f, quarters},
    };
    for (const Case& c : cases) {
        for (float amount : c.amounts) {
            SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " reverse "
                                            << c.reverse << " start " << c.start << " amount " << amount);
            gfx::FillShape s = gfx::build_fill(dst, {0, 0, 1, 1}, {c.mode, amount, c.reverse, c.start});
            // The tolerance scales with the rectangle: 0.1 percent of 3200 is 3.2.
            EXPECT_NEAR(area(s), full * amount, full * 1e-3f);
            for (const auto& v : s.vertices) {
                EXPECT_GE(v.pos.x, dst.x - 1e-3f);
                EXPECT_LE(v.pos.x, dst.x + dst.w + 1e-3f);
                EXPECT_GE(v.pos.y, dst.y - 1e-3f);
                EXPECT_LE(v.pos.y, dst.y + dst.h + 1e-3f);
                // uv follows position across the rectangle.
                EXPECT_NEAR(v.uv.x, (v.pos.x - dst.x) / dst.w, 1e-4f);
                // A partial fill thus crops the texture instead of squeezing it into the visible
                // part. The comparison is this direct because the uv rectangle passed in is the
                // unit square.
                EXPECT_NEAR(v.uv.y, (v.pos.y - dst.y) / dst.h, 1e-4f);
            }
        }
    }
}

TEST(FillGeometry, RadialEdgeEndsAtTheAngleOfTheAmount) {
    // With equal sides, the stretched angle and the angle in pixels agree, so atan2 can be
    // compared with the amount directly.
    const gfx::Rect square{0, 0, 100, 100};
    for (bool ccw : {false, true}) {
        for (float amount : {0.05f, 0.3f, 0.4f, 0.9f}) {
            gfx::FillShape s = gfx::build_fill(square, {0, 0, 1, 1}, {gfx::FillMode::Radial360, amount, ccw, 0.0f});
            // Relies on build_fill storing the end of the sweep as its last vertex; a different
            // vertex order would break this test even if the picture stayed the same.
            glm::vec2 last = s.vertices.back().pos - glm::vec2(50, 50);
            // Clockwise from 12 o'clock on a y-down canvas.
            float angle = std::atan2(last.x, -last.y);
            float want = (ccw ? -amount : amount) * glm::two_pi<float>();
            // Wraps the difference to within half a turn. For 0.9 clockwise the wanted angle is
            // about 5.655 while atan2 gives about -0.628; they differ by a full turn and so count
            // as equal.
            float diff = std::remainder(angle - want, glm::two_pi<float>());
            EXPECT_NEAR(diff, 0.0f, 1e-4f) << amount << " ccw " << ccw;
        }
    }
}

TEST(FillGeometry, OriginsAreWhereTheyAreDocumented) {
    const gfx::Rect dst{0, 0, 100, 100};
    auto box_of = [&](const gfx::Fill& f) {
        gfx::FillShape s = gfx::build_fill(dst, {0, 0, 1, 1}, f);
        // Starts inside out so that the first vertex sets all four bounds. Here w and h hold the
        // far corner, not a size.
        gfx::Rect b{1e9f, 1e9f, -1e9f, -1e9f};
        for (const auto& v : s.vertices) {
            b.x = std::min(b.x, v.pos.x);
            b.y = std::min(b.y, v.pos.y);
            b.w = std::max(b.w, v.pos.x);
            b.h = std::max(b.h, v.pos.y);
        }
        return b;  // x0, y0, x1, y1
    };
    // The wanted box uses the same corner form: {70, 0, 100, 100} is a strip 30 wide, not 100.
    auto expect_box = [&](const gfx::Fill& f, gfx::Rect want) {
        gfx::Rect got = box_of(f);
        EXPECT_NEAR(got.x, want.x, 1e-3f);
        EXPECT_NEAR(got.y, want.y, 1e-3f);
        EXPECT_NEAR(got.w, want.w, 1e-3f);
        EXPECT_NEAR(got.h, want.h, 1e-3f);
    };
    expect_box({gfx::FillMode::Horizontal, 0.3f}, {0, 0, 30, 100});
    expect_box({gfx::FillMode::Horizontal, 0.3f, true}, {70, 0, 100, 100});
    expect_box({gfx::FillMode::Vertical, 0.3f}, {0, 70, 100, 100});  // from the bottom
    expect_box({gfx::FillMode::Vertical, 0.3f, true}, {0, 0, 100, 30});
    // A quarter clockwise from 12 o'clock is the top-right quadrant; counter-clockwise the top-left.
    expect_box({gfx::FillMode::Radial360, 0.25f}, {50, 0, 100, 50});
    expect_box({gfx::FillMode::Radial360, 0.25f, true}, {0, 0, 50, 50});
}

TEST(NineSlice, CornersKeepTheirSizeAndOverlappingBordersShrink) {
    // 64x64 texture with 16 px borders stretched over 200x100 at scale 1.
    auto cells = gfx::nine_slice_cells({10, 10, 200, 100}, {16, 16, 16, 16}, 64, 64);
    EXPECT_EQ(cells[0].dst, (gfx::Rect{10, 10, 16, 16}));
    // Cells run row by row from the top left, so 8 is the bottom-right corner: 10 + 200 - 16 = 194
    // and 10 + 100 - 16 = 94.
    EXPECT_EQ(cells[8].dst, (gfx::Rect{194, 94, 16, 16}));
    EXPECT_EQ(cells[4].dst, (gfx::Rect{26, 26, 168, 68}));
    EXPECT_EQ(cells[0].uv, (gfx::Rect{0, 0, 0.25f, 0.25f}));
    EXPECT_EQ(cells[4].uv, (gfx::Rect{0.25f, 0.25f, 0.5f, 0.5f}));
    // Scaled borders.
    cells = gfx::nine_slice_cells({0, 0, 200, 100}, {16, 8, 16, 8}, 64, 64, 2.0f);
    EXPECT_EQ(cells[0].dst, (gfx::Rect{0, 0, 32, 16}));
    // Narrower than both borders: they share the width and the middle vanishes.
    cells = gfx::nine_slice_cells({0, 0, 20, 100}, {16, 16, 16, 16}, 64, 64);
    // The borders ask for 32 across but have 20, so both shrink by 20 / 32, from 16 to 10. The
    // axes are handled separately: the height of 100 has room for both borders, which keep their
    // 16.
    EXPECT_FLOAT_EQ(cells[0].dst.w, 10.0f);
    EXPECT_FLOAT_EQ(cells[1].dst.w, 0.0f);
    EXPECT_FLOAT_EQ(cells[2].dst.x, 10.0f);
    EXPECT_FLOAT_EQ(cells[0].dst.h, 16.0f);
}

}  // namespace
