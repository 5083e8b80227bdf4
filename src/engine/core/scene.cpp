/*
 * Keeps one scene's object tree and drives its components phase by phase. Objects enter through
 * create and go live at once, or together when the outermost build ends. Each phase walks a fresh
 * snapshot from active_components, so callbacks may add or remove objects and components without
 * upsetting the loop. run_starts sets started_, which run_update and run_late_update require.
 * destroy only queues a weak reference or starts a timer; tick_delayed_destroys feeds the queue
 * and run_destroys does the teardown and unlinking.
 */
#include "engine/core/scene.hpp"

#include <algorithm>

#include "engine/core/time.hpp"
#include "engine/physics/world.hpp"

namespace eng {

// Waits are stamped with the frame they began in, wherever that was (an update, a
// physics step, a message), so a routine never takes two steps in one frame.
long current_frame_for_routines() { return time().frame; }

Scene::Scene(std::string name) : name_(std::move(name)), physics_(std::make_unique<phys::World>()) {}

// The destructor body runs before any member is torn down, so the callbacks still find the physics
// world and the lists alive.
Scene::~Scene() { destroy_all(); }

GameObject& Scene::create(std::string name, GameObject* parent) {
    auto obj = std::make_shared<GameObject>(*this, std::move(name));
    obj->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(obj);
    if (building_ > 0) {
        // A weak reference, so an object that is gone before the build ends is simply skipped.
        built_.push_back(obj);
    } else {
        obj->live_ = true;
    }
    return *obj;
}

void Scene::build(const std::function<void()>& fn) {
    // Depth counter: an instantiate inside another build takes it from 1 to 2 and back to 1,
    // returns early, and leaves the waking to the outer call.
    ++building_;
    fn();
    --building_;
    if (building_ > 0) return;
    // Taken into a local first, because an awake below may instantiate and so fill built_ again.
    auto built = std::move(built_);
    built_.clear();
    // Every object goes live before the first awake runs, so no awake meets a half-live tree.
    for (auto& r : built)
        if (auto o = r.lock()) o->live_ = true;
    // awake/enable in creation order, each subtree once
    for (auto& r : built) {
        auto o = r.lock();
        if (!o || o->destroyed_ || !o->active_in_hierarchy()) continue;
        for (auto& c : std::vector<std::shared_ptr<Component>>(o->components_)) c->run_awake_enable();
    }
}

// Inside an outer build, awake has not run yet when this returns; it waits for the outer build to
// end.
GameObject& Scene::instantiate(const Prefab& prefab, GameObject* parent) {
    GameObject* made = nullptr;
    build([&] {
        made = &create(prefab.name, parent);
        if (prefab.build) prefab.build(*made);
    });
    return *made;
}

GameObject& Scene::instantiate(const Prefab& prefab, GameObject* parent, glm::vec3 world_pos,
                               glm::quat world_rot) {
    GameObject* made = nullptr;
    build([&] {
        made = &create(prefab.name, parent);
        if (prefab.build) prefab.build(*made);
        // Placed after the template's own setup, so these values win, and still inside the build,
        // so awake sees the final placement.
        made->set_position(world_pos);
        made->set_rotation(world_rot);
    });
    return *made;
}

// Wakes an object's own components before its children's. An inactive object ends the walk,
// leaving its whole subtree untouched.
void Scene::make_live(GameObject& obj) {
    if (!obj.active_ || obj.destroyed_) return;
    obj.live_ = true;
    for (auto& c : std::vector<std::shared_ptr<Component>>(obj.components_)) c->run_awake_enable();
    for (auto& ch : std::vector<std::shared_ptr<GameObject>>(obj.children_)) make_live(*ch);
}

namespace {
// "/a/b" loses its slash and splits into "a" and "b"; each root named "a" is then asked for "b". A
// root without a match does not end the search, so a later root of the same name can still answer.
GameObject* find_in(const std::vector<std::shared_ptr<GameObject>>& roots, std::string_view path,
                    bool active_only) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (auto& r : roots) {
        if (r->destroyed() || r->name != first) continue;
        GameObject* g = rest.empty() ? r.get() : r->find(rest);
        if (g && (!active_only || g->active_in_hierarchy())) return g;
    }
    return nullptr;
}

void collect_named(const std::shared_ptr<GameObject>& g, std::string_view name,
                   std::vector<GameObject*>& out) {
    // Stopping at an inactive object also skips its descendants, which cannot be active in the
    // hierarchy.
    if (g->destroyed() || !g->active_self()) return;
    if (g->name == name) out.push_back(g.get());
    for (auto& c : g->children()) collect_named(c, name, out);
}
}  // namespace

