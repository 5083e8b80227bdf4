#pragma once
// Animation controller: named states playing tweened clips, switched by bool and
// trigger parameters. A clip's end can send a message to its object (the event
// that animation data uses to call a method by name).
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/object.hpp"

namespace eng {

struct AnimClip {
    std::string name;
    float duration = 0.0f;  // seconds of game time; 0 holds the first pose
    bool loop = false;
    std::function<void(GameObject&, float)> apply;  // pose at normalized time 0..1
    std::string end_event;                          // message sent once when the clip ends
};

struct AnimTransition {
    std::string from;  // empty: from any state but `to`
    std::string to;
    std::string param;        // empty: no condition
    bool value = true;        // for bool parameters
    bool trigger = false;     // param is a trigger, consumed by the transition
    bool after_end = false;   // only once the current clip has ended
};

class Animator : public Component {
public:
    std::string_view kind() const override { return "Animator"; }
    void add_state(AnimClip clip);
    void add_transition(AnimTransition t);
    void set_default(const std::string& state);
    // Enters a state now, from its start (no transition is evaluated).
    void play(const std::string& state) { enter(state); }

    void set_bool(const std::string& name, bool v) { bools_[name] = v; }
    bool get_bool(const std::string& name) const;
    void set_trigger(const std::string& name) { triggers_.insert(name); }
    void reset_trigger(const std::string& name) { triggers_.erase(name); }

    const std::string& state() const { return current_; }
    float normalized_time() const;
    bool state_ended() const { return ended_; }

    void start() override;
    void update() override;
    void dump(JsonWriter& w) const override;

private:
    std::map<std::string, AnimClip> states_;
    std::vector<AnimTransition> transitions_;
    std::map<std::string, bool> bools_;
    std::set<std::string> triggers_;
    std::string default_, current_;
    float t_ = 0.0f;
    bool ended_ = false;

    void enter(const std::string& s);
    void evaluate_transitions();
};

}  // namespace eng
