/*
 * Each update first tests the transitions in the order they were added, then advances the clock of
 * the state that is now current and hands its pose function a normalized time. Entering a state
 * resets the clock and the ended flag and poses the object at 0 at once. The ended flag ties both
 * halves together: a clip that finishes sets it, and transitions that wait for the end see it on
 * the next update.
 */
#include "engine/anim/animator.hpp"

#include <algorithm>

#include "engine/core/json_writer.hpp"
#include "engine/core/time.hpp"

namespace eng {

void Animator::add_state(AnimClip clip) {
    std::string n = clip.name;
    states_[n] = std::move(clip);
    // The first state added becomes the default unless one was named before.
    if (default_.empty()) default_ = n;
}

void Animator::add_transition(AnimTransition t) { transitions_.push_back(std::move(t)); }

void Animator::set_default(const std::string& s) { default_ = s; }

bool Animator::get_bool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

float Animator::normalized_time() const {
    auto it = states_.find(current_);
    // An unknown state or a clip without length counts as complete, which also avoids dividing by
    // zero.
    if (it == states_.end() || it->second.duration <= 0.0f) return 1.0f;
    return std::clamp(t_ / it->second.duration, 0.0f, 1.0f);
}

void Animator::start() {
    if (current_.empty()) enter(default_);
}

void Animator::enter(const std::string& s) {
    current_ = s;
    t_ = 0.0f;
    ended_ = false;
    auto it = states_.find(s);
    if (it != states_.end() && it->second.apply) it->second.apply(game_object(), 0.0f);
}

void Animator::evaluate_transitions() {
    for (auto& tr : transitions_) {
        if (!tr.from.empty() && tr.from != current_) continue;
        // Without this, a from-any transition whose condition stays true would restart its own
        // target every frame.
        if (tr.from.empty() && tr.to == current_) continue;
        if (tr.after_end && !ended_) continue;
        // An empty parameter is no condition (a transition taken once the clip ends).
        bool ok = tr.param.empty() ? true
                  : tr.trigger     ? triggers_.count(tr.param) != 0
                                   : get_bool(tr.param) == tr.value;
        if (!ok) continue;
        // A trigger is consumed only when its transition is taken; until then it stays pending
        // across frames and states.
        if (tr.trigger) triggers_.erase(tr.param);
        enter(tr.to);
        return;
    }
}

void Animator::update() {
    if (current_.empty()) enter(default_);
    evaluate_transitions();
    auto it = states_.find(current_);
    if (it == states_.end()) return;
    AnimClip& clip = it->second;
    float dt = time().delta;
    if (clip.duration <= 0.0f) {
        if (!ended_) {
            // Set before the message goes out: a handler that plays another state clears the flag,
            // and setting it afterwards would mark the new state as ended.
            ended_ = true;
            if (clip.apply) clip.apply(game_object(), 1.0f);
            if (!clip.end_event.empty()) game_object().send_message(clip.end_event);
        }
        return;
    }
    t_ += dt;
    // Wrapping subtracts the length, so the overshoot carries over: with a length of 0.5, a time
    // of 0.6 becomes 0.1. This branch never sets the ended flag.
    if (clip.loop) {
        while (t_ > clip.duration) t_ -= clip.duration;
        if (clip.apply) clip.apply(game_object(), t_ / clip.duration);
        return;
    }
    if (ended_) return;
    float n = std::min(t_ / clip.duration, 1.0f);
    if (clip.apply) clip.apply(game_object(), n);
    if (n >= 1.0f) {
        ended_ = true;
        if (!clip.end_event.empty()) game_object().send_message(clip.end_event);
    }
}

void Animator::dump(JsonWriter& w) const { w.key("state").value(current_); }

}  // namespace eng
