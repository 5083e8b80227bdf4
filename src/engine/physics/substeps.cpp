// The substeps of a step: drag and a share of the forces, the warm start, the sweeps that
// push overlaps apart, the moves, the sweep that takes the push's speed away again; then the
// bounce, guarded so that it makes no energy.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/physics/contact_rules.hpp"
#include "engine/physics/speed_limit.hpp"
#include "engine/physics/union_find.hpp"
#include "engine/physics/world_impl.hpp"

namespace phys {

using detail::v4;

void World::Impl::solve(float dt) {
    const float h = dt / static_cast<float>(substeps);
    for (int s = 0; s < substeps; ++s) {
        integrate_velocities(s == 0);
        // The glass's rows are aimed where the positions last moved, with the velocities as
        // they were then (the relax sweep measures the other rows for the next substep).
        if (s == 0) contact_solver.aim_at_glass(solver);
        // The sweeps besides the relax sweeps push, spread over the substeps, the first ones
        // taking the remainder, at least one each.
        const int pushing = iterations - substeps;
        const int sweeps = std::max(1, pushing / substeps + (s < pushing % substeps ? 1 : 0));
        const float shares = static_cast<float>(s + 1);
        contact_solver.warm_start(solver, roll_rows);
        for (int k = 0; k < sweeps; ++k) contact_solver.sweep(solver, roll_rows, true, shares);
        integrate_positions(h);
        contact_solver.aim_at_glass(solver);
        contact_solver.sweep(solver, roll_rows, false, shares);
    }
    bounce();
    limit_speeds();
}

void World::Impl::bounce() {
    const std::size_t n = balls.size();
    before_bounce.resize(n);
    for (std::size_t i = 0; i < n; ++i) before_bounce[i] = solver[i].v;
    if (!contact_solver.bounce(solver, detail::kRestitutionThreshold)) return;
    // Rows bounce one after another, and in a cluster of balls one row's bounce changes what
    // its neighbours then see: together they can give back more than the cluster's contacts
    // took out, which would make energy. So within each cluster (balls joined by rows) the
    // bounce gives back at most e^2 of the energy its bouncing rows took out this step, less
    // what any row gave and what the forces gave beyond their work (see integrate_positions),
    // and is scaled down as a whole where it would give more.
    island.resize(n);
    std::iota(island.begin(), island.end(), 0u);
    for (const detail::RowEnds& r : row_ends)
        if (moving[r.a] && moving[r.b]) detail::unite(island, r.a, r.b);
    for (std::uint32_t i = 0; i < n; ++i) island[i] = detail::root_of(island, i);
    allowance.assign(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) allowance[island[i]] -= made[i];
    contact_solver.add_allowances(island, moving, detail::kRestitutionThreshold, allowance);
    // Per cluster, what the bounce gives: gain(t) = t * linear + t^2 * square, for the share t of it.
    linear.assign(n, 0.0f);
    square.assign(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        if (!moving[i]) continue;
        const v4 d = solver[i].v - before_bounce[i];
        const v4 m = mass[i] * (before_bounce[i] * d), q = mass[i] * (d * d);
        linear[island[i]] += m[0] + m[1] + m[2];
        square[island[i]] += 0.5f * (q[0] + q[1] + q[2]);
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (!moving[i]) continue;
        const std::uint32_t root = island[i];
        const float l = linear[root], q = square[root], allowed = std::max(allowance[root], 0.0f);
        if (!(l + q > allowed)) continue;
        // The largest share within the allowance (the gain grows with the share past the
        // smaller root, which is at most zero).
        const float share =
            q > 0.0f ? std::clamp((std::sqrt(std::max(l * l + 4.0f * q * allowed, 0.0f)) - l) / (2.0f * q), 0.0f, 1.0f)
                     : 0.0f;
        solver[i].v = before_bounce[i] + (solver[i].v - before_bounce[i]) * v4{share, share, share, 0.0f};
    }
}

PLK_AVX_CLONE void World::Impl::integrate_velocities(bool first) {
    for (std::size_t i = 0; i < balls.size(); ++i) {
        if (!moving[i]) continue;
        solver[i].v = solver[i].v * damp_v[i] + substep_dv[i];
        solver[i].w = solver[i].w * damp_w[i];
        // The glass is first aimed with these velocities (later the moves are held to the
        // limits, see integrate_positions).
        if (first) detail::limit_length(solver[i].v, max_speed);
        ahead[i] = solver[i].v;
    }
}

PLK_AVX_CLONE void World::Impl::integrate_positions(float h) {
    const v4 step{h, h, h, 0.0f};
    for (std::size_t i = 0; i < balls.size(); ++i) {
        if (!awake[i]) continue;
        detail::SolverBody& b = solver[i];
        if (moving[i]) {
            detail::limit_length(b.v, max_speed);
            detail::limit_length(b.w, max_spin);
            // The forces gave this substep's velocity their share of speed; the ball then
            // moves with the velocity its contacts left. Where they slowed it along the
            // forces, the forces gave more than the move takes back from the potential.
            const v4 d = mass[i] * ((ahead[i] - b.v) * substep_dv[i]);
            made[i] += d[0] + d[1] + d[2];
        }
        b.dp += b.v * step;
        turn[i] += b.w * step;
    }
}

void World::Impl::limit_speeds() {
    for (std::size_t i = 0; i < balls.size(); ++i) {
        if (!moving[i]) continue;
        detail::limit_length(solver[i].v, max_speed);
        detail::limit_length(solver[i].w, max_spin);
    }
}

}  // namespace phys
