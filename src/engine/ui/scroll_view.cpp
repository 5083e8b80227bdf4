/*
 * Moves a content rect inside a viewport by drag, wheel or code, then lets it coast or spring
 * back. Each path works out a new anchored_position against range(), which is computed afresh from
 * the current rects, and writes it through set_offset(), which tells the listeners. During a drag
 * on_pointer() places the content while step(), run on each late update, measures its speed; after
 * release step() uses that speed.
 */
#include "engine/ui/scroll_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/json_writer.hpp"
#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/component_ref.hpp"
#include "engine/ui/grid_layout.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/layout_children.hpp"
#include "engine/ui/list_layout.hpp"
#include "engine/ui/raycast.hpp"

namespace ui {

namespace {

// How far an overscroll of `over` shows while dragging: it follows at a bit
// over half speed and never reaches a whole view.
float rubber(float over, float view) {
    if (view <= 0.0f) return 0.0f;
    constexpr float k = 0.55f;
    // The sign of `over` is kept. With a view of 1000, an overscroll of 100 shows as about 52.
    return k * over * view / (view + k * std::abs(over));
}

constexpr float kStopSpeed = 1.0f;     // canvas units per second
constexpr float kSettle = 0.01f;       // canvas units from the edge
constexpr float kVelocitySmoothing = 0.05f;  // seconds

}  // namespace

void ScrollView::dump(eng::JsonWriter& w) const {
    glm::vec2 n = normalized_position();
    w.key("normalized_x").value(n.x);
    w.key("normalized_y").value(n.y);
}

void ScrollView::set_content(RectTransform& c) {
    content_ = weak_of(c);
    // Restarts the speed measurement at the new content's offset, so a swap during a drag is not
    // read as a fast movement.
    last_offset_ = c.anchored_position;
}

glm::vec2 ScrollView::screen() const {
    if (auto s = layout_screen()) return *s;
    // The size from the latest pointer event stands in when the layout offers none.
    return last_screen_;
}

std::optional<Rect> ScrollView::view_rect() const {
    auto e = element_of(game_object(), screen());
    if (!e) return std::nullopt;
    return e->rect;
}

std::optional<ScrollView::Range> ScrollView::range() const {
    RectTransform* c = content();
    auto view = view_rect();
    if (!c || !view) return std::nullopt;
    // The content's rect with its offset taken out, in the viewport's own space.
    RectLayout at_zero = *c;
    at_zero.anchored_position = glm::vec2(0.0f);
    const Rect r0 = at_zero.rect_in(*view);
    Range out;
    // Vertical: the top edge shows first; horizontal: the left edge.
    out.lo.y = view->max().y - r0.max().y;
    // For a view from 0 to 1000 and content from -2000 to 1000 at zero offset, lo.y is 0 (top
    // shown) and hi.y is 2000 (bottom shown). Content that fits gets hi equal to lo, which pins it
    // to the top.
    out.hi.y = r0.size.y > view->size.y ? view->min.y - r0.min.y : out.lo.y;
    out.hi.x = view->min.x - r0.min.x;
    // Sideways the offsets run the other way: hi.x shows the left edge, and the far end lies at a
    // lower offset.
    out.lo.x = r0.size.x > view->size.x ? view->max().x - r0.max().x : out.hi.x;
    return out;
}

glm::vec2 ScrollView::clamped(glm::vec2 o, const Range& r) const {
    for (int a = 0; a < 2; ++a)
        if (scrolls(a)) o[a] = std::clamp(o[a], r.lo[a], r.hi[a]);
    return o;
}

glm::vec2 ScrollView::normalized_position() const {
    RectTransform* c = content();
    auto r = range();
    if (!c || !r) return glm::vec2(0.0f);
    glm::vec2 n(0.0f);
    for (int a = 0; a < 2; ++a) {
        const float span = r->hi[a] - r->lo[a];
        if (!scrolls(a)) continue;
        // Counting down from hi makes y 1 at the top and 0 at the bottom, and x 0 at the left.
        // With y range 0 to 2000, offset 500 gives 0.75. Content that fits reports its start: 1
        // for y, 0 for x.
        n[a] = span > 0.0f ? std::clamp((r->hi[a] - c->anchored_position[a]) / span, 0.0f, 1.0f)
                           : (a == 1 ? 1.0f : 0.0f);
    }
    return n;
}

void ScrollView::set_normalized_position(glm::vec2 t) {
    RectTransform* c = content();
    auto r = range();
    if (!c || !r) return;
    glm::vec2 o = c->anchored_position;
    for (int a = 0; a < 2; ++a)
        if (scrolls(a)) o[a] = r->hi[a] - std::clamp(t[a], 0.0f, 1.0f) * (r->hi[a] - r->lo[a]);
    // Drops leftover speed, or the next step() would carry the content away from the requested
    // place.
    velocity_ = glm::vec2(0.0f);
    set_offset(o);
}

void ScrollView::scroll_to(eng::GameObject& item, float margin) {
    RectTransform* c = content();
    if (!c) return;
    const glm::vec2 s = screen();
    // Fresh children may not be placed yet.
    if (auto* g = c->game_object().get<GridLayout>()) g->apply(s);
    if (auto* l = c->game_object().get<ListLayout>()) l->apply();
    auto view = element_of(game_object(), s);
    auto it = element_of(item, s);
    auto r = range();
    if (!view || !it || !r) return;
    // The item's corners in the viewport's own space.
    const glm::mat4 to_view = glm::inverse(view->to_canvas) * it->to_canvas;
    glm::vec2 lo{1e30f}, hi{-1e30f};
    // All four corners are mapped because the item may be rotated or scaled; their bounds are what
    // must fit in the view.
    for (glm::vec2 t : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(1, 1)}) {
        glm::vec2 p = glm::vec2(to_view * glm::vec4(it->rect.point_at(t), 0.0f, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const glm::vec2 vlo = view->rect.min + margin, vhi = view->rect.max() - margin;
    glm::vec2 o = c->anchored_position;
    // y: the top edge wins when the item is taller than the view; x: the left edge.
    if (vertical) {
        // With a view of 0 to 1000 and no margin, an item from -300 to -100 lies below it, so the
        // offset rises by 300 and the item's bottom meets the view's. An item already inside moves
        // nothing.
        if (hi.y > vhi.y || hi.y - lo.y > vhi.y - vlo.y) o.y += vhi.y - hi.y;
        else if (lo.y < vlo.y) o.y += vlo.y - lo.y;
    }
    if (horizontal) {
        if (lo.x < vlo.x || hi.x - lo.x > vhi.x - vlo.x) o.x += vlo.x - lo.x;
        else if (hi.x > vhi.x) o.x += vhi.x - hi.x;
    }
    velocity_ = glm::vec2(0.0f);
    // Near either end the margin may not be reachable, so the clamp has the last word.
    set_offset(clamped(o, *r));
}

void ScrollView::set_offset(glm::vec2 o) {
    RectTransform* c = content();
    // step() calls this every frame; the comparison keeps listeners quiet while nothing moves.
    if (!c || c->anchored_position == o) return;
    c->anchored_position = o;
    on_value_changed.invoke(normalized_position());
}

bool ScrollView::handles(PointerEventKind kind) const {
    return kind == PointerEventKind::BeginDrag || kind == PointerEventKind::Drag ||
           kind == PointerEventKind::EndDrag || kind == PointerEventKind::Scroll;
}

void ScrollView::wheel(glm::vec2 steps) {
    RectTransform* c = content();
    auto r = range();
    // A wheel turn during a drag is ignored, since the next drag event computes the offset from
    // the drag's start and would overwrite it.
    if (!c || !r || dragging_) return;
    // Up the list moves the content down; a list that only runs sideways takes
    // the wheel's usual axis too.
    glm::vec2 move{steps.x, -steps.y};
    if (horizontal && !vertical) move.x += steps.y;
    velocity_ = glm::vec2(0.0f);
    set_offset(clamped(c->anchored_position + move * wheel_step, *r));
}

void ScrollView::on_pointer(PointerEventKind kind, const PointerEvent& e) {
    RectTransform* c = content();
    if (!c) return;
    last_screen_ = e.screen_size;
    auto local = screen_to_local(game_object(), e.position, e.screen_size);
    switch (kind) {
        case PointerEventKind::Scroll: wheel(e.scroll); break;
        case PointerEventKind::BeginDrag:
            // If the pointer has no point on the viewport's plane, no drag starts here.
            if (!local) return;
            dragging_ = true;
            velocity_ = glm::vec2(0.0f);
            drag_start_pointer_ = *local;
            drag_start_offset_ = c->anchored_position;
            last_offset_ = c->anchored_position;
            break;
        case PointerEventKind::Drag: {
            auto r = range();
            if (!dragging_ || !local || !r) return;
            auto view = view_rect();
            glm::vec2 o = c->anchored_position;
            for (int a = 0; a < 2; ++a) {
                if (!scrolls(a)) continue;
                // Measured from the start of the drag, not from the last event, so the rubber
                // effect is applied once to the whole overscroll and the content follows the
                // pointer back exactly.
                const float raw = drag_start_offset_[a] + (*local)[a] - drag_start_pointer_[a];
                const float edge = std::clamp(raw, r->lo[a], r->hi[a]);
                o[a] = elastic ? edge + rubber(raw - edge, view ? view->size[a] : 0.0f) : edge;
            }
            set_offset(o);
            break;
        }
        case PointerEventKind::EndDrag:
            dragging_ = false;
            // With inertia the speed is kept for step() to coast on. Without it an elastic
            // overscroll still springs back, starting from rest.
            if (!inertia) velocity_ = glm::vec2(0.0f);
            break;
        default: break;
    }
}

void ScrollView::late_update() { step(eng::time().unscaled_delta); }

void ScrollView::step(float dt) {
    RectTransform* c = content();
    // The drag branch divides by dt, so a frame without elapsed time must stop here.
    if (!c || dt <= 0.0f) return;
    auto r = range();
    if (!r) return;
    glm::vec2 o = c->anchored_position;
    if (dragging_) {
        // The finger's speed, smoothed over the last few hundredths of a second.
        const glm::vec2 now = (o - last_offset_) / dt;
        // At 60 frames per second k is about 0.28. A finger held still feeds in zero speed, so
        // pausing before release fades the fling.
        const float k = 1.0f - std::exp(-dt / kVelocitySmoothing);
        velocity_ += (now - velocity_) * k;
        last_offset_ = o;
        return;
    }
    for (int a = 0; a < 2; ++a) {
        if (!scrolls(a)) {
            velocity_[a] = 0.0f;
            continue;
        }
        const float edge = std::clamp(o[a], r->lo[a], r->hi[a]);
        const float over = o[a] - edge;
        float& v = velocity_[a];
        if (over != 0.0f && elastic) {
            // Critically damped spring towards the edge, stepped exactly so any
            // frame rate follows the same curve.
            const float w = 2.0f / std::max(elasticity, 1e-3f);
            // With elasticity 0.1, w is 20: an overscroll of 50 at rest shrinks to about 20 after
            // 0.1 seconds, (50 + 1000 * 0.1) * e^-2.
            const float decay = std::exp(-w * dt);
            const float x = (over + (v + w * over) * dt) * decay;
            v = (v - w * (v + w * over) * dt) * decay;
            o[a] = edge + x;
            // The decay never quite reaches zero, so the end is snapped. Speed is tested too, as
            // content may pass close to the edge while still moving fast.
            if (std::abs(x) < kSettle && std::abs(v) < kStopSpeed) {
                o[a] = edge;
                v = 0.0f;
            }
        } else if (over != 0.0f) {
            // Without elasticity, content left outside by a changed range goes straight to the
            // edge.
            o[a] = edge;
            v = 0.0f;
        } else if (inertia && v != 0.0f) {
            // Speed decays as rate^t; the distance is its exact integral over the step.
            const float rate = std::clamp(deceleration_rate, 1e-6f, 1.0f);
            // A rate of 1 means no slowing; its logarithm is 0, so the formula below would divide
            // by zero.
            if (rate >= 1.0f) {
                o[a] += v * dt;
            } else {
                const float keep = std::pow(rate, dt);
                // At speed 1000 and rate 0.135, a full second covers about 432 units and leaves a
                // speed of 135.
                o[a] += v * (keep - 1.0f) / std::log(rate);
                v *= keep;
            }
            if (std::abs(v) < kStopSpeed) v = 0.0f;
            // Elastic content may coast past the edge; the spring branch picks it up on the next
            // step with its remaining speed.
            if (!elastic && (o[a] < r->lo[a] || o[a] > r->hi[a])) {
                o[a] = std::clamp(o[a], r->lo[a], r->hi[a]);
                v = 0.0f;
            }
        } else {
            v = 0.0f;
        }
    }
    // State is settled before set_offset() runs the listeners, so a listener that scrolls
    // elsewhere and clears the speed is not overwritten here.
    last_offset_ = o;
    set_offset(o);
}

}  // namespace ui
