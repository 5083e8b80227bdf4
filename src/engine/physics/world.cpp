#include "engine/physics/world.hpp"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>

#include "engine/physics/bt_convert.hpp"
#include "engine/physics/force_math.hpp"
#include "engine/physics/shell_shape.hpp"
#include "engine/physics/world_impl.hpp"

namespace phys {

using detail::Body;
using detail::BodyKind;
using detail::to_bt;
using detail::to_glm;

namespace {

constexpr float kMinRadius = 1e-4f;
constexpr float kMinMass = 1e-6f;
constexpr int kBallGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kBallMask = btBroadphaseProxy::AllFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kStaticMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;

btVector3 sphere_inertia(float mass, float radius) {
    const btScalar i = 0.4f * mass * radius * radius;
    return {i, i, i};
}

std::uint32_t layer_bit(int layer) { return 1u << std::clamp(layer, 0, 31); }

void tag_object(btCollisionObject& object, const BodyDesc& desc) {
    object.setUserPointer(desc.user);
    object.setUserIndex2(desc.report_contacts ? detail::kReportContactsTag : 0);
    object.setFriction(desc.friction);
    object.setRollingFriction(desc.rolling_friction);
    object.setRestitution(desc.restitution);
}

std::unique_ptr<Body> make_record(BodyKind kind, const BodyDesc& desc, float radius) {
    auto body = std::make_unique<Body>();
    body->kind = kind;
    body->layer_bit = layer_bit(desc.layer);
    body->user = desc.user;
    body->radius = std::max(radius, kMinRadius);
    return body;
}

}  // namespace

World::Impl::Impl(glm::vec3 g) : gravity(to_bt(g)) {
    pair_context.tracker = &tracker;
    pair_context.solver_info = &world.getSolverInfo();
    collisions.install(dispatcher);
    world.setGravity(gravity);
    // Sleeping balls and the static shell keep their broadphase boxes; we refresh them on teleports.
    world.setForceUpdateAllAabbs(false);
}

World::Impl::~Impl() {
    for (Body* body : bodies.live()) {
        if (body->rigid) world.removeRigidBody(body->rigid.get());
    }
}

Body* World::Impl::ball(BodyId id) const {
    Body* body = bodies.find(id);
    return body && body->kind == BodyKind::Ball ? body : nullptr;
}

glm::vec3 World::Impl::center_of(const Body& body) const {
    return body.rigid ? to_glm(body.rigid->getWorldTransform().getOrigin()) : body.position;
}

void World::Impl::make_kinematic(Body& body) {
    btRigidBody& rb = *body.rigid;
    rb.clearForces();
    rb.setMassProps(0, btVector3(0, 0, 0));
    // setMassProps(0) marks the body static; kinematic is what we want.
    rb.setCollisionFlags((rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                         ~btCollisionObject::CF_STATIC_OBJECT);
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    // Bullet derives a kinematic body's velocity from this pose to the next target.
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    rb.activate(true);
    body.kinematic = true;
}

void World::Impl::make_dynamic(Body& body) {
    btRigidBody& rb = *body.rigid;
    rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setMassProps(body.mass, sphere_inertia(body.mass, body.radius));
    rb.updateInertiaTensor();
    rb.setGravity(gravity);
    // Keeps the velocity the kinematic motion gave it, so a released ball carries on.
    rb.activate(true);
    body.kinematic = false;
}

btScalar World::Impl::apply_drag(float dt) {
    const btScalar gravity_dv = gravity.length() * dt;
    btScalar fastest = 0;
    for (Body* body : bodies.live()) {
        if (body->kind != BodyKind::Ball || !body->rigid->isActive()) continue;
        btRigidBody& rb = *body->rigid;
        btScalar speed = 0;
        if (!body->kinematic) {
            rb.setLinearVelocity(rb.getLinearVelocity() * detail::drag_factor(body->drag, dt));
            rb.setAngularVelocity(rb.getAngularVelocity() * detail::drag_factor(body->angular_drag, dt));
            speed = rb.getTotalForce().length() * rb.getInvMass() * dt + gravity_dv;
        }
        fastest = std::max(fastest, speed + rb.getLinearVelocity().length());
    }
    return fastest;
}

BodyId World::Impl::add_static(std::unique_ptr<Body> body, const BodyDesc& desc, glm::vec3 center) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, body->shape.get());
    info.m_startWorldTransform = to_bt(center, desc.rotation);
    body->rigid = std::make_unique<btRigidBody>(info);
    tag_object(*body->rigid, desc);
    world.addRigidBody(body->rigid.get(), kStaticGroup, kStaticMask);
    return bodies.insert(std::move(body));
}