GameObject* Scene::find(std::string_view path) const { return find_in(roots_, path, true); }
GameObject* Scene::find_any(std::string_view path) const { return find_in(roots_, path, false); }

std::vector<GameObject*> Scene::find_all_named(std::string_view name) const {
    std::vector<GameObject*> out;
    for (auto& r : roots_) collect_named(r, name, out);
    return out;
}

// The object stays in the tree until run_destroys. Queueing it twice does no harm, since the
// second entry finds it destroyed or gone.
void Scene::destroy(GameObject& obj, float delay_seconds) {
    if (delay_seconds > 0.0f) {
        delayed_.push_back({obj.ref(), delay_seconds});
        return;
    }
    destroy_queue_.push_back(obj.ref());
}

void Scene::tick_delayed_destroys(float dt) {
    for (auto& d : delayed_) {
        // With a delay of 0.05 and steps of 0.02, left goes 0.03, 0.01, -0.01, so the object is
        // queued on the third tick.
        d.left -= dt;
        if (d.left <= 0.0f)
            if (auto o = d.obj.lock()) destroy_queue_.push_back(o);
    }
    // Must use the same time test as the loop above, so that each expired timer is queued once and
    // then dropped.
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                  [](const Delayed& d) { return d.left <= 0.0f || d.obj.expired(); }),
                   delayed_.end());
}

// Tears down children before the object's own components, and gives on_destroy only to those that
// had awoken. It does not unlink the object from its parent; run_destroys and destroy_all do that.
void Scene::destroy_now(GameObject& obj) {
    if (obj.destroyed_) return;
    for (auto& ch : std::vector<std::shared_ptr<GameObject>>(obj.children_)) destroy_now(*ch);
    for (auto& c : std::vector<std::shared_ptr<Component>>(obj.components_)) {
        c->run_disable();
        c->stop_all_routines();
        if (c->awoken_) c->on_destroy();
    }
    obj.destroyed_ = true;
}

void Scene::run_destroys() {
    // on_destroy callbacks may queue more objects, so this repeats until a pass adds none.
    while (!destroy_queue_.empty()) {
        auto queue = std::move(destroy_queue_);
        destroy_queue_.clear();
        for (auto& r : queue) {
            auto o = r.lock();
            if (!o || o->destroyed_) continue;
            destroy_now(*o);
            auto& list = o->parent_ ? o->parent_->children_ : roots_;
            // o still owns a reference here, so the object survives leaving the list and its
            // parent_ can be cleared.
            list.erase(std::remove(list.begin(), list.end(), o), list.end());
            o->parent_ = nullptr;
        }
    }
}

void Scene::destroy_all() {
    for (auto& r : std::vector<std::shared_ptr<GameObject>>(roots_)) destroy_now(*r);
    roots_.clear();
    // Cleared last, as the callbacks above may have queued more entries.
    destroy_queue_.clear();
    delayed_.clear();
}

std::vector<std::shared_ptr<Component>> Scene::active_components() const {
    std::vector<std::shared_ptr<Component>> out;
    out.reserve(1024);
    std::vector<const GameObject*> stack;
    // Pushed in reverse so that the first root is popped first; children get the same treatment
    // below, which gives hierarchy order.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        const GameObject* g = stack.back();
        stack.pop_back();
        // Skipping here cuts off the whole subtree, since children are pushed only by a parent
        // that passes.
        if (!g->active_ || g->destroyed_ || !g->live_) continue;
        for (auto& c : g->components_)
            if (c->enabled_) out.push_back(c);
        for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
    }
    return out;
}

void Scene::run_starts() {
    for (auto& c : active_components()) {
        // Checked again because a callback earlier in this pass may have disabled a component of
        // the snapshot.
        if (c->started_ || !c->is_active_and_enabled()) continue;
        // Set before the call, so a nested run cannot start the component twice.
        c->started_ = true;
        c->start();
    }
}

void Scene::run_fixed_update() {
    for (auto& c : active_components())
        if (c->is_active_and_enabled()) c->fixed_update();
}

