#pragma once
// Scene-side physics: a sphere rigid body that follows/drives its object, a static
// hollow shell and a query-only sphere (tap surfaces).
#include <glm/glm.hpp>

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/world.hpp"

namespace eng {

class RigidBody : public Component, public PhysicsBody {
public:
    // Collider radius in the object's local units (scaled by its world scale).
    float radius = 0.5f;
    float mass = 1.0f;
    float drag = 0.0f;
    float angular_drag = 0.05f;
    float restitution = 0.5f;
    float friction = 0.4f;

    std::string_view kind() const override { return "RigidBody"; }
    void dump(JsonWriter& w) const override;
    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

    void before_step() override;
    void after_step() override;
    GameObject& body_object() override { return game_object(); }

    void set_kinematic(bool k);
    bool is_kinematic() const { return kinematic_; }
    void add_force(glm::vec3 f);
    void add_explosion_force(float power, glm::vec3 center, float radius, float upward);
    bool is_sleeping() const;
    // Teleports the body and its object.
    void set_position(glm::vec3 p);
    glm::vec3 position() const;
    glm::vec3 velocity() const;
    void set_velocity(glm::vec3 v);
    phys::BodyId id() const { return id_; }
    float world_radius() const;

private:
    phys::BodyId id_ = phys::kNoBody;
    bool kinematic_ = false;
    float last_radius_ = -1.0f;
    void create_body();
    void remove_body();
};

// A body that never moves; it goes from the world with its object.
class StaticBody : public Component, public PhysicsBody {
public:
    void on_destroy() override;
    void before_step() override {}
    void after_step() override {}
    GameObject& body_object() override { return game_object(); }

protected:
    phys::BodyId id_ = phys::kNoBody;
    void added(phys::BodyId id);
};

// Static hollow sphere at the object's position; bodies inside hit its inner face.
class ShellCollider : public StaticBody {
public:
    float radius = 3.52f;
    float restitution = 0.5f;
    float friction = 0.3f;
    std::string_view kind() const override { return "ShellCollider"; }
    void dump(JsonWriter& w) const override;
    void awake() override;
};

// Solid sphere seen only by ray casts and overlaps, never by contacts.
class QuerySphere : public StaticBody {
public:
    float radius = 3.6f;
    std::string_view kind() const override { return "QuerySphere"; }
    void awake() override;
};

// Helpers for the objects behind physics queries.
GameObject* object_of(void* physics_user);

}  // namespace eng
