#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/gfx/shapes.hpp"

namespace {

struct ShapeCase {
    std::string name;
    std::function<gfx::MeshData()> make;
    bool closed_around_origin;  // every face looks away from the origin
    float uv_slack = 0.0f;      // icosphere seam triangles reach a little past the label circle
};

const ShapeCase kShapes[] = {
    {"uv_sphere", [] { return gfx::uv_sphere(1.5f, 30, 15); }, true},
    {"icosphere", [] { return gfx::icosphere(1.0f, 2); }, true, 0.06f},
    {"box", [] { return gfx::box({2.0f, 1.0f, 0.5f}); }, true},
    {"cylinder", [] { return gfx::cylinder(0.5f, 2.0f, 24, true); }, true},
    {"open_cylinder", [] { return gfx::cylinder(0.5f, 2.0f, 24, false); }, true},
    {"torus", [] { return gfx::torus(1.0f, 0.25f, 32, 16); }, false},
    {"lathe", [] { return gfx::lathe({{0.0f, 1.0f}, {0.8f, 1.0f}, {0.8f, 1.0f}, {1.0f, -1.0f}, {0.0f, -1.0f}}, 24); }, true},
    {"disc", [] { return gfx::disc(1.0f, 24); }, false},
    {"quad", [] { return gfx::quad(2.0f, 1.0f); }, false},
};

// Attribute arrays agree, normals are unit length, uvs lie on the picture,
// and counter-clockwise winding agrees with the stored normals.
TEST(Shapes, EveryGeneratorMakesConsistentOutwardFacingMeshes) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.name);
        gfx::MeshData m = c.make();
        ASSERT_FALSE(m.positions.empty());
        ASSERT_EQ(m.normals.size(), m.positions.size());
        ASSERT_EQ(m.uvs.size(), m.positions.size());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        for (std::uint32_t i : m.indices) ASSERT_LT(i, m.positions.size());
        for (std::size_t i = 0; i < m.positions.size(); ++i) {
            ASSERT_NEAR(glm::length(m.normals[i]), 1.0f, 1e-4f);
            const float slack = c.uv_slack + 1e-5f;
            ASSERT_GE(m.uvs[i].x, -slack);
            ASSERT_LE(m.uvs[i].x, 1.0f + slack);
            ASSERT_GE(m.uvs[i].y, -slack);
            ASSERT_LE(m.uvs[i].y, 1.0f + slack);
        }
        int faces = 0;
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            const auto a = m.indices[t], b = m.indices[t + 1], cc = m.indices[t + 2];
            glm::vec3 cross = glm::cross(m.positions[b] - m.positions[a], m.positions[cc] - m.positions[a]);
            if (glm::length(cross) < 1e-7f) continue;
            ++faces;
            glm::vec3 n = m.normals[a] + m.normals[b] + m.normals[cc];
            ASSERT_GT(glm::dot(cross, n), 0.0f) << "triangle " << t / 3 << " winds against its normals";
            if (c.closed_around_origin) {
                glm::vec3 centroid = (m.positions[a] + m.positions[b] + m.positions[cc]) / 3.0f;
                ASSERT_GT(glm::dot(cross, centroid), 0.0f) << "triangle " << t / 3 << " faces inwards";
            }
        }
        EXPECT_GT(faces, 0);
    }
}

TEST(Shapes, SphereSizeAndBounds) {
    gfx::MeshData m = gfx::uv_sphere(3.52f);
    for (const auto& p : m.positions) ASSERT_NEAR(glm::length(p), 3.52f, 1e-4f);
    gfx::Bounds b = m.bounds();
    EXPECT_NEAR(glm::length(b.center), 0.0f, 1e-4f);
    EXPECT_NEAR(b.radius, 3.52f, 1e-3f);
}

// The label reads like print on a real ball: centre at +Z, picture top
// towards +Y, picture right towards the viewer's right, from the front and
// (unmirrored) from the back.
TEST(Shapes, LabelUvsFaceTheViewerUprightOnBothSides) {
    struct Probe {
        glm::vec3 dir;
        glm::vec2 uv;
    };
    const float s = std::sqrt(0.5f);
    const Probe probes[] = {
        {{0, 0, 1}, {0.5f, 0.5f}},    // front centre
        {{0, 0, -1}, {0.5f, 0.5f}},   // back centre, second copy
        {{0, 1, 0}, {0.5f, 0.0f}},    // top of either copy
        {{0, -1, 0}, {0.5f, 1.0f}},
        {{s, 0, s}, {0.75f, 0.5f}},   // front, viewer's right (+X), 45 degrees in
        {{-s, 0, -s}, {0.75f, 0.5f}}, // back, viewer's right is -X
        {{0, s, s}, {0.5f, 0.25f}},   // front, above centre
        {{0, s, -s}, {0.5f, 0.25f}},  // back, above centre
    };
    for (const Probe& p : probes) {
        glm::vec2 uv = gfx::label_uv(p.dir);
        EXPECT_NEAR(uv.x, p.uv.x, 1e-4f) << p.dir.x << "," << p.dir.y << "," << p.dir.z;
        EXPECT_NEAR(uv.y, p.uv.y, 1e-4f) << p.dir.x << "," << p.dir.y << "," << p.dir.z;
    }
}

// No triangle may bridge the two label copies: that would smear the whole
// picture across one triangle.
TEST(Shapes, SphereTrianglesStayWithinOneLabelCopy) {
    struct Case {
        const char* name;
        gfx::MeshData mesh;
        bool split_at_equator;  // uv_sphere has an edge loop at z = 0
    };
    const Case cases[] = {{"uv_sphere", gfx::uv_sphere(1.0f, 48, 24), true},
                          {"icosphere", gfx::icosphere(1.0f, 3), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const gfx::MeshData& m = c.mesh;
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            float lo = 1.0f, hi = -1.0f, spread = 0.0f;
            glm::vec2 uv0 = m.uvs[m.indices[t]];
            for (int k = 0; k < 3; ++k) {
                std::uint32_t i = m.indices[t + static_cast<std::size_t>(k)];
                lo = std::min(lo, m.positions[i].z);
                hi = std::max(hi, m.positions[i].z);
                spread = std::max(spread, glm::length(m.uvs[i] - uv0));
            }
            ASSERT_LT(spread, 0.2f) << "triangle " << t / 3;
            if (c.split_at_equator) {
                ASSERT_FALSE(lo < -1e-4f && hi > 1e-4f) << "triangle crosses z = 0";
            }
        }
        if (!c.split_at_equator) continue;
        for (std::size_t i = 0; i < m.positions.size(); ++i) {
            if (std::abs(m.positions[i].z) < 1e-4f) continue;
            glm::vec2 want = gfx::label_uv(glm::normalize(m.positions[i]));
            ASSERT_NEAR(m.uvs[i].x, want.x, 1e-4f);
            ASSERT_NEAR(m.uvs[i].y, want.y, 1e-4f);
        }
    }
}

TEST(Shapes, LatheRepeatedPointMakesACrease) {
    // Flat top then a vertical wall: the repeated corner gives one row facing
    // up and one facing out.
    gfx::MeshData m = gfx::lathe({{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}}, 8);
    const std::size_t row = 9;
    EXPECT_NEAR(m.normals[1 * row].y, 1.0f, 1e-4f);
    EXPECT_NEAR(m.normals[2 * row].y, 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(glm::vec2(m.normals[2 * row].x, m.normals[2 * row].z)), 1.0f, 1e-4f);
}

}  // namespace