void Scene::run_update() {
    for (auto& c : active_components())
        if (c->started_ && c->is_active_and_enabled()) c->update();
}

void Scene::run_late_update() {
    for (auto& c : active_components())
        if (c->started_ && c->is_active_and_enabled()) c->late_update();
}

// Resumes the routines waiting for this phase. A wait begun in frame 10 resumes in frame 11 at the
// earliest, except an end-of-frame wait, which may resume in frame 10.
void Scene::run_routines(WaitKind phase) {
    const long frame = time().frame;
    float dt = time().delta;
    for (auto& c : active_components()) {
        if (c->routines_.empty()) continue;
        auto boxes = c->routines_;  // resuming may start or stop routines of this component
        for (auto& box : boxes) {
            if (box->stopped || !c->is_active_and_enabled()) continue;
            auto& p = box->routine.promise();
            if (p.wait != phase) continue;
            // End-of-frame waits begun earlier in this frame end in this frame.
            if (phase == WaitKind::EndOfFrame ? p.suspended_frame > frame : p.suspended_frame >= frame) continue;
            if (phase == WaitKind::Seconds) {
                p.seconds_left -= dt;
                // The dt test holds even a wait of zero seconds while game time is stopped.
                if (p.seconds_left > 0.0f || dt <= 0.0f) continue;
            }
            box->routine.resume();
            if (box->routine.done()) c->drop_routine(box.get());
        }
    }
}

// Tells each side about the other. A destroy requested by a's handlers is only queued, so b's
// handlers still run.
void Scene::dispatch_collision(GameObject& a, GameObject& b) {
    if (a.destroyed_ || b.destroyed_) return;
    Collision ca{&b, b.tag};
    for (auto& c : std::vector<std::shared_ptr<Component>>(a.components_))
        if (c->is_active_and_enabled()) c->on_collision(ca);
    Collision cb{&a, a.tag};
    for (auto& c : std::vector<std::shared_ptr<Component>>(b.components_))
        if (c->is_active_and_enabled()) c->on_collision(cb);
}

// The pointer is not owned: a body must unregister before it dies, or step_physics would call
// through a dangling pointer.
void Scene::register_body(PhysicsBody* b) { bodies_.push_back(b); }

void Scene::unregister_body(PhysicsBody* b) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), b), bodies_.end());
}

void Scene::step_physics(float dt) {
    for (auto* b : bodies_) b->before_step();
    const auto& contacts = physics_->step(dt);
    // Pulled back before any callback, so collision handlers see positions from after the step.
    for (auto* b : bodies_) b->after_step();
    // Callbacks may destroy objects (deferred), so hold both sides while dispatching.
    std::vector<std::pair<Ref, Ref>> pairs;
    pairs.reserve(contacts.size());
    for (auto& c : contacts) {
        // The cast is unchecked, so a contact's a and b must hold PhysicsBody pointers or null; a
        // contact with a null side is not reported.
        auto* a = static_cast<PhysicsBody*>(c.a);
        auto* b = static_cast<PhysicsBody*>(c.b);
        if (a && b) pairs.emplace_back(a->body_object().ref(), b->body_object().ref());
    }
    for (auto& [ra, rb] : pairs) {
        auto a = ra.lock();
        auto b = rb.lock();
        if (a && b) dispatch_collision(*a, *b);
    }
}

// Looks at roots only, so a marked child does not travel by itself. Leaving roots_ keeps the
// objects out of a later destroy_all here.
std::vector<std::shared_ptr<GameObject>> Scene::take_kept_objects() {
    std::vector<std::shared_ptr<GameObject>> kept;
    for (auto& r : roots_)
        if (r->keep_on_scene_load && !r->destroyed_) kept.push_back(r);
    for (auto& k : kept) roots_.erase(std::remove(roots_.begin(), roots_.end(), k), roots_.end());
    return kept;
}

void Scene::adopt(std::shared_ptr<GameObject> obj) {
    std::vector<GameObject*> stack{obj.get()};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // Every descendant holds its own scene pointer, so changing the root alone would leave the
        // children pointing at the old scene.
        g->scene_ = this;
        for (auto& c : g->children_) stack.push_back(c.get());
    }
    roots_.push_back(std::move(obj));
}

}  // namespace eng
