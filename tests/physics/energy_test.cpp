// No step makes energy. Over seeded random scenes (1 to 152 balls in the glass, radii 0.3 to
// 0.95, speeds up to 30 u/s, restitution anywhere in [0, 1] with perfectly elastic balls
// without friction or drag among them, any friction and rolling friction, gravity on and off)
// the total energy (linear and angular kinetic, and the potential in gravity) after a step
// never exceeds the energy before it by more than 1e-5 of the scene's energy at its start.
//
// Why that tolerance: the state is float, so each ball's energy carries a rounding of a few
// 1e-7 of itself a step, and the soft contacts hold a little energy in their overlaps, which a
// settling heap gives back as it rises (the largest rise seen over 100 such scenes: 4e-6 of
// the start). A real gain is far above it: with the relax sweep left out the worst step of
// these scenes gains 5e-3 of the start, with the bounce unguarded 7e-2, and the solver before
// the soft step gained about 1 % a step with elastic balls.
#include <gtest/gtest.h>

#include <random>

#include "physics_test_support.hpp"

namespace phys::test {
namespace {

constexpr double kTolerance = 1e-5;

double energy(const World& world, const Balls& balls, glm::vec3 gravity) {
    double total = 0.0;
    for (std::size_t i = 0; i < balls.ids.size(); ++i) {
        const glm::dvec3 v(world.velocity(balls.ids[i])), w(world.angular_velocity(balls.ids[i]));
        const glm::dvec3 p(world.position(balls.ids[i]));
        const double m = balls.mass[i], inertia = 0.4 * m * balls.radius[i] * balls.radius[i];
        // Potential measured from the glass's bottom.
        total += 0.5 * m * glm::dot(v, v) + 0.5 * inertia * glm::dot(w, w) -
                 m * glm::dot(glm::dvec3(gravity), p + glm::dvec3(0.0, kShellRadius, 0.0));
    }
    return total;
}

TEST(Energy, NoStepOfARandomSceneMakesEnergy) {
    constexpr int kScenes = 60, kSteps = 200;
    for (int scene = 0; scene < kScenes; ++scene) {
        std::mt19937 rng(1000u + static_cast<unsigned>(scene));
        std::uniform_real_distribution<float> u(0.0f, 1.0f);
        const bool gravity_on = scene % 2 == 0;
        const bool elastic = scene % 3 == 0;  // restitution 1, no friction, no drag
        const int count = scene % 5 == 0 ? 152 : 1 + static_cast<int>(u(rng) * 151.0f);
        // Radii up to 0.95, as large as a glass of that many still takes (about 30 % full).
        const float fits = std::cbrt(0.3f * kShellRadius * kShellRadius * kShellRadius / static_cast<float>(count));
        const float r_hi = std::clamp(fits, 0.31f, 0.95f);
        const glm::vec3 gravity = gravity_on ? glm::vec3(0.0f, -9.81f, 0.0f) : glm::vec3(0.0f);
        World world(gravity);
        BodyDesc glass;
        glass.restitution = 1.0f;  // the balls' own values decide (products)
        glass.friction = 1.0f;
        world.add_shell(glm::vec3(0.0f), kShellRadius, glass);
        BodyDesc d;
        d.restitution = elastic ? 1.0f : u(rng);
        d.friction = elastic ? 0.0f : u(rng);
        d.rolling_friction = elastic ? 0.0f : 0.1f * u(rng);
        d.drag = elastic ? 0.0f : 0.5f * u(rng);
        d.angular_drag = elastic ? 0.0f : 0.05f;
        Balls balls = random_balls(world, rng, count, 0.3f, r_hi, d, [&](BodyDesc& b) { b.mass = 0.5f + 2.5f * u(rng); });
        for (BodyId id : balls.ids) {
            const glm::vec3 dir(u(rng) - 0.5f, u(rng) - 0.5f, u(rng) - 0.5f);
            if (glm::length(dir) > 1e-3f) world.set_velocity(id, glm::normalize(dir) * 30.0f * u(rng));
        }
        ASSERT_FALSE(balls.ids.empty());
        SCOPED_TRACE(::testing::Message() << "scene " << scene << ": " << balls.ids.size() << " balls, restitution "
                                          << d.restitution << ", friction " << d.friction
                                          << (gravity_on ? ", gravity" : ", no gravity"));
        const double start = energy(world, balls, gravity);
        double before = start;
        for (int step = 0; step < kSteps; ++step) {
            world.step(kDt);
            const double after = energy(world, balls, gravity);
            ASSERT_LE(after, before + kTolerance * start) << "step " << step;
            before = after;
        }
    }
}

}  // namespace
}  // namespace phys::test
