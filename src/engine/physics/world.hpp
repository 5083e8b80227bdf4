#pragma once
// Rigid-sphere world of our own (spheres, the hollow glass, static triangle meshes), with the
// force semantics the draw machine needs: every force is a plain force that acts for exactly
// one fixed step.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace phys {

using BodyId = std::uint32_t;
inline constexpr BodyId kNoBody = 0;

struct BodyDesc {
    float radius = 0.5f;          // sphere radius in world units
    float mass = 1.0f;            // ignored for static bodies
    float drag = 0.0f;            // linear drag per second: v *= 1 / (1 + drag * h) each substep
                                  // of h seconds, applied before that substep's share of the forces
    float angular_drag = 0.05f;   // same for angular velocity
    float restitution = 0.5f;     // a pair bounces with the product of both
    float friction = 0.4f;        // likewise the product
    float rolling_friction = 0.0f;
    bool kinematic = false;
    int layer = 0;                // 0..31
    bool report_contacts = true;  // contact-begin events for this body
    void* user = nullptr;         // handed back in contacts, ray hits and overlaps
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct Contact {
    void* a = nullptr;
    void* b = nullptr;
};

struct RayHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    void* user = nullptr;
};

class World {
public:
    explicit World(glm::vec3 gravity = {0.0f, -9.81f, 0.0f});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Dynamic or kinematic sphere.
    BodyId add_sphere(const BodyDesc& desc);
    // Static hollow sphere centred at `center`: bodies inside collide with its inner face
    // (and a ball whose centre is outside, with its outer face).
    BodyId add_shell(glm::vec3 center, float radius, const BodyDesc& desc);
    // Static triangle mesh (three indices a triangle), colliding on both faces (each triangle
    // near a ball gets its own point; no contact events). For comparing against engines that
    // have no hollow sphere; ray casts and overlap queries do not see it.
    BodyId add_static_mesh(const std::vector<glm::vec3>& vertices, const std::vector<std::uint32_t>& indices,
                           const BodyDesc& desc);
    // Static solid sphere that only ray casts and overlaps see (no contact response).
    BodyId add_query_sphere(glm::vec3 center, float radius, const BodyDesc& desc);
    void remove(BodyId id);
    // Drops what the stepping kept between steps (pair memory, sweep order) and puts every
    // body back in id order, with the body table normalized: the world then steps as a new
    // one holding the same bodies would, whatever was added and removed before. Contacts in
    // progress start over.
    void restart();
    bool exists(BodyId id) const;
    std::size_t body_count() const;

    // Teleport: sets position and rotation at once, keeps velocity unless told otherwise.
    void set_transform(BodyId id, glm::vec3 position, glm::quat rotation);
    void set_position(BodyId id, glm::vec3 position);
    glm::vec3 position(BodyId id) const;
    glm::quat rotation(BodyId id) const;
    void set_radius(BodyId id, float radius);
    float radius(BodyId id) const;

    void set_kinematic(BodyId id, bool kinematic);
    bool is_kinematic(BodyId id) const;
    // Kinematic target for the next step (the body is moved there smoothly). Ignored for a
    // body that is not kinematic; forces and set_velocity are ignored for one that is.
    void move_kinematic(BodyId id, glm::vec3 position, glm::quat rotation);

    glm::vec3 velocity(BodyId id) const;
    void set_velocity(BodyId id, glm::vec3 v);
    glm::vec3 angular_velocity(BodyId id) const;
    float mass(BodyId id) const;

    // Plain force: divided by the mass and applied during the next step only.
    void add_force(BodyId id, glm::vec3 force);
    // Explosion force: direction from (center - up * upward) to the body; radius 0 means
    // the full force whatever the distance.
    void add_explosion_force(BodyId id, float power, glm::vec3 center, float radius, float upward);

    // True once the ball has stayed below the sleep thresholds for time_to_sleep, even while
    // it is still simulated because a neighbour in its island moves. Static bodies always rest.
    bool is_sleeping(BodyId id) const;
    void wake(BodyId id);
    // Speeds in units/s and rad/s, time in s; defaults 0.8, 1.0, 2.0. Applies to all balls.
    void set_sleep_thresholds(float linear, float angular, float time_to_sleep);

    // Each step is solved in substeps (default 4, at least 1): the step's forces, gravity and
    // drag act a share at a time, and the contacts found at the step's start are solved again
    // in each.
    void set_substeps(int substeps);
    int substeps() const;
    // Velocity sweeps of the contact solver per step (default 10, at least 1): each substep
    // takes one relax sweep (that only keeps pairs from closing) and the rest push overlaps
    // apart, spread over the substeps with at least one in each; the step ends with one
    // bounce pass.
    void set_solver_iterations(int iterations);
    int solver_iterations() const;
    // Speed limits in units/s and rad/s (defaults 100 and 250): no ball moves or spins faster,
    // whatever forces act on it. Kinematic balls go where the game moves them.
    void set_max_speeds(float linear, float angular);
    float max_linear_speed() const;
    float max_angular_speed() const;

    // One fixed step of dt seconds. Contacts that began during this step are returned
    // (each touching pair once, the first step it touches). A pair touches when its gap is
    // within 1e-3 or the solver had to push it apart (a fast hit stopped just short); it has
    // separated once the gap exceeds 1e-2. Pairs with a report_contacts=false body are left out.
    // The vector is reused by the next step.
    const std::vector<Contact>& step(float dt);

    // Nearest hit on a body whose layer bit is in the mask. A solid sphere the ray starts in is
    // not hit; the shell is hit from inside at its inner face. The normal faces the ray.
    std::optional<RayHit> raycast(glm::vec3 from, glm::vec3 dir, float max_distance,
                                  std::uint32_t layer_mask) const;
    // Users of bodies touching the query sphere; the shell counts only where its surface is.
    std::vector<void*> overlap_sphere(glm::vec3 center, float radius,
                                      std::uint32_t layer_mask = 0xffffffffu) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace phys
