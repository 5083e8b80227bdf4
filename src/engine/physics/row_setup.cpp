// The solver's rows for a step: each pair with a point becomes a row, dealt into a batch of
// four first and then set up straight in the batch's lanes, four rows side by side. Every
// lane takes the same operations in the same order as one row worked alone, so the values
// match those of a row-at-a-time set-up to the bit.
#include <cstddef>
#include <algorithm>
#include <cstring>

#include "engine/physics/contact_rules.hpp"
#include "engine/physics/force_math.hpp"
#include "engine/physics/hit_lanes.hpp"
#include "engine/physics/lanes.hpp"
#include "engine/physics/world_impl.hpp"

namespace phys {

using detail::i4;
using detail::kStatic;
using detail::Pair;
using detail::splat;
using detail::v4;

namespace {

// A pair's normal, gap, radii, restitution and friction lie in a row, read as two vectors.
static_assert(offsetof(Pair, gap) == offsetof(Pair, normal) + 12 && offsetof(Pair, ra) == offsetof(Pair, normal) + 16 &&
              offsetof(Pair, rb) == offsetof(Pair, normal) + 20 &&
              offsetof(Pair, restitution) == offsetof(Pair, normal) + 24 &&
              offsetof(Pair, friction) == offsetof(Pair, normal) + 28);
// And a remembered pair's impulses, read as one.
static_assert(offsetof(detail::PairMemory, friction_impulse) == offsetof(detail::PairMemory, normal_impulse) + 4);

v4 load(const void* p) {
    v4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

v4 to_v4(glm::vec3 v, float w = 0.0f) { return v4{v.x, v.y, v.z, w}; }

const detail::PairMemory kForgotten{};

}  // namespace

PLK_AVX_CLONE void World::Impl::build_rows(float dt) {
    const std::size_t n = balls.size();
    const auto sentinel = static_cast<std::uint32_t>(n);
    const float h = dt / static_cast<float>(substeps);
    // A spring stiffer than half the substep rate would not be soft (Box2D holds it to a
    // quarter; half keeps a heap pressed hard from sinking into itself).
    const float hertz = std::min(detail::kContactHertz, detail::kMostHertz / h);
    contact_solver.set_softness(detail::make_softness(hertz, detail::kContactDamping, h),
                                detail::make_softness(detail::kStaticStiffness * hertz, detail::kContactDamping, h), h);
    solver.resize(n + 1);
    damp_v.resize(n);
    damp_w.resize(n);
    substep_dv.resize(n);
    turn.assign(n, v4{0, 0, 0, 0});
    ahead.resize(n);
    made.assign(n, 0.0f);
    mass.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const detail::Body& b = *balls[i];
        const bool moves = awake[i] && !b.kinematic;
        const float inv_mass = moves ? 1.0f / b.mass : 0.0f;
        mass[i] = splat(moves ? b.mass : 0.0f);
        const float inv_inertia = moves ? 1.0f / (0.4f * b.mass * b.radius * b.radius) : 0.0f;
        solver[i].v = to_v4(b.velocity, inv_mass);
        solver[i].w = to_v4(b.angular, inv_inertia);
        // A kinematic ball is already where the game moved it; the substeps carry it there.
        solver[i].dp = to_v4(behind[i]);
        // Drag and the forces a substep at a time, drag first.
        const float dv = moves ? detail::drag_factor(b.drag, h) : 1.0f;
        const float dw = moves ? detail::drag_factor(b.angular_drag, h) : 1.0f;
        damp_v[i] = v4{dv, dv, dv, 1.0f};
        damp_w[i] = v4{dw, dw, dw, 1.0f};
        substep_dv[i] = to_v4(moves ? accel[i] * h : glm::vec3(0.0f));
    }
    solver[n].v = v4{0, 0, 0, 0};
    solver[n].w = v4{0, 0, 0, 0};
    solver[n].dp = v4{0, 0, 0, 0};
    moving.resize(n + 1);
    for (std::size_t i = 0; i <= n; ++i) moving[i] = solver[i].v[3] != 0.0f;

