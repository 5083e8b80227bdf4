/*
 * Ties components to bodies in the scene's physics world. Adding a body to the world goes with
 * registering its component with the scene, and removal undoes both, leaving id_ at kNoBody.
 * Around a step, before_step sends a changed radius and a kinematic pose to the world, and
 * after_step copies the simulated pose back for bodies that are not kinematic.
 */
#include "engine/scene/rigid_body.hpp"

#include "engine/core/json_writer.hpp"

namespace eng {

GameObject* object_of(void* user) {
    // The void pointer must have been stored as a PhysicsBody*, hence the casts where d.user is
    // set: with two base classes, that address can differ from the component's own.
    return user ? &static_cast<PhysicsBody*>(user)->body_object() : nullptr;
}

void RigidBody::dump(JsonWriter& w) const {
    w.key("radius").value(world_radius());
    if (kinematic_) w.key("kinematic").value(true);
}

// Only the x scale counts, so a radius of 0.5 under scale (2, 1, 1) gives 1.0.
float RigidBody::world_radius() const { return radius * game_object().lossy_scale().x; }

void RigidBody::awake() { create_body(); }

void RigidBody::create_body() {
    // Both awake and on_enable come here; the second call must not add another body.
    if (id_ != phys::kNoBody) return;
    phys::BodyDesc d;
    d.radius = std::max(world_radius(), 1e-3f);
    // Mass, drag and surface values are read only here, so later changes to these fields wait
    // until the body is made again.
    d.mass = mass;
    d.drag = drag;
    d.angular_drag = angular_drag;
    d.restitution = restitution;
    d.friction = friction;
    d.kinematic = kinematic_;
    d.layer = game_object().layer;
    d.user = static_cast<PhysicsBody*>(this);
    d.position = game_object().position();
    d.rotation = game_object().rotation();
    id_ = scene().physics().add_sphere(d);
    last_radius_ = d.radius;
    scene().register_body(this);
}

void RigidBody::remove_body() {
    if (id_ == phys::kNoBody) return;
    scene().unregister_body(this);
    scene().physics().remove(id_);
    id_ = phys::kNoBody;
}

void RigidBody::on_enable() { create_body(); }
void RigidBody::on_disable() { remove_body(); }
void RigidBody::on_destroy() { remove_body(); }

void RigidBody::before_step() {
    auto& w = scene().physics();
    float r = std::max(world_radius(), 1e-3f);
    // Compares with the radius last sent, so slow growth adds up: at 4e-6 a step, the third step
    // sends it.
    if (std::abs(r - last_radius_) > 1e-5f) {
        w.set_radius(id_, r);
        last_radius_ = r;
    }
    if (kinematic_) w.move_kinematic(id_, game_object().position(), game_object().rotation());
}

void RigidBody::after_step() {
    if (kinematic_) return;
    auto& w = scene().physics();
    game_object().set_position(w.position(id_));
    game_object().set_rotation(w.rotation(id_));
}

void RigidBody::set_kinematic(bool k) {
    kinematic_ = k;
    if (id_ == phys::kNoBody) return;
    auto& w = scene().physics();
    // The object leads from here on, so the body first takes its current pose.
    if (k) w.set_transform(id_, game_object().position(), game_object().rotation());
    w.set_kinematic(id_, k);
}

void RigidBody::add_force(glm::vec3 f) {
    if (id_ != phys::kNoBody && !kinematic_) scene().physics().add_force(id_, f);
}

void RigidBody::add_explosion_force(float power, glm::vec3 center, float r, float upward) {
    if (id_ != phys::kNoBody && !kinematic_)
        scene().physics().add_explosion_force(id_, power, center, r, upward);
}

bool RigidBody::is_sleeping() const {
    return id_ == phys::kNoBody || scene().physics().is_sleeping(id_);
}

void RigidBody::set_position(glm::vec3 p) {
    // Both sides are written, since after_step would overwrite a move made on the object alone.
    game_object().set_position(p);
    if (id_ != phys::kNoBody) scene().physics().set_position(id_, p);
}

glm::vec3 RigidBody::position() const {
    return id_ != phys::kNoBody ? scene().physics().position(id_) : game_object().position();
}

glm::vec3 RigidBody::velocity() const {
    return id_ != phys::kNoBody ? scene().physics().velocity(id_) : glm::vec3(0.0f);
}

void RigidBody::set_velocity(glm::vec3 v) {
    if (id_ != phys::kNoBody) scene().physics().set_velocity(id_, v);
}

void StaticBody::added(phys::BodyId id) {
    id_ = id;
    scene().register_body(this);
}

void StaticBody::on_destroy() {
    if (id_ == phys::kNoBody) return;
    scene().unregister_body(this);
    scene().physics().remove(id_);
    id_ = phys::kNoBody;
}

void ShellCollider::dump(JsonWriter& w) const {
    const glm::vec3 c = game_object().position();
    w.key("centre").begin_array().value(c.x).value(c.y).value(c.z).end_array();
    w.key("radius").value(radius);
}

// Pose and radius are read once; before_step is empty, so later changes do not reach the world.
void ShellCollider::awake() {
    phys::BodyDesc d;
    d.restitution = restitution;
    d.friction = friction;
    d.layer = game_object().layer;
    d.user = static_cast<PhysicsBody*>(this);
    added(scene().physics().add_shell(game_object().position(), radius, d));
}

void QuerySphere::awake() {
    phys::BodyDesc d;
    d.layer = game_object().layer;
    d.report_contacts = false;
    d.user = static_cast<PhysicsBody*>(this);
    added(scene().physics().add_query_sphere(game_object().position(), radius, d));
}

}  // namespace eng
