#pragma once
// Bullet objects behind phys::World, shared by the world's source files.
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/body_table.hpp"
#include "engine/physics/contact_tracker.hpp"
#include "engine/physics/lean_dynamics_world.hpp"
#include "engine/physics/sphere_collisions.hpp"
#include "engine/physics/world.hpp"

namespace phys {

struct World::Impl {
    static constexpr btScalar kWorldExtent = 8;

    explicit Impl(glm::vec3 gravity);
    ~Impl();

    // Declared before Bullet's objects: pairs detach from the tracker while Bullet tears down.
    detail::ContactTracker tracker;
    detail::PairContext pair_context;
    detail::SphereCollisions collisions{pair_context};
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    // Sweep-and-prune suits a few hundred coherent spheres better than a dynamic tree here.
    // Sized for the machine (glass radius ~3.5); bodies beyond it still collide, just less
    // efficiently. No ray accelerator: rays never go through Bullet.
    btAxisSweep3 broadphase{btVector3(-kWorldExtent, -kWorldExtent, -kWorldExtent),
                            btVector3(kWorldExtent, kWorldExtent, kWorldExtent), 16384, nullptr, true};
    btSequentialImpulseConstraintSolver solver;
    detail::LeanDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    detail::BodyTable bodies;
    std::vector<Contact> contacts;
    btVector3 gravity;
    float linear_sleep = 0.8f;
    float angular_sleep = 1.0f;
    float time_to_sleep = 2.0f;

    // The body if it is a ball (dynamic or kinematic), else null.
    detail::Body* ball(BodyId id) const;
    glm::vec3 center_of(const detail::Body& body) const;
    void make_kinematic(detail::Body& body);
    void make_dynamic(detail::Body& body);
    // Applies drag to every awake dynamic ball; returns the largest speed any ball may reach
    // this step from its own velocity, forces and gravity.
    btScalar apply_drag(float dt);
    BodyId add_static(std::unique_ptr<detail::Body> body, const BodyDesc& desc, glm::vec3 center);
};

}  // namespace phys
