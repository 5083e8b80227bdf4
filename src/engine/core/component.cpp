/*
 * Carries a component through its enable and disable callbacks, calls message handlers by name,
 * and starts and stops its routines. The owner's live and active state decides whether a change of
 * the enabled flag reaches the callbacks at once. awoken_ and enable_called_ record what has
 * already run, so repeated calls do not repeat callbacks.
 */
#include "engine/core/component.hpp"

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"

namespace eng {

Component::~Component() = default;

Scene& Component::scene() const { return owner_->scene(); }

void Component::set_enabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    if (!owner_ || !owner_->live() || !owner_->active_in_hierarchy()) return;
    if (e) {
        run_awake_enable();
    } else {
        run_disable();
    }
}

bool Component::is_active_and_enabled() const {
    return enabled_ && owner_ && !owner_->destroyed() && owner_->active_in_hierarchy();
}

void Component::on_message(std::string name, std::function<void()> fn) {
    handlers_[std::move(name)] = [fn = std::move(fn)](std::optional<int>) { fn(); };
}

void Component::on_message_int(std::string name, std::function<void(int)> fn) {
    handlers_[std::move(name)] = [fn = std::move(fn)](std::optional<int> a) { fn(a.value_or(0)); };
}

bool Component::handle_message(std::string_view name, std::optional<int> arg) {
    auto it = handlers_.find(std::string(name));
    if (it == handlers_.end()) return false;
    auto fn = it->second;  // the handler may replace itself
    fn(arg);
    return true;
}

bool Component::has_handler(std::string_view name) const {
    return handlers_.count(std::string(name)) != 0;
}

void Component::start_routine(Routine r) {
    if (!r.valid()) return;
    auto box = std::make_shared<RoutineBox>();
    box->routine = std::move(r);
    // The box is listed before the first resume, so a routine that calls stop_all_routines() from
    // inside itself is marked too; the local box keeps it alive until resume() returns.
    routines_.push_back(box);
    box->routine.resume();
    if (box->routine.done()) drop_routine(box.get());
}

void Component::stop_all_routines() {
    for (auto& b : routines_) b->stopped = true;
    routines_.clear();
}

void Component::drop_routine(RoutineBox* box) {
    box->stopped = true;
    for (auto it = routines_.begin(); it != routines_.end(); ++it)
        if (it->get() == box) {
            routines_.erase(it);
            return;
        }
}

void Component::run_awake_enable() {
    if (!awoken_) {
        awoken_ = true;
        awake();
    }
    // awake() runs once even for a disabled component, and may itself disable it or deactivate the
    // object, so both are tested afterwards.
    if (!enabled_ || enable_called_) return;
    if (!owner_->active_in_hierarchy() || owner_->destroyed()) return;
    enable_called_ = true;
    on_enable();
}

void Component::run_disable() {
    // on_disable() runs only to answer an earlier on_enable().
    if (!enable_called_) return;
    enable_called_ = false;
    stop_all_routines();
    on_disable();
}

}  // namespace eng
