/*
 * Runs pointer input through one state machine per pointer id. dispatch() takes ordered events and
 * process() takes end-of-frame states; both feed step(), which raycasts, updates hover and then
 * presses, drags or releases. vanish() ends a pointer without a click. Targets are kept as refs
 * and resolved again when needed, because objects can go away between events.
 */
#include "engine/ui/event_system.hpp"

#include <algorithm>
#include <set>

#include "engine/core/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/pointer_dispatch.hpp"
#include "engine/ui/raycast.hpp"

namespace ui {

using K = PointerEventKind;

void EventSystem::dispatch(eng::Scene& scene, std::span<const PointerInput> events, glm::vec2 screen) {
    screen_ = screen;
    // A lifted touch stays in the map until the next dispatch, so queries such as
    // pointer_over_ui() can still answer for the frame in which it ended.
    std::erase_if(pointers_, [](const auto& kv) { return kv.second.lifted; });
    std::set<std::int64_t> acted;
    for (const PointerInput& in : events) {
        const bool touch = in.id != kMousePointer;
        if (touch && in.action != PointerAction::Press) {
            // A finger exists from its press to its release.
            auto it = pointers_.find(in.id);
            if (it == pointers_.end() || it->second.lifted) continue;
        }
        // A mouse button still held gets its Release here, but no Click.
        if (touch && in.action == PointerAction::Press) vanish(kMousePointer);
        step(scene, in.id, in.position,
             in.action == PointerAction::Press ? Step::Press
             : in.action == PointerAction::Release ? Step::Release
                                                   : Step::Move);
        acted.insert(in.id);
    }
    // Ids are gathered first so that the map is not being iterated while handlers run.
    std::vector<std::int64_t> still;
    for (const auto& [id, st] : pointers_)
        if (!st.lifted && !acted.count(id)) still.push_back(id);
    // A still pointer has zero delta, yet the UI may have moved under it, so hover is worked out
    // again.
    for (std::int64_t id : still) step(scene, id, pointers_[id].position, Step::Stay);
}

void EventSystem::process(eng::Scene& scene, std::span<const Pointer> pointers, glm::vec2 screen) {
    screen_ = screen;
    // Pointers that are gone first, so a touch replacing the mouse leaves before it enters.
    std::set<std::int64_t> seen;
    for (const Pointer& p : pointers) seen.insert(p.id);
    std::vector<std::int64_t> gone;
    for (const auto& [id, st] : pointers_)
        if (!seen.count(id)) gone.push_back(id);
    for (std::int64_t id : gone) vanish(id);

    for (const Pointer& p : pointers) {
        auto it = pointers_.find(p.id);
        // A press flag on a pointer already pressing counts as a move, so it does not restart the
        // press.
        const bool pressing = it != pointers_.end() && it->second.pressing;
        step(scene, p.id, p.position, p.pressed && !pressing ? Step::Press : Step::Move);
        PointerState& st = pointers_[p.id];
        // A pointer that is no longer down counts as up even without the released flag. One that
        // was pressed and released within the frame goes through both steps and can click.
        const bool up = p.released || !p.down;
        if (st.pressing && up) {
            step(scene, p.id, p.position, Step::Release);
        } else if (p.id != kMousePointer && up) {
            // A lifted finger hovers nothing any more.
            PointerEvent ev;
            ev.pointer_id = p.id;
            ev.position = st.position;
            ev.press_position = st.press_position;
            ev.screen_size = screen;
            hover(st, nullptr, ev);
        }
    }
}

void EventSystem::step(eng::Scene& scene, std::int64_t id, glm::vec2 position, Step what) {
    auto [it, fresh] = pointers_.try_emplace(id);
    PointerState& st = it->second;
    // A new pointer starts where it is first seen, so its first delta is zero.
    if (fresh) st.position = position;
    st.lifted = false;

    auto hit = raycast(scene, position, screen_);
    eng::GameObject* obj = hit ? hit->object : nullptr;
    PointerEvent ev;
    ev.pointer_id = id;
    ev.position = position;
    // Must be taken before st.position is overwritten below; moving from x 100 to 104 gives 4.
    ev.delta = position - st.position;
    ev.press_position = st.press_position;
    ev.screen_size = screen_;
    ev.hit = obj;
    ev.dragging = st.dragging;
    st.position = position;
    st.over_ui = obj != nullptr;

    // Hover comes first, so an object gets Enter before the Press that lands on it.
    hover(st, obj, ev);
    switch (what) {
        case Step::Press:
            // A press whose release never came ends here, without a click.
            if (st.pressing) release(st, nullptr, ev, false);
            ev.press_position = position;
            press(st, obj, ev);
            // A second finger down makes a gesture of them: none of them taps.
            if (id != kMousePointer) {
                bool others = false;
                // The fingers already down lose their click too. The flag returns only with a
                // finger's next press, so lifting one of them does not make the other a tap.
                for (auto& [other, s] : pointers_)
                    if (other != id && other != kMousePointer && s.pressing) {
                        s.click_eligible = false;
                        others = true;
                    }
                if (others) st.click_eligible = false;
            }
            break;
        case Step::Move:
        case Step::Stay:
            if (st.pressing) drag(st, ev);
            break;
        case Step::Release:
            if (st.pressing) {
                // Movement carried by the release itself still counts: it may cross the threshold,
                // start a drag and so cancel the click.
                drag(st, ev);
                release(st, obj, ev, true);
            }
            if (id != kMousePointer) {
                hover(st, nullptr, ev);
                st.lifted = true;
            }
            break;
    }
}

// The pointer went away: it finishes what it started, without a click.
void EventSystem::vanish(std::int64_t id) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    PointerState& st = it->second;
    PointerEvent ev;
    ev.pointer_id = id;
    ev.position = st.position;
    ev.press_position = st.press_position;
    ev.screen_size = screen_;
    if (st.pressing) release(st, nullptr, ev, false);
    hover(st, nullptr, ev);
    pointers_.erase(it);
}