World::World(glm::vec3 gravity) : impl_(std::make_unique<Impl>(gravity)) {}

World::~World() = default;

BodyId World::add_sphere(const BodyDesc& desc) {
    auto body = make_record(BodyKind::Ball, desc, desc.radius);
    body->mass = std::max(desc.mass, kMinMass);
    body->drag = std::max(desc.drag, 0.0f);
    body->angular_drag = std::max(desc.angular_drag, 0.0f);
    body->shape = std::make_unique<btSphereShape>(body->radius);

    btRigidBody::btRigidBodyConstructionInfo info(body->mass, nullptr, body->shape.get(),
                                                  sphere_inertia(body->mass, body->radius));
    info.m_startWorldTransform = to_bt(desc.position, desc.rotation);
    info.m_linearSleepingThreshold = impl_->linear_sleep;
    info.m_angularSleepingThreshold = impl_->angular_sleep;
    body->rigid = std::make_unique<btRigidBody>(info);
    btRigidBody& rb = *body->rigid;
    // A sphere's inertia is isotropic: the gyroscopic term is zero, skip computing it.
    rb.setFlags(0);
    tag_object(rb, desc);
    impl_->world.addRigidBody(&rb, kBallGroup, kBallMask);
    if (desc.kinematic) impl_->make_kinematic(*body);
    return impl_->bodies.insert(std::move(body));
}

BodyId World::add_shell(glm::vec3 center, float radius, const BodyDesc& desc) {
    auto body = make_record(BodyKind::Shell, desc, radius);
    body->shape = std::make_unique<detail::ShellShape>(body->radius);
    return impl_->add_static(std::move(body), desc, center);
}

