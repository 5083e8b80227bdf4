/*
 * Turns calls that name a body by id into edits of its record in the body table, and runs a step
 * as a fixed chain of phases over those records. A call whose id is unknown or of the wrong kind
 * changes nothing, and a getter then gives a neutral value. Edits wait in the records until the
 * next step gathers them. Those that change a ball's place, size or motion also clear its sleep
 * state, and adding or removing a body marks the sweep order stale.
 */
#include "engine/physics/world.hpp"

#include <algorithm>

#include "engine/physics/force_math.hpp"
#include "engine/physics/world_impl.hpp"

namespace phys {

using detail::Body;
using detail::BodyKind;

namespace {

// Floors that keep a radius and a mass above zero, the mass because forces are divided by it. A
// mesh asks for radius 0 and so gets 1e-4.
constexpr float kMinRadius = 1e-4f;
constexpr float kMinMass = 1e-6f;

// The clamp keeps the shift within the 32 bits, since a negative or larger shift is undefined.
// Layer 3 gives 8; layer 40 shares the bit of layer 31.
std::uint32_t layer_bit(int layer) { return 1u << std::clamp(layer, 0, 31); }

std::unique_ptr<Body> make_record(BodyKind kind, const BodyDesc& desc, float radius) {
    auto body = std::make_unique<Body>();
    body->kind = kind;
    body->layer_bit = layer_bit(desc.layer);
    body->user = desc.user;
    body->report = desc.report_contacts;
    body->radius = std::max(radius, kMinRadius);
    body->restitution = desc.restitution;
    body->friction = desc.friction;
    body->rolling_friction = desc.rolling_friction;
    body->rotation = glm::normalize(desc.rotation);
    return body;
}

}  // namespace

// One null test covers both an unknown id and a body that is no ball, so the callers below need no
// check of the kind.
Body* World::Impl::ball(BodyId id) const {
    Body* body = bodies.find(id);
    return body && body->kind == BodyKind::Ball ? body : nullptr;
}

void World::Impl::activate(Body& body) {
    body.asleep = false;
    // With the old time left here, is_sleeping() could go on reporting the ball as resting after
    // it was woken.
    body.still_time = 0.0f;
}

BodyId World::Impl::insert(std::unique_ptr<Body> body) {
    // The sweep order holds dense ball indices, which no longer fit once the set of bodies
    // changes.
    order_stale = true;
    return bodies.insert(std::move(body));
}

World::World(glm::vec3 gravity) : impl_(std::make_unique<Impl>(gravity)) {}

World::~World() = default;

BodyId World::add_sphere(const BodyDesc& desc) {
    auto body = make_record(BodyKind::Ball, desc, desc.radius);
    body->mass = std::max(desc.mass, kMinMass);
    body->drag = std::max(desc.drag, 0.0f);
    body->angular_drag = std::max(desc.angular_drag, 0.0f);
    body->position = desc.position;
    body->kinematic = desc.kinematic;
    // The move starts where it ends, so a new kinematic ball has no motion until it is given a
    // target.
    body->kinematic_from = body->position;
    body->kinematic_from_rotation = body->rotation;
    return impl_->insert(std::move(body));
}

// The arguments place and size the shell; desc.position and desc.radius are not read.
BodyId World::add_shell(glm::vec3 center, float radius, const BodyDesc& desc) {
    auto body = make_record(BodyKind::Shell, desc, radius);
    body->position = center;
    return impl_->insert(std::move(body));
}

BodyId World::add_static_mesh(const std::vector<glm::vec3>& vertices, const std::vector<std::uint32_t>& indices,
                              const BodyDesc& desc) {
    // One index past the vertices refuses the whole mesh, before any grid is built from it.
    for (std::uint32_t i : indices)
        if (i >= vertices.size()) return kNoBody;
    if (indices.size() < 3) return kNoBody;
    auto body = make_record(BodyKind::Mesh, desc, 0.0f);
    body->mesh = std::make_unique<detail::MeshGrid>(vertices, indices);
    return impl_->insert(std::move(body));
}

BodyId World::add_query_sphere(glm::vec3 center, float radius, const BodyDesc& desc) {
    auto body = make_record(BodyKind::Query, desc, radius);
    body->position = center;
    return impl_->insert(std::move(body));
}

void World::remove(BodyId id) {
    const Body* body = impl_->bodies.find(id);
    if (!body) return;
    // Pair keys are made from slots, so what is remembered goes with the body, or another body in
    // that slot could inherit it. The slot is read before erase(), after which the pointer must
    // not be used.
    impl_->memory.forget(body->slot);
    impl_->bodies.erase(id);
    impl_->order_stale = true;
}

// Only the bodies and the settings copied here survive; everything else starts from Impl's
// defaults, including order_stale = true. A setting added to Impl must be copied here too, or a
// restart resets it. The contacts reference that step() returned ends with the old Impl.
void World::restart() {
    auto fresh = std::make_unique<Impl>(impl_->gravity);
    fresh->bodies = std::move(impl_->bodies);
    fresh->bodies.normalize();
    fresh->linear_sleep = impl_->linear_sleep;
    fresh->angular_sleep = impl_->angular_sleep;
    fresh->time_to_sleep = impl_->time_to_sleep;
    fresh->iterations = impl_->iterations;
    fresh->substeps = impl_->substeps;
    fresh->max_speed = impl_->max_speed;
    fresh->max_spin = impl_->max_spin;
    impl_ = std::move(fresh);
}

bool World::exists(BodyId id) const { return impl_->bodies.find(id) != nullptr; }

std::size_t World::body_count() const { return impl_->bodies.live().size(); }

void World::set_transform(BodyId id, glm::vec3 position, glm::quat rotation) {
    Body* body = impl_->bodies.find(id);
    if (!body || body->kind == BodyKind::Mesh) return;
    body->position = position;
    body->rotation = glm::normalize(rotation);
    if (body->kind != BodyKind::Ball) return;
    // Also where a kinematic move starts from, so a teleported kinematic ball gets no velocity.
    body->kinematic_from = body->position;
    body->kinematic_from_rotation = body->rotation;
    Impl::activate(*body);
}

void World::set_position(BodyId id, glm::vec3 position) {
    Body* body = impl_->bodies.find(id);
    if (body) set_transform(id, position, body->rotation);
}

// An unknown id reads the same as a body at the origin; exists() tells them apart.
glm::vec3 World::position(BodyId id) const {
    const Body* body = impl_->bodies.find(id);
    return body ? body->position : glm::vec3(0.0f);
}

glm::quat World::rotation(BodyId id) const {
    const Body* body = impl_->bodies.find(id);
    return body ? body->rotation : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void World::set_radius(BodyId id, float radius) {
    Body* body = impl_->bodies.find(id);
    if (!body || body->kind == BodyKind::Mesh) return;
    body->radius = std::max(radius, kMinRadius);
    // A growing ball must push its neighbours even if it was resting.
    if (body->kind == BodyKind::Ball) Impl::activate(*body);
}

float World::radius(BodyId id) const {
    const Body* body = impl_->bodies.find(id);
    return body ? body->radius : 0.0f;
}

void World::set_kinematic(BodyId id, bool kinematic) {
    Body* body = impl_->ball(id);
    // Setting the state it already has must neither wipe the summed force nor wake the ball.
    if (!body || body->kinematic == kinematic) return;
    body->kinematic = kinematic;
    body->force = glm::vec3(0.0f);
    if (kinematic) {
        body->velocity = glm::vec3(0.0f);
        body->angular = glm::vec3(0.0f);
        body->kinematic_from = body->position;
        body->kinematic_from_rotation = body->rotation;
    }
    // Released, it keeps the velocity its kinematic motion gave it, so it carries on.
    Impl::activate(*body);
}

bool World::is_kinematic(BodyId id) const {
    const Body* body = impl_->ball(id);
    return body && body->kinematic;
}

// With several calls before a step the last target wins, and the move still spans from
// kinematic_from, which is left alone here.
void World::move_kinematic(BodyId id, glm::vec3 position, glm::quat rotation) {
    Body* body = impl_->ball(id);
    if (!body || !body->kinematic) return;
    // Normalized before the comparison because the stored rotation is: (2, 0, 0, 0) would
    // otherwise differ from an equal (1, 0, 0, 0) and wake a ball that is not moved.
    rotation = glm::normalize(rotation);
    if (position == body->position && rotation == body->rotation) return;
    // The next step turns the move from kinematic_from into a velocity.
    body->position = position;
    body->rotation = rotation;
    Impl::activate(*body);
}

glm::vec3 World::velocity(BodyId id) const {
    const Body* body = impl_->ball(id);
    return body ? body->velocity : glm::vec3(0.0f);
}

void World::set_velocity(BodyId id, glm::vec3 v) {
    Body* body = impl_->ball(id);
    if (!body || body->kinematic) return;
    body->velocity = v;
    Impl::activate(*body);
}

glm::vec3 World::angular_velocity(BodyId id) const {
    const Body* body = impl_->ball(id);
    return body ? body->angular : glm::vec3(0.0f);
}

float World::mass(BodyId id) const {
    const Body* body = impl_->ball(id);
    return body ? body->mass : 0.0f;
}

void World::add_force(BodyId id, glm::vec3 force) {
    Body* body = impl_->ball(id);
    if (!body || body->kinematic) return;
    // The step clears the sum when it is done, so a force acts for one step.
    body->force += force;
    Impl::activate(*body);
}

void World::add_explosion_force(BodyId id, float power, glm::vec3 center, float radius, float upward) {
    const Body* body = impl_->ball(id);
    if (!body || body->kinematic) return;
    const glm::vec3 force = detail::explosion_force(body->position, power, center, radius, upward);
    // A zero force is not passed on, as add_force() would wake the ball for nothing.
    if (force != glm::vec3(0.0f)) add_force(id, force);
}

bool World::is_sleeping(BodyId id) const {
    const Body* body = impl_->bodies.find(id);
    if (!body) return false;
    if (body->kind != BodyKind::Ball) return true;
    // A ball that has stayed still long enough but waits for a moving neighbour is at rest
    // already for the game.
    return body->asleep || (impl_->time_to_sleep > 0.0f && body->still_time > impl_->time_to_sleep);
}

void World::wake(BodyId id) {
    if (Body* body = impl_->ball(id)) Impl::activate(*body);
}

void World::set_sleep_thresholds(float linear, float angular, float time_to_sleep) {
    impl_->linear_sleep = linear;
    impl_->angular_sleep = angular;
    impl_->time_to_sleep = time_to_sleep;
}

// solve() takes one relax sweep per substep out of this. 10 iterations over 4 substeps leave 6
// pushing sweeps, shared as 2, 2, 1, 1. With 2 iterations each substep still pushes once, so 8
// sweeps run.
void World::set_solver_iterations(int iterations) { impl_->iterations = std::max(iterations, 1); }

int World::solver_iterations() const { return impl_->iterations; }

// solve() divides by this, both for the substep's length and for the sweeps' shares.
void World::set_substeps(int substeps) { impl_->substeps = std::max(substeps, 1); }

int World::substeps() const { return impl_->substeps; }

void World::set_max_speeds(float linear, float angular) {
    // A limit must leave something to move with.
    impl_->max_speed = linear > 1e-3f ? linear : 1e-3f;
    // The comparison also catches a NaN, which fails it and gives 1e-3; std::max(angular, 1e-3f)
    // would return the NaN.
    impl_->max_spin = angular > 1e-3f ? angular : 1e-3f;
}

float World::max_linear_speed() const { return impl_->max_speed; }

float World::max_angular_speed() const { return impl_->max_spin; }

const std::vector<Contact>& World::step(float dt) {
    // Cleared before dt is tested, so a zero, negative or NaN dt returns an empty list and not the
    // last step's contacts.
    impl_->contacts.clear();
    if (!(dt > 0.0f)) return impl_->contacts;
    // The order matters: the pair search sizes its boxes from the speeds and forces made ready
    // before it, and solve() works on rows built from the pairs found. The pairs are searched
    // once, so every substep shares them.
    impl_->gather(dt);
    const float fastest = impl_->prepare_velocities(dt);
    impl_->find_pairs(dt, fastest);
    impl_->settle_islands();
    impl_->build_rows(dt);
    impl_->solve(dt);
    impl_->integrate(dt);
    impl_->finish(dt);
    return impl_->contacts;
}

}  // namespace phys