// Compares the handlers from the hit up to the root with those hovered before. Moving between two
// children of one panel sends Leave to the first and Enter to the second, and nothing to the
// panel. Leaves run innermost first, enters outermost first; a null hit leaves everything.
void EventSystem::hover(PointerState& st, eng::GameObject* hit, const PointerEvent& ev) {
    std::vector<eng::GameObject*> chain;
    for (eng::GameObject* g = hit; g; g = g->parent())
        if (has_handler(*g, {K::Enter, K::Leave})) chain.push_back(g);

    std::vector<eng::GameObject*> old;
    // Objects whose ref no longer resolves drop out without a Leave.
    for (auto& r : st.hovered)
        if (auto* g = eng::get(r)) old.push_back(g);
    auto contains = [](const std::vector<eng::GameObject*>& v, eng::GameObject* g) {
        return std::find(v.begin(), v.end(), g) != v.end();
    };
    for (auto* g : old)
        if (!contains(chain, g)) send(g, K::Leave, ev);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (!contains(old, *it)) send(*it, K::Enter, ev);

    st.hovered.clear();
    for (auto* g : chain) st.hovered.push_back(g->ref());
}

// Fixes the targets for the whole gesture. A Click handler becomes the target only when nothing up
// from the hit handles Press; the drag target is sought separately and may be another object.
void EventSystem::press(PointerState& st, eng::GameObject* hit, const PointerEvent& ev) {
    st.pressing = true;
    st.press_position = ev.position;
    st.click_eligible = true;
    st.dragging = false;
    eng::GameObject* target = find_handler(hit, {K::Press});
    if (!target) target = find_handler(hit, {K::Click});
    eng::GameObject* dragger = find_handler(hit, {K::BeginDrag, K::Drag, K::EndDrag});
    st.press_target = target ? target->ref() : eng::Ref{};
    st.drag_target = dragger ? dragger->ref() : eng::Ref{};
    send(target, K::Press, ev);
}