    // Which pairs get a row, in pair order.
    row_ends.clear();
    row_pair.clear();
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        Pair& p = pairs[k];
        if (p.frozen) continue;
        const std::uint32_t ib = p.b == kStatic ? sentinel : p.b;
        if (solver[p.a].v[3] + solver[ib].v[3] == 0.0f) continue;  // two fixed bodies: nothing to solve
        p.row = static_cast<std::uint32_t>(row_ends.size());
        row_ends.push_back({p.a, ib, p.memory && detail::kWarmStart * p.memory->normal_impulse > 0.0f});
        row_pair.push_back(static_cast<std::uint32_t>(k));
    }
    contact_solver.deal(row_ends, moving, sentinel);
    // Only a kinematic ball starts a step away from its place (moving into it over the
    // substeps); every other row starts at its gap.
    bool any_kinematic = false;
    for (std::size_t i = 0; i < n; ++i) any_kinematic = any_kinematic || (fixed[i] && awake[i]);
    for (std::size_t i = 0; i < contact_solver.batch_count(); ++i) {
        set_up_batch(i, dt);
        if (any_kinematic) contact_solver.measure(i, solver);
    }

    // Rolling friction, row by row in pair order; the substeps warm-start it.
    roll_rows.clear();
    const float cap = 1.0f / static_cast<float>(substeps);
    for (std::uint32_t r = 0; r < row_ends.size(); ++r) {
        const Pair& p = pairs[row_pair[r]];
        const float iia = solver[p.a].w[3], iib = solver[row_ends[r].b].w[3];
        if (p.rolling > 0.0f && iia + iib > 0.0f) {
            glm::vec3 spin = ang[p.a] - (p.b == kStatic ? glm::vec3(0.0f) : ang[p.b]);
            spin -= p.normal * glm::dot(spin, p.normal);
            const float len = glm::length(spin);
            if (len > 1e-3f)
                roll_rows.push_back({to_v4(spin / len), r, p.rolling, p.rolling * cap, 1.0f / (iia + iib), 0.0f});
        }
    }
}

