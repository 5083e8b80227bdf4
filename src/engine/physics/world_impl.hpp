#pragma once
// The state behind phys::World, shared by the world's source files. Bodies live in the
// body table; a step gathers the balls into flat arrays, finds their contacts once, solves
// them substep by substep with soft sequential impulses and writes the result back.
#include <cstdint>
#include <vector>

#include "engine/physics/body_table.hpp"
#include "engine/physics/contact_memory.hpp"
#include "engine/physics/contact_rules.hpp"
#include "engine/physics/contact_solver.hpp"
#include "engine/physics/world.hpp"

namespace phys::detail {

// A pair that has a point this step (or, between two sleeping bodies, kept last step's).
struct Pair {
    std::uint64_t key = 0;
    std::uint32_t a = 0, b = 0;  // dense ball indices; b == kStatic for the glass and meshes
    void* user_a = nullptr;
    void* user_b = nullptr;
    glm::vec3 normal{0.0f};
    float gap = 0;
    float ra = 0, rb = 0;
    float restitution = 0;  // combined
    float friction = 0, rolling = 0;
    std::uint32_t row = kNoRow;  // its solver row, if it has one
    bool frozen = false;  // both ends asleep: not processed, state carried over
    bool report = false;
    bool events = true;  // meshes raise no contact events
    // Against the hollow glass: how far the ball's centre may get from the glass's centre,
    // negative for the inner face; zero for any other pair.
    float reach = 0;
    const PairMemory* memory = nullptr;
};

inline constexpr std::uint32_t kStatic = 0xffffffffu;

// What the contact search needs of a ball, packed so it does not chase body pointers.
struct BallInfo {
    std::uint32_t slot;
    float restitution, friction, rolling;
    void* user;
    bool report;
};

}  // namespace phys::detail

namespace phys {

struct World::Impl {
    explicit Impl(glm::vec3 g) : gravity(g) {}

    detail::BodyTable bodies;
    std::vector<Contact> contacts;
    glm::vec3 gravity;
    float linear_sleep = 0.8f;
    float angular_sleep = 1.0f;
    float time_to_sleep = 2.0f;
    int iterations = 10;
    int substeps = 4;
    float max_speed = detail::kDefaultMaxSpeed;
    float max_spin = detail::kDefaultMaxSpin;

    // Step scratch, kept to reuse its memory. Dense ball index = position in `balls`.
    std::vector<detail::Body*> balls;
    std::vector<detail::Body*> statics;
    std::vector<float> px, py, pz, radius;
    std::vector<glm::vec3> force_dv, vel, ang;
    std::vector<glm::vec3> accel;  // this step's forces and gravity over the mass
    std::vector<float> speed;      // the fastest each ball can move this step
    std::vector<glm::vec3> behind; // a kinematic ball's start of this step's move, from its end
    // Per ball, a substep's drag factors (lane 3 one) and share of the forces (lane 3 zero),
    // and the turn so far this step.
    std::vector<detail::v4> damp_v, damp_w, substep_dv, turn;
    // The bounce's guard: velocities before it, and per cluster (by root ball) the energy it
    // may give and what it gives.
    std::vector<detail::v4> before_bounce;
    std::vector<float> allowance, linear, square;
    // Per ball: the velocity after a substep's forces, and the energy the forces made this
    // step beyond their work on the moves.
    std::vector<detail::v4> ahead;
    std::vector<float> made;
    std::vector<detail::v4> mass;  // per moving ball its mass in every lane
    std::vector<detail::BallInfo> info;
    std::vector<std::uint8_t> awake, fixed;
    std::vector<std::uint32_t> order;  // balls sorted by x, kept from step to step
    bool order_stale = true;           // the ball set changed: rebuild `order`
    std::vector<float> extent, lo;
    float pair_guard = 0.0f;
    std::vector<float> sweep;  // sorted lo, x, y, z, extent, one block each
    std::vector<std::uint32_t> near;  // one ball's sweep hits (sorted index)
    std::vector<detail::Pair> pairs;
    std::vector<detail::SolverBody> solver;
    std::vector<detail::RowEnds> row_ends;
    std::vector<std::uint32_t> row_pair;  // row -> its pair
    std::vector<detail::RollRow> roll_rows;
    std::vector<std::uint8_t> moving;
    detail::ContactSolver contact_solver;
    std::vector<std::uint32_t> island;
    std::vector<std::uint8_t> ready;
    detail::ContactMemory memory, next_memory;

    // The body if it is a ball (dynamic or kinematic), else null.
    detail::Body* ball(BodyId id) const;
    // Clears the sleep state: the ball is stepped again from now on.
    static void activate(detail::Body& body);
    BodyId insert(std::unique_ptr<detail::Body> body);

    void gather(float dt);
    float prepare_velocities(float dt);
    void find_pairs(float dt, float fastest);
    // The ball-ball pairs, in the sweep's order.
    void sweep_balls(float dt);
    void ball_pair(std::uint32_t i, std::uint32_t j, float d2, float dt);
    // A pair of a ball (a) and a static body, kept if its plan says so.
    void add_pair(const detail::Pair& pair, float dt, float guard, glm::vec3 va, glm::vec3 fa);
    void settle_islands();
    void build_rows(float dt);
    // Sets up the four rows of batch i in its lanes.
    void set_up_batch(std::size_t i, float dt);
    // The substeps, then the bounce.
    void solve(float dt);
    void bounce();
    void integrate_velocities(bool first);
    void integrate_positions(float h);
    // No ball faster than the limits.
    void limit_speeds();
    void integrate(float dt);
    void finish(float dt);
};

}  // namespace phys
