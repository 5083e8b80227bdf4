// The step's results to the bit. Draws of one version must come out the same for the same
// seed, so a change that only makes the step faster must leave every bit of every ball as it
// was. Each scene below hashes all the balls' state and the contact events after its run;
// the figures were taken when the soft substepped solver came in (they changed then on
// purpose, from those of the solver before). A mismatch means the step now computes
// something else: the pairs, their order, the rows or the arithmetic changed.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "physics_test_support.hpp"

namespace phys::test {
namespace {

// FNV-1a over raw bits.
struct Hash {
    std::uint64_t h = 1469598103934665603ull;
    void add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    }
};

// A small deterministic stream, so the scenes need nothing outside this file.
struct Lcg {
    std::uint32_t s;
    float unit() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / 16777216.0f;
    }
    float signed_unit() { return 2.0f * unit() - 1.0f; }
};

struct Scene {
    World world;
    std::vector<BodyId> balls;
    std::vector<Tag> tags = std::vector<Tag>(200);
    Hash hash;

    void step(int steps, const std::function<void(int)>& before = {}) {
        for (int i = 0; i < steps; ++i) {
            if (before) before(i);
            for (const Contact& c : world.step(kDt)) {
                const int ids[2] = {c.a ? static_cast<Tag*>(c.a)->id : -1, c.b ? static_cast<Tag*>(c.b)->id : -1};
                hash.add(ids, sizeof ids);
            }
        }
    }
    std::uint64_t state() {
        for (BodyId id : balls) {
            const glm::vec3 p = world.position(id), v = world.velocity(id), w = world.angular_velocity(id);
            const glm::quat q = world.rotation(id);
            const float f[13] = {p.x, p.y, p.z, v.x, v.y, v.z, w.x, w.y, w.z, q.x, q.y, q.z, q.w};
            hash.add(f, sizeof f);
            const bool asleep = world.is_sleeping(id);
            hash.add(&asleep, sizeof asleep);
        }
        return hash.h;
    }
    BodyId add_ball(BodyDesc d) {
        d.user = &tags[balls.size()];
        tags[balls.size()].id = static_cast<int>(balls.size());
        balls.push_back(world.add_sphere(d));
        return balls.back();
    }
};

// The machine's kind of blow: a full glass, bursts from below and pulls to the centre, then
// the pile settles and falls asleep.
std::uint64_t full_glass_blown() {
    Scene s;
    BodyDesc glass;
    glass.friction = 0.8f;
    glass.user = &s.tags[199];
    s.world.add_shell({0.0f, 0.0f, 0.0f}, kShellRadius, glass);
    Lcg rng{11};
    for (const glm::vec3& c : packed_centres(152, 0.405f)) {
        BodyDesc d = ball_desc(c, 0.405f);
        d.mass = 2.0f;
        d.drag = 1.0f;
        d.friction = 0.8f;
        d.rolling_friction = 0.02f;
        d.restitution = 0.6f;
        s.add_ball(d);
    }
    s.step(400, [&](int i) {
        if (i >= 250) return;  // then it settles
        for (BodyId id : s.balls) {
            if (i % 20 < 4) s.world.add_explosion_force(id, 40.0f + 20.0f * rng.unit(), {0.0f, -3.0f, 0.0f}, 0.0f, 1.0f);
            else if (i % 20 < 8) s.world.add_force(id, -s.world.position(id) * 6.0f);
        }
    });
    return s.state();
}

// Mixed sizes and materials, a kinematic paddle sweeping through them, and sleep: balls come
// to rest, are woken by the paddle and go to sleep again.
std::uint64_t kinematic_paddle_and_sleep() {
    Scene s;
    s.world.add_shell({0.0f, 0.0f, 0.0f}, kShellRadius, BodyDesc{});
    Lcg rng{5};
    const std::vector<glm::vec3> centres = packed_centres(40, 0.6f);
    for (std::size_t i = 0; i < centres.size(); ++i) {
        BodyDesc d = ball_desc(centres[i], i % 3 == 0 ? 0.45f : 0.55f);
        d.mass = 1.0f + 0.5f * static_cast<float>(i % 4);
        d.restitution = 0.2f * static_cast<float>(i % 5);
        d.friction = 0.3f + 0.1f * static_cast<float>(i % 3);
        d.rolling_friction = i % 2 ? 0.05f : 0.0f;
        const BodyId id = s.add_ball(d);
        s.world.set_velocity(id, {rng.signed_unit(), rng.signed_unit(), rng.signed_unit()});
    }
    BodyDesc paddle = ball_desc({0.0f, -1.5f, -2.0f}, 0.7f);
    paddle.kinematic = true;
    const BodyId kinematic = s.add_ball(paddle);
    s.step(500, [&](int i) {
        if (i < 200 || i > 320) return;  // the heap first falls asleep, then is stirred
        const float t = static_cast<float>(i - 200) * kDt;
        s.world.move_kinematic(kinematic, {1.5f * std::sin(2.0f * t), -1.5f, 2.0f * std::cos(2.0f * t)},
                               glm::angleAxis(t, glm::vec3(0.0f, 1.0f, 0.0f)));
    });
    return s.state();
}

// Balls dropped onto a static mesh floor, each triangle near a ball its own point.
std::uint64_t mesh_floor() {
    Scene s;
    const std::vector<glm::vec3> floor = {{-3, 0, -3}, {0, -0.5f, -3}, {3, 0, -3}, {-3, -0.5f, 0}, {0, -1, 0},
                                          {3, -0.5f, 0}, {-3, 0, 3},    {0, -0.5f, 3}, {3, 0, 3}};
    std::vector<std::uint32_t> triangles;
    for (std::uint32_t r = 0; r < 2; ++r)
        for (std::uint32_t c = 0; c < 2; ++c) {
            const std::uint32_t a = r * 3 + c;
            triangles.insert(triangles.end(), {a, a + 3, a + 1, a + 1, a + 3, a + 4});
        }
    BodyDesc desc;
    desc.restitution = 0.3f;
    s.world.add_static_mesh(floor, triangles, desc);
    Lcg rng{3};
    for (int i = 0; i < 30; ++i) {
        BodyDesc d = ball_desc({2.5f * rng.signed_unit(), 1.0f + 3.0f * rng.unit(), 2.5f * rng.signed_unit()}, 0.3f);
        d.rolling_friction = 0.03f;
        s.add_ball(d);
    }
    s.step(300);
    return s.state();
}

// The paddle and floor scenes were taken again when the turns moved to the
// same-bits sine and cosine (draw version 3); the blown glass kept its bits.
TEST(StepBits, EveryBallEndsAsItDidBefore) {
    const struct {
        const char* name;
        std::uint64_t (*run)();
        std::uint64_t expected;
    } scenes[] = {
        {"full glass blown", full_glass_blown, 0xe9eb8e88ccb53c5eull},
        {"kinematic paddle and sleep", kinematic_paddle_and_sleep, 0xf82df8a2296cd8a7ull},
        {"mesh floor", mesh_floor, 0x4f9b98a908096a85ull},
    };
    for (const auto& scene : scenes) {
        SCOPED_TRACE(scene.name);
        EXPECT_EQ(scene.run(), scene.expected) << std::hex << "got 0x" << scene.run();
    }
}

}  // namespace
}  // namespace phys::test