PLK_AVX_CLONE void World::Impl::set_up_batch(std::size_t i, float) {
    const std::uint32_t sentinel = static_cast<std::uint32_t>(balls.size());
    const std::uint32_t* const ea = contact_solver.batch_a(i);
    const std::uint32_t* const eb = contact_solver.batch_b(i);
    const std::uint32_t* const er = contact_solver.batch_rows(i);
    // Each lane's inputs as rows of four, turned into one vector per quantity.
    v4 geometry[4], surface[4], memory_of[4], va[4], vb[4], fa[4], fb[4], sva[4], swa[4], svb[4], swb[4];
    i4 real, warm, against_static;
    v4 reach;
    const v4 zero = splat(0.0f);
    for (unsigned l = 0; l < 4; ++l) {
        const bool is_row = er[l] != detail::kNoRow;
        const Pair* p = is_row ? &pairs[row_pair[er[l]]] : nullptr;
        geometry[l] = p ? load(&p->normal) : zero;  // nx, ny, nz, gap
        surface[l] = p ? load(&p->ra) : zero;       // ra, rb, restitution, friction
        const detail::PairMemory* m = p && p->memory ? p->memory : &kForgotten;
        memory_of[l] = load(&m->normal_impulse);  // normal impulse, friction impulse
        // The velocities before this step's forces; the solver bodies for the masses and spins.
        va[l] = ea[l] < sentinel ? to_v4(vel[ea[l]]) : zero;
        vb[l] = eb[l] < sentinel ? to_v4(vel[eb[l]]) : zero;
        fa[l] = ea[l] < sentinel ? substep_dv[ea[l]] : zero;
        fb[l] = eb[l] < sentinel ? substep_dv[eb[l]] : zero;
        sva[l] = solver[ea[l]].v;
        swa[l] = solver[ea[l]].w;
        svb[l] = solver[eb[l]].v;
        swb[l] = solver[eb[l]].w;
        real[l] = is_row ? -1 : 0;
        warm[l] = p && p->memory ? -1 : 0;
        against_static[l] = eb[l] == sentinel ? -1 : 0;
        reach[l] = p ? p->reach : 0.0f;
    }
    detail::transpose(geometry);
    detail::transpose(surface);
    detail::transpose(memory_of);
    detail::transpose(va);
    detail::transpose(vb);
    detail::transpose(fa);
    detail::transpose(fb);
    detail::transpose(sva);
    detail::transpose(swa);
    detail::transpose(svb);
    detail::transpose(swb);
    const v4 nx = geometry[0], ny = geometry[1], nz = geometry[2], gap = geometry[3];
    const v4 ra = surface[0], rb = against_static ? zero : surface[1], e = surface[2], mu = surface[3];
    const v4 ni = memory_of[0], fx = memory_of[1], fy = memory_of[2], fz = memory_of[3];
    const v4 ima = sva[3], imb = svb[3];
    const v4 wax = swa[0], way = swa[1], waz = swa[2], iia = swa[3];
    const v4 wbx = swb[0], wby = swb[1], wbz = swb[2], iib = swb[3];
    const v4 one = splat(1.0f);

    detail::RowQuad& q = contact_solver.values(i);
    auto keep = [&](v4 x) { return real ? x : zero; };
    q.nx = keep(nx);
    q.ny = keep(ny);
    q.nz = keep(nz);
    q.ra = keep(ra);
    q.rb = keep(rb);
    q.mass_n = keep(one / (ima + imb));
    q.gap = keep(gap);
    q.sep = q.gap;
    // The normal velocity before this step's forces, which the bounce turns round, and what
    // a substep's share of the forces adds to it.
    const v4 dvx = va[0] - vb[0], dvy = va[1] - vb[1], dvz = va[2] - vb[2];
    q.closing = keep(dvx * nx + dvy * ny + dvz * nz);
    q.pull = keep((fa[0] - fb[0]) * nx + (fa[1] - fb[1]) * ny + (fa[2] - fb[2]) * nz);
    q.e = keep(e);
    q.stiff = (ima == zero) | (imb == zero);
    // Friction opposes the sliding at the point of contact.
    const v4 cx = wax * ra + wbx * rb, cy = way * ra + wby * rb, cz = waz * ra + wbz * rb;
    const v4 sx = dvx - (cy * nz - ny * cz), sy = dvy - (cz * nx - nz * cx), sz = dvz - (cx * ny - nx * cy);
    const v4 along = sx * nx + sy * ny + sz * nz;
    const v4 lx = sx - nx * along, ly = sy - ny * along, lz = sz - nz * along;
    const v4 lateral2 = lx * lx + ly * ly + lz * lz;
    const v4 lateral = detail::vsqrt(lateral2);
    // With no sliding, any direction across the normal.
    const auto slides = lateral2 > splat(1.1920929e-7f);
    v4 px = zero, py = zero, pz = zero;
    if (detail::lane_mask(~slides) != 0) detail::across(nx, ny, nz, px, py, pz);
    const v4 tx = slides ? lx / lateral : px, ty = slides ? ly / lateral : py, tz = slides ? lz / lateral : pz;
    q.tx = keep(tx);
    q.ty = keep(ty);
    q.tz = keep(tz);
    q.ntx = keep(ny * tz - ty * nz);
    q.nty = keep(nz * tx - tz * nx);
    q.ntz = keep(nx * ty - tx * ny);
    q.mass_t = keep(one / (ima + imb + ra * ra * iia + rb * rb * iib));
    q.mu = keep(mu);
    const v4 warm_start = splat(detail::kWarmStart);
    q.jn = warm ? warm_start * ni : zero;
    q.jt = warm ? warm_start * (fx * tx + fy * ty + fz * tz) : zero;
    q.jn_max = zero;
    q.work = zero;
    if (i < contact_solver.glass_begin()) return;
    // Against the hollow glass, where the ball sat relative to the glass's centre: the
    // normal times its distance, which is the gap plus the signed reach.
    detail::ShellQuad& g = contact_solver.shell(i);
    const v4 at = gap + reach;
    g.ox = nx * at;
    g.oy = ny * at;
    g.oz = nz * at;
    g.reach = reach;
    g.inverse_reach2 = reach != zero ? one / (reach * reach) : zero;
    g.vx = keep(va[0]);
    g.vy = keep(va[1]);
    g.vz = keep(va[2]);
    g.fx = keep(fa[0]);
    g.fy = keep(fa[1]);
    g.fz = keep(fa[2]);
}

}  // namespace phys