BodyId World::add_static_mesh(const std::vector<glm::vec3>& vertices, const std::vector<std::uint32_t>& indices,
                              const BodyDesc& desc) {
    auto body = make_record(BodyKind::Mesh, desc, 0.0f);
    for (const glm::vec3& v : vertices) body->mesh_vertices.insert(body->mesh_vertices.end(), {v.x, v.y, v.z});
    for (std::uint32_t i : indices) {
        if (i >= vertices.size()) return kNoBody;
        body->mesh_indices.push_back(static_cast<int>(i));
    }
    const int triangles = static_cast<int>(indices.size() / 3);
    if (triangles == 0) return kNoBody;
    body->mesh = std::make_unique<btTriangleIndexVertexArray>(
        triangles, body->mesh_indices.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(vertices.size()), body->mesh_vertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
    body->shape = std::make_unique<btBvhTriangleMeshShape>(body->mesh.get(), true);
    return impl_->add_static(std::move(body), desc, glm::vec3(0.0f));
}

BodyId World::add_query_sphere(glm::vec3 center, float radius, const BodyDesc& desc) {
    // Only the world's own ray and overlap tests see it, so it never enters Bullet at all.
    auto body = make_record(BodyKind::Query, desc, radius);
    body->position = center;
    body->rotation = desc.rotation;
    return impl_->bodies.insert(std::move(body));
}

void World::remove(BodyId id) {
    Body* body = impl_->bodies.find(id);
    if (!body) return;
    if (body->rigid) impl_->world.removeRigidBody(body->rigid.get());
    impl_->bodies.erase(id);
}

void World::restart() {
    auto fresh = std::make_unique<Impl>(to_glm(impl_->gravity));
    for (Body* body : impl_->bodies.live())
        if (body->rigid) impl_->world.removeRigidBody(body->rigid.get());
    fresh->bodies = std::move(impl_->bodies);
    impl_->bodies = detail::BodyTable{};
    fresh->bodies.normalize();
    fresh->linear_sleep = impl_->linear_sleep;
    fresh->angular_sleep = impl_->angular_sleep;
    fresh->time_to_sleep = impl_->time_to_sleep;
    for (Body* body : fresh->bodies.live()) {
        if (!body->rigid) continue;
        const bool ball = body->kind == BodyKind::Ball;
        fresh->world.addRigidBody(body->rigid.get(), ball ? kBallGroup : kStaticGroup, ball ? kBallMask : kStaticMask);
        if (ball && !body->kinematic) body->rigid->setGravity(fresh->gravity);
    }
    impl_ = std::move(fresh);
}

bool World::exists(BodyId id) const { return impl_->bodies.find(id) != nullptr; }

std::size_t World::body_count() const { return impl_->bodies.live().size(); }

void World::set_transform(BodyId id, glm::vec3 position, glm::quat rotation) {
    Body* body = impl_->bodies.find(id);
    if (!body) return;
    if (!body->rigid) {
        body->position = position;
        body->rotation = rotation;
        return;
    }
    btRigidBody& rb = *body->rigid;
    const btTransform t = to_bt(position, rotation);
    rb.setWorldTransform(t);
    // Also the interpolation pose, so a teleported kinematic body gets no velocity from the jump.
    rb.setInterpolationWorldTransform(t);
    rb.updateInertiaTensor();
    impl_->world.updateSingleAabb(&rb);
    if (body->kind == BodyKind::Ball) rb.activate(true);
}

void World::set_position(BodyId id, glm::vec3 position) { set_transform(id, position, rotation(id)); }

glm::vec3 World::position(BodyId id) const {
    const Body* body = impl_->bodies.find(id);
    return body ? impl_->center_of(*body) : glm::vec3(0.0f);
}

glm::quat World::rotation(BodyId id) const {
    const Body* body = impl_->bodies.find(id);
    if (!body) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return body->rigid ? to_glm(body->rigid->getWorldTransform().getRotation()) : body->rotation;
}

void World::set_radius(BodyId id, float radius) {
    Body* body = impl_->bodies.find(id);
    if (!body) return;
    body->radius = std::max(radius, kMinRadius);
    switch (body->kind) {
        case BodyKind::Query:
        case BodyKind::Mesh:
            return;
        case BodyKind::Shell:
            static_cast<detail::ShellShape*>(body->shape.get())->set_radius(body->radius);
            break;
        case BodyKind::Ball: {
            btRigidBody& rb = *body->rigid;
            static_cast<btSphereShape*>(body->shape.get())->setUnscaledRadius(body->radius);
            if (!body->kinematic) {
                rb.setMassProps(body->mass, sphere_inertia(body->mass, body->radius));
                rb.updateInertiaTensor();
            }
            // A growing ball must push its neighbours even if it was resting.
            rb.activate(true);
            break;
        }
    }
    impl_->world.updateSingleAabb(body->rigid.get());
}

float World::radius(BodyId id) const {
    const Body* body = impl_->bodies.find(id);
    return body ? body->radius : 0.0f;
}

void World::set_kinematic(BodyId id, bool kinematic) {
    Body* body = impl_->ball(id);
    if (!body || body->kinematic == kinematic) return;
    if (kinematic) {
        impl_->make_kinematic(*body);
    } else {
        impl_->make_dynamic(*body);
    }
}

bool World::is_kinematic(BodyId id) const {
    const Body* body = impl_->ball(id);
    return body && body->kinematic;
}

void World::move_kinematic(BodyId id, glm::vec3 position, glm::quat rotation) {
    Body* body = impl_->ball(id);
    if (!body || !body->kinematic) return;
    btRigidBody& rb = *body->rigid;
    const btTransform target = to_bt(position, rotation);
    const btTransform& now = rb.getWorldTransform();
    if (target.getOrigin() == now.getOrigin() && target.getRotation() == now.getRotation()) return;
    // Bullet turns the move into a velocity when the step starts (saveKinematicState).
    rb.setWorldTransform(target);
    rb.activate(true);
}

glm::vec3 World::velocity(BodyId id) const {
    const Body* body = impl_->ball(id);
    return body ? to_glm(body->rigid->getLinearVelocity()) : glm::vec3(0.0f);
}

void World::set_velocity(BodyId id, glm::vec3 v) {
    Body* body = impl_->ball(id);
    if (!body || body->kinematic) return;
    body->rigid->setLinearVelocity(to_bt(v));
    body->rigid->activate(true);
}

glm::vec3 World::angular_velocity(BodyId id) const {
    const Body* body = impl_->ball(id);
    return body ? to_glm(body->rigid->getAngularVelocity()) : glm::vec3(0.0f);
}

float World::mass(BodyId id) const {
    const Body* body = impl_->ball(id);
    return body ? body->mass : 0.0f;
}

void World::add_force(BodyId id, glm::vec3 force) {
    Body* body = impl_->ball(id);
    if (!body || body->kinematic) return;
    // Bullet clears accumulated forces at the end of every step, so this acts for one step.
    body->rigid->applyCentralForce(to_bt(force));
    body->rigid->activate(true);
}

void World::add_explosion_force(BodyId id, float power, glm::vec3 center, float radius, float upward) {
    const Body* body = impl_->ball(id);
    if (!body || body->kinematic) return;
    const glm::vec3 force = detail::explosion_force(impl_->center_of(*body), power, center, radius, upward);
    if (force != glm::vec3(0.0f)) add_force(id, force);
}

bool World::is_sleeping(BodyId id) const {
    const Body* body = impl_->bodies.find(id);
    if (!body) return false;
    if (body->kind != BodyKind::Ball) return true;
    // WANTS_DEACTIVATION: the ball itself has stayed below the thresholds long enough and only
    // waits for the rest of its island. For the game that is at rest already.
    const int state = body->rigid->getActivationState();
    return state == ISLAND_SLEEPING || state == WANTS_DEACTIVATION;
}

void World::wake(BodyId id) {
    if (Body* body = impl_->ball(id)) body->rigid->activate(true);
}

void World::set_sleep_thresholds(float linear, float angular, float time_to_sleep) {
    impl_->linear_sleep = linear;
    impl_->angular_sleep = angular;
    impl_->time_to_sleep = time_to_sleep;
    for (Body* body : impl_->bodies.live()) {
        if (body->kind == BodyKind::Ball) body->rigid->setSleepingThresholds(linear, angular);
    }
}

void World::set_solver_iterations(int iterations) {
    impl_->world.getSolverInfo().m_numIterations = std::max(iterations, 1);
}

int World::solver_iterations() const { return impl_->world.getSolverInfo().m_numIterations; }

const std::vector<Contact>& World::step(float dt) {
    impl_->contacts.clear();
    if (!(dt > 0.0f)) return impl_->contacts;
    // A hit hands a ball about the hitter's speed; the margin covers bouncy and heavier hitters.
    impl_->pair_context.shell_guard = detail::kContactSlop + 1.5f * impl_->apply_drag(dt) * dt;
    // Bullet keeps the sleep delay in a global; each world applies its own before stepping.
    gDeactivationTime = impl_->time_to_sleep;
    impl_->world.stepSimulation(dt, 0, dt);
    impl_->tracker.collect_begins(impl_->contacts);
    return impl_->contacts;
}

}  // namespace phys
