// One fixed step of the sphere world: velocities, contacts, islands, the substeps of the
// solver, integration, then sleep timers, contact events and the memory the next step
// warm-starts from.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

#include "engine/physics/contact_plan.hpp"
#include "engine/physics/contact_rules.hpp"
#include "engine/physics/same_bits_math.hpp"
#include "engine/physics/speed_limit.hpp"
#include "engine/physics/union_find.hpp"
#include "engine/physics/world_impl.hpp"

namespace phys {

using detail::Body;
using detail::BodyKind;
using detail::kStatic;
using detail::Pair;
using detail::v4;

namespace {

// Limit on a step's turn (as Bullet had it), so a wildly spinning ball does not wrap round.
constexpr float kMaxTurn = 0.25f * 3.14159265f;

glm::vec3 to_vec3(v4 v) { return {v[0], v[1], v[2]}; }
v4 to_v4(glm::vec3 v) { return v4{v.x, v.y, v.z, 0.0f}; }

// Angular velocity that turns `from` into `to` in dt.
glm::vec3 turn_velocity(const glm::quat& from, const glm::quat& to, float dt) {
    glm::quat d = to * glm::inverse(from);
    if (d.w < 0.0f) d = -d;
    const glm::vec3 axis(d.x, d.y, d.z);
    const float s = glm::length(axis);
    if (!(s > 1e-9f)) return glm::vec3(0.0f);
    return axis * (2.0f * sbm::atan2(s, d.w) / (s * dt));
}

}  // namespace

void World::Impl::gather(float) {
    balls.clear();
    statics.clear();
    for (Body* body : bodies.live()) {
        if (body->kind == BodyKind::Ball) balls.push_back(body);
        else if (body->kind == BodyKind::Shell || body->kind == BodyKind::Mesh) statics.push_back(body);
    }
    const std::size_t n = balls.size();
    if (order_stale || order.size() != n) {
        order.resize(n);
        std::iota(order.begin(), order.end(), 0u);
        order_stale = false;
    }
    px.resize(n);
    py.resize(n);
    pz.resize(n);
    radius.resize(n);
    force_dv.resize(n);
    accel.resize(n);
    speed.resize(n);
    behind.resize(n);
    vel.resize(n);
    ang.resize(n);
    info.resize(n);
    awake.resize(n);
    fixed.resize(n);
}

float World::Impl::prepare_velocities(float dt) {
    float fastest = 0.0f;
    for (std::size_t i = 0; i < balls.size(); ++i) {
        Body& b = *balls[i];
        glm::vec3 a(0.0f), back(0.0f);
        float reach = 0.0f;
        if (b.kinematic) {
            // The move the game asked for since the last step, as a velocity.
            if (b.asleep) {
                b.velocity = glm::vec3(0.0f);
                b.angular = glm::vec3(0.0f);
            } else {
                b.velocity = (b.position - b.kinematic_from) / dt;
                b.angular = turn_velocity(b.kinematic_from_rotation, b.rotation, dt);
                back = b.kinematic_from - b.position;
            }
            b.kinematic_from = b.position;
            b.kinematic_from_rotation = b.rotation;
            reach = glm::length(b.velocity);
        } else if (!b.asleep) {
            detail::limit_length(b.velocity, max_speed);
            detail::limit_length(b.angular, max_spin);
            a = b.force / b.mass + gravity;
            // However hard it is pushed, a ball moves no faster than the limit.
            reach = std::min(glm::length(b.velocity) + glm::length(a) * dt, max_speed);
        }
        b.force = glm::vec3(0.0f);
        if (!b.asleep) fastest = std::max(fastest, reach);
        accel[i] = a;
        // What the contact search expects of the step: the velocity with the step's forces,
        // within the limit.
        glm::vec3 ahead = b.velocity + a * dt;
        if (!b.kinematic) detail::limit_length(ahead, max_speed);
        force_dv[i] = ahead - b.velocity;
        speed[i] = reach;
        behind[i] = back;
        vel[i] = b.velocity;
        ang[i] = b.angular;
        info[i] = {b.slot, b.restitution, b.friction, b.rolling_friction, b.user, b.report};
        px[i] = b.position.x;
        py[i] = b.position.y;
        pz[i] = b.position.z;
        radius[i] = b.radius;
        awake[i] = !b.asleep;
        fixed[i] = b.kinematic;
    }
    return fastest;
}

void World::Impl::add_pair(const Pair& pair, float dt, float guard, glm::vec3 va, glm::vec3 fa) {
    const float approach_forced = -glm::dot(va + fa, pair.normal);
    const bool keep = detail::keeps_point(pair.gap, approach_forced, dt, detail::kContactSlop, guard);
    const bool frozen = !awake[pair.a];
    if (!keep && !frozen) return;
    const detail::PairMemory* remembered = memory.find(pair.key);
    // A resting ball keeps what it had: nothing moves it until it wakes.
    if (!keep && !remembered) return;
    Pair& kept = pairs.emplace_back(pair);
    kept.frozen = frozen;
    kept.memory = remembered;
}

PLK_AVX_CLONE void World::Impl::find_pairs(float dt, float fastest) {
    pairs.clear();
    // Two balls this close always get a (speculative) point: a ball knocked by a third one
    // can close a gap its own motion says stays open.
    pair_guard = detail::kPairGuard * fastest * dt;
    sweep_balls(dt);
    const std::size_t n = balls.size();
    const float margin = detail::kContactSlop + 2.0f * fastest * dt;

    // Balls this close to the glass always carry a (speculative) point, so a ball knocked
    // outwards by a neighbour is still stopped at the wall in the same step. A hit hands a
    // ball about the hitter's speed; the margin covers bouncy and heavier hitters (and what
    // gets past it anyway is set back at the step's end, see integrate).
    const float shell_guard = detail::kContactSlop + std::min(1.5f * fastest, max_speed) * dt;
    for (const Body* s : statics) {
        const bool shell = s->kind == BodyKind::Shell;
        for (std::uint32_t i = 0; i < n; ++i) {
            if (shell) {
                // Most balls are far from the glass: skip them on the squared distance.
                const float dx = px[i] - s->position.x, dy = py[i] - s->position.y, dz = pz[i] - s->position.z;
                const float d2 = dx * dx + dy * dy + dz * dz;
                const float inner = s->radius - radius[i] - margin, outer = s->radius + radius[i] + margin;
                if ((inner > 0.0f && d2 < inner * inner) || d2 > outer * outer) continue;
            }
            const Body& ball = *balls[i];
            Pair pair;
            pair.a = i;
            pair.b = kStatic;
            pair.user_a = ball.user;
            pair.user_b = s->user;
            pair.ra = ball.radius;
            pair.restitution = ball.restitution * s->restitution;
            pair.friction = ball.friction * s->friction;
            pair.rolling =
                std::clamp(ball.rolling_friction * s->friction + s->rolling_friction * ball.friction, -10.0f, 10.0f);
            pair.report = ball.report && s->report;
            if (shell) {
                const glm::vec3 offset = ball.position - s->position;
                const float d = glm::length(offset);
                // Outward direction; a ball dead centre is treated as resting on the bottom.
                const glm::vec3 out = d > 1e-6f ? offset / d : glm::vec3(0.0f, -1.0f, 0.0f);
                // A ball whose centre is inside meets the inner face; one outside (a ball
                // parked beyond the glass) meets the outer face instead of being dragged in.
                const bool inside = d <= s->radius;
                pair.normal = inside ? -out : out;
                pair.gap = inside ? s->radius - d - ball.radius : d - s->radius - ball.radius;
                pair.reach = inside ? ball.radius - s->radius : s->radius + ball.radius;
                if (pair.gap > shell_guard && pair.gap > margin) continue;
                pair.key = detail::pair_key(ball.slot, s->slot, 0);
                add_pair(pair, dt, shell_guard, vel[i], force_dv[i]);
            } else {
                pair.events = false;
                const glm::vec3 p = ball.position;
                // As far as this ball can get within the slop this step.
                s->mesh->near(p, extent[i] + 0.5f * detail::kContactSlop, [&](std::uint32_t t, glm::vec3 q) {
                    const glm::vec3 d = p - q;
                    const float len = glm::length(d);
                    Pair tri = pair;
                    tri.key = detail::pair_key(ball.slot, s->slot, t + 1);
                    tri.normal = len > 1e-6f ? d / len : s->mesh->face_normal(t);
                    tri.gap = len - ball.radius;
                    add_pair(tri, dt, detail::kContactSlop, vel[i], force_dv[i]);
                });
            }
        }
    }
}

void World::Impl::settle_islands() {
    const std::uint32_t n = static_cast<std::uint32_t>(balls.size());
    for (Pair& p : pairs) {
        if (p.frozen) continue;
        const bool kinematic_a = fixed[p.a], kinematic_b = p.b != kStatic && fixed[p.b];
        if (!kinematic_a && !kinematic_b && p.gap >= -detail::kAwakeOverlap) continue;
        Body& a = *balls[p.a];
        Body* b = p.b == kStatic ? nullptr : balls[p.b];
        // A moving kinematic ball wakes what it touches; a deep overlap keeps both awake.
        if (a.kinematic && awake[p.a] && b && !b->kinematic) activate(*b);
        if (b && b->kinematic && awake[p.b] && !a.kinematic) activate(a);
        if (p.gap < -detail::kAwakeOverlap) {
            if (!a.kinematic) activate(a);
            if (b && !b->kinematic) activate(*b);
        }
    }
    const bool may_sleep = time_to_sleep > 0.0f;
    bool any_still = false;
    for (std::uint32_t i = 0; i < n && !any_still; ++i) {
        const Body& b = *balls[i];
        any_still = b.asleep || (may_sleep && b.still_time > time_to_sleep);
    }
    if (!any_still) return;  // every ball is awake and stays so
    // Islands: dynamic balls joined by their points. One sleeps only as a whole, once every
    // ball in it has stayed still long enough; a ball still moving keeps its island awake.
    island.resize(n);
    std::iota(island.begin(), island.end(), 0u);
    for (const Pair& p : pairs) {
        if (p.b == kStatic || fixed[p.a] || fixed[p.b]) continue;
        detail::unite(island, p.a, p.b);
    }
    // Per root: 1 while every member is ready to sleep.
    ready.assign(n, 1);
    for (std::uint32_t i = 0; i < n; ++i) {
        const Body& b = *balls[i];
        const bool still = b.asleep || (may_sleep && b.still_time > time_to_sleep);
        if (!still) ready[detail::root_of(island, i)] = 0;
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        Body& b = *balls[i];
        const bool sleep = ready[b.kinematic ? i : detail::root_of(island, i)] != 0;
        if (sleep && !b.asleep) {
            b.velocity = vel[i] = glm::vec3(0.0f);
            b.angular = ang[i] = glm::vec3(0.0f);
            force_dv[i] = glm::vec3(0.0f);
        }
        b.asleep = sleep;
        awake[i] = !sleep;
    }
    for (Pair& p : pairs) p.frozen = !awake[p.a] && (p.b == kStatic || !awake[p.b]);
}

PLK_AVX_CLONE void World::Impl::integrate(float) {
    // The last word on the glass: a ball the contacts let get past it (only ever under forces
    // that throw balls about at the speed limit in a crowd) is set back just inside.
    for (const Pair& p : pairs) {
        if (!(p.reach < 0.0f) || !moving[p.a]) continue;
        const glm::vec3 at = p.normal * (p.gap + p.reach) + to_vec3(solver[p.a].dp);
        const float limit = detail::kGlassTolerance - p.reach, d = glm::length(at);
        if (d > limit) solver[p.a].dp += to_v4(at * (limit / d - 1.0f));
    }
    for (std::size_t i = 0; i < balls.size(); ++i) {
        Body& b = *balls[i];
        if (!moving[i]) continue;
        b.velocity = to_vec3(solver[i].v);
        b.angular = to_vec3(solver[i].w);
        b.position += to_vec3(solver[i].dp);
        const glm::vec3 t = to_vec3(turn[i]);
        const float angle = glm::length(t);
        if (angle > 0.0f) {
            const float turned = std::min(angle, kMaxTurn);
            const glm::quat q(sbm::cos(0.5f * turned), t * (sbm::sin(0.5f * turned) / angle));
            b.rotation = glm::normalize(q * b.rotation);
        }
    }
}

PLK_AVX_CLONE void World::Impl::finish(float dt) {
    const float lin2 = linear_sleep * linear_sleep, ang2 = angular_sleep * angular_sleep;
    for (std::size_t i = 0; i < balls.size(); ++i) {
        Body& b = *balls[i];
        if (!awake[i]) continue;
        const bool still = glm::dot(b.velocity, b.velocity) < lin2 && glm::dot(b.angular, b.angular) < ang2;
        b.still_time = still ? b.still_time + dt : 0.0f;
    }
    next_memory.reset(pairs.size());
    for (const Pair& p : pairs) {
        const bool was = p.memory && p.memory->touching;
        detail::PairMemory& m = next_memory.put(p.key);
        if (p.frozen) {
            // Nothing moved: the pair stays as it was.
            if (p.memory) m = *p.memory;
        } else {
            const float limit = was ? detail::kSeparateDistance : detail::kTouchDistance;
            m.touching = p.gap <= limit;
            if (p.row != detail::kNoRow) {
                const detail::ContactSolver::Outcome o = contact_solver.outcome(p.row);
                m.touching = m.touching || o.pushed;
                m.normal_impulse = o.normal_impulse;
                m.friction_impulse = to_vec3(o.friction_impulse);
            }
        }
        if (m.touching && !was && p.report && p.events) contacts.push_back({p.user_a, p.user_b});
    }
    std::swap(memory, next_memory);
}

}  // namespace phys
