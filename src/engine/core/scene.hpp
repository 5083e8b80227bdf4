#pragma once
// One loaded scene: its root objects, the physics world, deferred destruction and
// the scheduling of components' callbacks and routines.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"

namespace phys {
class World;
}

namespace eng {

// Bodies that mirror a scene object in the physics world.
class PhysicsBody {
public:
    virtual ~PhysicsBody() = default;
    virtual void before_step() = 0;  // push the object's transform/size to physics
    virtual void after_step() = 0;   // pull the simulated transform back
    virtual GameObject& body_object() = 0;
};

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    phys::World& physics() { return *physics_; }

    // A new empty object; live at once unless a template or scene is being built.
    GameObject& create(std::string name, GameObject* parent = nullptr);
    // Copy of a template, awake and enabled when this returns.
    GameObject& instantiate(const Prefab& prefab, GameObject* parent = nullptr);
    GameObject& instantiate(const Prefab& prefab, GameObject* parent, glm::vec3 world_pos,
                            glm::quat world_rot);
    // Builds a tree with awake deferred until the whole tree exists.
    void build(const std::function<void()>& fn);

    // "/a/b" from the roots (active objects only, like a user-facing lookup);
    // "a/b" likewise.
    GameObject* find(std::string_view path) const;
    // Any object (active or not) with this exact path.
    GameObject* find_any(std::string_view path) const;
    // Every active object with this name.
    std::vector<GameObject*> find_all_named(std::string_view name) const;
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }

    void destroy(GameObject& obj, float delay_seconds = 0.0f);

    // Frame phases, called by the runtime.
    void run_starts();
    void run_fixed_update();
    void run_update();
    void run_late_update();
    void run_routines(WaitKind phase);
    void run_destroys();
    void tick_delayed_destroys(float dt);
    void dispatch_collision(GameObject& a, GameObject& b);
    // One fixed physics step: sync bodies, step the world, report contacts.
    void step_physics(float dt);
    void register_body(PhysicsBody* b);
    void unregister_body(PhysicsBody* b);

    // Every enabled component of active objects, depth-first in hierarchy order.
    std::vector<std::shared_ptr<Component>> active_components() const;

    // Moves objects marked keep_on_scene_load into another scene.
    std::vector<std::shared_ptr<GameObject>> take_kept_objects();
    void adopt(std::shared_ptr<GameObject> obj);
    void destroy_all();

private:
    friend class GameObject;
    std::string name_;
    std::unique_ptr<phys::World> physics_;
    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<Ref> destroy_queue_;
    struct Delayed {
        Ref obj;
        float left;
    };
    std::vector<Delayed> delayed_;
    std::vector<PhysicsBody*> bodies_;
    int building_ = 0;
    std::vector<Ref> built_;

    void make_live(GameObject& obj);
    void destroy_now(GameObject& obj);
};

}  // namespace eng
