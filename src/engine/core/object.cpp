/*
 * Keeps the object tree, its active state and its transforms, and passes messages on to
 * components. Only local transforms are stored; world values are worked out by walking up parent_
 * on each call, so they follow a change higher up at once. The owning list is the parent's
 * children_, or the scene's roots_ when parent_ is null, and a move must keep that list and
 * parent_ in step.
 */
#include "engine/core/object.hpp"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene.hpp"

namespace eng {

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene) {}
GameObject::~GameObject() = default;

GameObject& GameObject::root() {
    GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return *g;
}

GameObject* GameObject::child(std::size_t i) const {
    return i < children_.size() ? children_[i].get() : nullptr;
}

// Empty parts are skipped, so "/a//b" equals "a/b" and an empty path gives this object. Among
// children of equal name the first one not destroyed is taken, with no return to the others if the
// rest of the path fails.
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (auto& c : cur->children_)
            if (!c->destroyed_ && c->name == part) {
                next = c.get();
                break;
            }
        cur = next;
    }
    return const_cast<GameObject*>(cur);
}

void GameObject::set_parent(GameObject* new_parent, bool keep_world) {
    if (new_parent == parent_) return;
    // World values are read before parent_ changes, since afterwards they would be computed
    // through the new parent.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossy_scale();
    // The list may hold the last owning reference, so self keeps the object alive between erase
    // and push_back.
    std::shared_ptr<GameObject> self = shared_from_this();
    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    from.erase(std::remove(from.begin(), from.end(), self), from.end());
    parent_ = new_parent;
    (new_parent ? new_parent->children_ : scene_->roots_).push_back(self);
    if (keep_world) {
        set_position(wp);
        set_rotation(wr);
        glm::vec3 ps = new_parent ? new_parent->lossy_scale() : glm::vec3(1.0f);
        // World scale 6 under a parent of world scale 2 gives local scale 3.
        local_scale = ws / ps;
    }
}

std::string GameObject::path() const {
    std::string p = "/" + name;
    for (GameObject* g = parent_; g; g = g->parent_) p = "/" + g->name + p;
    return p;
}

std::size_t GameObject::sibling_index() const {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void GameObject::set_sibling_index(std::size_t i) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto self = shared_from_this();
    list.erase(std::remove(list.begin(), list.end(), self), list.end());
    // The index counts the list without this object: in [A, B, C], moving A to 2 or to 9 gives [B,
    // C, A].
    i = std::min(i, list.size());
    list.insert(list.begin() + static_cast<long>(i), self);
}

bool GameObject::active_in_hierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->active_) return false;
    return true;
}

void GameObject::set_active(bool a) {
    if (active_ == a) return;
    bool was = active_in_hierarchy();
    active_ = a;
    if (!live_ || destroyed_) return;
    bool now = active_in_hierarchy();
    // Under an inactive parent only the flag changes, and no callbacks are due.
    if (was == now) return;
    if (now) {
        scene_->make_live(*this);
        return;
    }
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // Copied because on_disable() may attach components, which would invalidate the iteration.
        for (auto& c : std::vector<std::shared_ptr<Component>>(g->components_)) c->run_disable();
        // A child with its own flag off was already inactive in the hierarchy, so its subtree is
        // skipped.
        for (auto& ch : g->children_)
            if (ch->active_) stack.push_back(ch.get());
    }
}

glm::mat4 GameObject::local_matrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), local_position);
    m *= glm::mat4_cast(local_rotation);
    return glm::scale(m, local_scale);
}

glm::mat4 GameObject::world_matrix() const {
    glm::mat4 m = local_matrix();
    for (const GameObject* g = parent_; g; g = g->parent_) m = g->local_matrix() * m;
    return m;
}

glm::vec3 GameObject::position() const {
    if (!parent_) return local_position;
    return glm::vec3(parent_->world_matrix() * glm::vec4(local_position, 1.0f));
}

void GameObject::set_position(glm::vec3 world) {
    if (!parent_) {
        local_position = world;
        return;
    }
    local_position = glm::vec3(glm::inverse(parent_->world_matrix()) * glm::vec4(world, 1.0f));
}

glm::quat GameObject::rotation() const {
    glm::quat q = local_rotation;
    for (const GameObject* g = parent_; g; g = g->parent_) q = g->local_rotation * q;
    return q;
}

void GameObject::set_rotation(glm::quat world) {
    local_rotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world)
                             : glm::normalize(world);
}

// Multiplies axis by axis and ignores rotations between levels.
glm::vec3 GameObject::lossy_scale() const {
    glm::vec3 s = local_scale;
    for (const GameObject* g = parent_; g; g = g->parent_) s *= g->local_scale;
    return s;
}

glm::vec3 GameObject::forward() const { return rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }

void GameObject::look_at(glm::vec3 target, glm::vec3 up) {
    glm::vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    // Within about 2.6 degrees of the up axis, either way, the two directions no longer fix a
    // stable roll, so +Z replaces up.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.999f) up = {0.0f, 0.0f, 1.0f};
    // quatLookAt looks down -Z; objects here face +Z.
    set_rotation(glm::quatLookAt(-dir, up));
}

void GameObject::attach(std::shared_ptr<Component> c) {
    // run_awake_enable() reads owner_, so it is set first.
    c->owner_ = this;
    components_.push_back(c);
    if (live_ && !destroyed_ && active_in_hierarchy()) c->run_awake_enable();
}

void GameObject::dispatch(std::string_view n, std::optional<int> arg) {
    if (destroyed_ || !active_in_hierarchy()) return;
    // The copy lets handlers attach components; enabled() is read at each turn, so a handler can
    // silence a later component.
    for (auto& c : std::vector<std::shared_ptr<Component>>(components_))
        if (c->enabled()) c->handle_message(n, arg);
}

void GameObject::send_message(std::string_view n) { dispatch(n, std::nullopt); }
void GameObject::send_message(std::string_view n, int arg) { dispatch(n, arg); }

}  // namespace eng
