// Solid balls: in a full glass of 152, pressed into a heap by a strong downward force or
// stirred violently, no two balls ever overlap by more than 10 % of a diameter, and in 99 %
// of the steps by no more than 3 %.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "physics_test_support.hpp"

namespace phys::test {
namespace {

constexpr float kRadius = 0.475f;  // the fullest glass of the machine: 152 balls fill 37 % of it

struct Heap {
    Heap(float restitution, float friction, float drag) {
        BodyDesc glass;
        glass.restitution = 0.6f;
        glass.friction = 0.8f;
        world.add_shell(glm::vec3(0.0f), kShellRadius, glass);
        for (const glm::vec3& p : packed_centres(152, kRadius)) {
            BodyDesc d = ball_desc(p, kRadius);
            d.mass = 2.0f;
            d.restitution = restitution;
            d.friction = friction;
            d.rolling_friction = 0.02f;
            d.drag = drag;
            balls.add(world, d);
        }
    }
    World world;
    Balls balls;
};

// The deepest overlap of every step, worst first.
std::vector<double> pressed_heap() {
    Heap heap(0.6f, 0.8f, 1.0f);
    heap.world.set_sleep_thresholds(0.0f, 0.0f, 1.0f);  // pressed, nothing may doze off
    step_n(heap.world, 150);                            // a heap under gravity first
    std::vector<double> deepest;
    for (int i = 0; i < 300; ++i) {
        // Thirty times its weight on every ball, as the machine's settle presses the heap.
        for (std::size_t b = 0; b < heap.balls.ids.size(); ++b)
            heap.world.add_force(heap.balls.ids[b], {0.0f, -30.0f * 9.81f * heap.balls.mass[b], 0.0f});
        heap.world.step(kDt);
        deepest.push_back(heap.balls.deepest_overlap(heap.world));
    }
    return deepest;
}

std::vector<double> stirred_glass() {
    Heap heap(0.7f, 0.4f, 0.1f);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    std::vector<double> deepest;
    for (int i = 0; i < 2500; ++i) {
        // Bursts of strong random jets (up to ~13 g a ball) with calm spells in between.
        if ((i / 300) % 3 != 2)
            for (std::size_t b = 0; b < heap.balls.ids.size(); ++b)
                heap.world.add_force(heap.balls.ids[b],
                                     (glm::vec3(u(rng), u(rng), u(rng)) * 120.0f + glm::vec3(0, 10, 0)) * heap.balls.mass[b]);
        heap.world.step(kDt);
        deepest.push_back(heap.balls.deepest_overlap(heap.world));
    }
    return deepest;
}

TEST(Overlap, FullGlassPressedOrStirredStaysSolid) {
    const struct {
        const char* name;
        std::vector<double> (*run)();
    } cases[] = {{"heap pressed at 30 g", pressed_heap}, {"glass stirred violently", stirred_glass}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> deepest = c.run();
        std::sort(deepest.begin(), deepest.end());
        EXPECT_LE(deepest.back(), 0.10);
        EXPECT_LE(deepest[static_cast<std::size_t>(0.99 * static_cast<double>(deepest.size() - 1))], 0.03);
    }
}

}  // namespace
}  // namespace phys::test
