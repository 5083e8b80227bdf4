#pragma once
// Scene object: name, tag, layer, active flag, a transform and an ordered list of
// children and components. Objects are owned by their parent (or the scene's roots);
// other code holds them through Ref (a weak handle) or short-lived raw pointers.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.hpp"

namespace eng {

class Scene;
class GameObject;
using Ref = std::weak_ptr<GameObject>;

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Scene& scene() const { return *scene_; }
    Ref ref() { return weak_from_this(); }

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    GameObject& root();
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    std::size_t child_count() const { return children_.size(); }
    GameObject* child(std::size_t i) const;
    // Relative path of child names separated by "/".
    GameObject* find(std::string_view path) const;
    void set_parent(GameObject* new_parent, bool keep_world = true);
    std::string path() const;
    std::size_t sibling_index() const;
    void set_sibling_index(std::size_t i);

    // Active state.
    bool active_self() const { return active_; }
    bool active_in_hierarchy() const;
    void set_active(bool a);
    bool destroyed() const { return destroyed_; }
    bool live() const { return live_; }
    bool keep_on_scene_load = false;

    // Transform (uniform scale assumed when converting world <-> local).
    glm::vec3 local_position{0.0f};
    glm::quat local_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 local_scale{1.0f};
    glm::mat4 local_matrix() const;
    glm::mat4 world_matrix() const;
    glm::vec3 position() const;
    void set_position(glm::vec3 world);
    glm::quat rotation() const;
    void set_rotation(glm::quat world);
    glm::vec3 lossy_scale() const;
    glm::vec3 forward() const;  // world +Z
    void look_at(glm::vec3 target, glm::vec3 up = {0.0f, 1.0f, 0.0f});

    // Components.
    template <class T, class... A>
    T& add(A&&... args) {
        auto c = std::make_shared<T>(std::forward<A>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    template <class T>
    std::shared_ptr<T> get_shared() const {
        for (auto& c : components_)
            if (auto p = std::dynamic_pointer_cast<T>(c)) return p;
        return nullptr;
    }
    template <class T>
    T* get_in_children(bool include_inactive = false) const {
        if (auto* p = get<T>()) return p;
        for (auto& ch : children_) {
            if (!include_inactive && !ch->active_self()) continue;
            if (auto* p = ch->get_in_children<T>(include_inactive)) return p;
        }
        return nullptr;
    }
    template <class T>
    void get_all_in_children(std::vector<T*>& out, bool include_inactive = false) const {
        for (auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
        for (auto& ch : children_) {
            if (!include_inactive && !ch->active_self()) continue;
            ch->get_all_in_children<T>(out, include_inactive);
        }
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Runs the handlers of that name on every component of this object.
    void send_message(std::string_view name);
    void send_message(std::string_view name, int arg);

private:
    friend class Scene;
    friend class Component;
    Scene* scene_;
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    bool active_ = true;
    bool destroyed_ = false;
    bool live_ = false;  // awake has been run on its components (or will be at once)

    void attach(std::shared_ptr<Component> c);
    void dispatch(std::string_view name, std::optional<int> arg);
};

// Weak handle helper: the object if it still exists and is not destroyed.
inline GameObject* get(const Ref& r) {
    auto p = r.lock();
    return (p && !p->destroyed()) ? p.get() : nullptr;
}

}  // namespace eng
