#pragma once
// Behaviour attached to a scene object. The engine calls the virtual callbacks in a
// fixed order each frame (see Runtime); messages reach the handlers a component
// registered by name; timed routines belong to the component that started them.
#include <functional>
#include <memory>
#include <vector>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/routine.hpp"

namespace eng {

class GameObject;
class Scene;
class JsonWriter;

struct Collision {
    GameObject* other = nullptr;
    std::string other_tag;
};

class Component {
public:
    virtual ~Component();
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Short type name shown in scene dumps ("ball_bloom", "Text", "Button"...).
    virtual std::string_view kind() const = 0;

    virtual void awake() {}
    virtual void on_enable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixed_update() {}
    virtual void late_update() {}
    virtual void on_collision(const Collision&) {}
    virtual void on_disable() {}
    virtual void on_destroy() {}
    // Extra fields for the scene dump (texts shown, colours...).
    virtual void dump(JsonWriter&) const {}

    GameObject& game_object() const { return *owner_; }
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool e);
    // Enabled and its object active in the hierarchy.
    bool is_active_and_enabled() const;

    using Handler = std::function<void(std::optional<int>)>;
    void on_message(std::string name, std::function<void()> fn);
    void on_message_int(std::string name, std::function<void(int)> fn);
    bool handle_message(std::string_view name, std::optional<int> arg);
    bool has_handler(std::string_view name) const;

    void start_routine(Routine r);
    void stop_all_routines();
    std::size_t routine_count() const { return routines_.size(); }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enable_called_ = false;
    std::unordered_map<std::string, Handler> handlers_;
    struct RoutineBox {
        Routine routine;
        bool stopped = false;
    };
    // Shared so a routine that stops its own component's routines is destroyed only
    // after it has suspended.
    std::vector<std::shared_ptr<RoutineBox>> routines_;

    void run_awake_enable();
    void drop_routine(RoutineBox* box);
    void run_disable();
};

}  // namespace eng