void EventSystem::drag(PointerState& st, const PointerEvent& ev) {
    eng::GameObject* d = eng::get(st.drag_target);
    if (!d) return;
    PointerEvent de = ev;
    de.dragging = true;
    if (st.dragging) {
        if (ev.delta != glm::vec2(0.0f)) send(d, K::Drag, de);
        return;
    }
    // Straight distance from the press point, not path length, so jitter does not add up. An
    // offset of 6 by 8 is 10 pixels and just reaches the default threshold.
    float moved = glm::length(ev.position - st.press_position);
    bool start = drags_at_once(*d) ? (moved > 0.0f || ev.delta != glm::vec2(0.0f))
                                   : moved >= drag_threshold;
    if (!start) return;
    st.dragging = true;
    st.click_eligible = false;
    send(d, K::BeginDrag, de);
    // A different object took the drag: the pressed one is let go now.
    if (auto* p = eng::get(st.press_target); p && p != d) {
        send(p, K::Release, de);
        // Cleared so that release() does not send this object a second Release.
        st.press_target.reset();
    }
    // The event that starts the drag also delivers its own movement, right after BeginDrag.
    send(d, K::Drag, de);
}

// Sends Release, then Click, then EndDrag, and clears the gesture last. A null hit or allow_click
// false ends it without a click.
void EventSystem::release(PointerState& st, eng::GameObject* hit, const PointerEvent& ev,
                          bool allow_click) {
    eng::GameObject* p = eng::get(st.press_target);
    PointerEvent re = ev;
    re.dragging = st.dragging;
    send(p, K::Release, re);
    // The nearest Click handler under the pointer must be the pressed object itself, so sliding
    // off a button before letting go cancels the click.
    if (allow_click && p && st.click_eligible && find_handler(hit, {K::Click}) == p)
        send(p, K::Click, re);
    if (st.dragging) send(eng::get(st.drag_target), K::EndDrag, re);
    st.pressing = false;
    st.dragging = false;
    st.click_eligible = false;
    st.press_target.reset();
    st.drag_target.reset();
}

// Touches no pointer state, so scrolling neither changes hover nor disturbs a press.
void EventSystem::scroll(eng::Scene& scene, glm::vec2 position, glm::vec2 steps, glm::vec2 screen) {
    screen_ = screen;
    auto hit = raycast(scene, position, screen_);
    eng::GameObject* obj = hit ? hit->object : nullptr;
    PointerEvent ev;
    ev.position = position;
    ev.screen_size = screen_;
    ev.hit = obj;
    ev.scroll = steps;
    send(find_handler(obj, {K::Scroll}), K::Scroll, ev);
}

eng::GameObject* EventSystem::object_at(const eng::Scene& scene, glm::vec2 p, glm::vec2 screen) const {
    auto hit = raycast(scene, p, screen);
    return hit ? hit->object : nullptr;
}

std::optional<glm::vec2> EventSystem::screen_point_of(eng::GameObject& obj, glm::vec2 screen) const {
    if (obj.destroyed() || !obj.active_in_hierarchy()) return std::nullopt;
    Canvas* c = root_canvas_of(obj);
    if (!c || !c->is_active_and_enabled()) return std::nullopt;
    // The ui:: prefix picks the free function; the members of the same name would hide it.
    return ui::screen_point_of(obj, screen);
}

std::optional<glm::vec2> EventSystem::screen_point_of(const eng::Scene& scene, eng::GameObject& obj,
                                                      glm::vec2 screen) const {
    if (&obj.scene() != &scene) return std::nullopt;
    return screen_point_of(obj, screen);
}

bool EventSystem::pointer_over_ui(std::int64_t id) const {
    auto it = pointers_.find(id);
    return it != pointers_.end() && it->second.over_ui;
}

bool EventSystem::any_pointer_over_ui() const {
    return std::any_of(pointers_.begin(), pointers_.end(), [](auto& kv) { return kv.second.over_ui; });
}

// Null as well once a different object has taken over the drag, because the press target is
// dropped then.
eng::GameObject* EventSystem::pressed_object(std::int64_t id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : eng::get(it->second.press_target);
}

bool EventSystem::is_dragging(std::int64_t id) const {
    auto it = pointers_.find(id);
    return it != pointers_.end() && it->second.dragging;
}

}  // namespace ui
