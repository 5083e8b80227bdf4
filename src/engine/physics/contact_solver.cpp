#include "engine/physics/contact_solver.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/physics/contact_rules.hpp"

namespace phys::detail {
namespace {

inline float dot3(v4 a, v4 b) {
    const v4 m = a * b;
    return m[0] + m[1] + m[2];
}

// True when any lane of the mask is set; when all are.
inline bool any(i4 mask) {
    std::uint64_t half[2];
    std::memcpy(half, &mask, sizeof half);
    return (half[0] | half[1]) != 0;
}

inline bool all(i4 mask) { return !any(~mask); }

constexpr std::uint32_t kWindow = 64;  // batches dealt at once (bits of a mask)

// Turns batch k's rows against the hollow sphere (see measure), given its A bodies'
// velocities and moves by lane.
__attribute__((always_inline)) inline void aim(RowQuad& k, const ShellQuad& g, v4 h, v4 vx, v4 vy, v4 vz, v4 dx,
                                               v4 dy, v4 dz) {
    const v4 zero = splat(0.0f), one = splat(1.0f);
    const auto curved = g.reach != zero;
    // Where the ball is; where its straight path meets the glass this substep (time tau),
    // and where gliding along the glass from there takes it by the end of the substep.
    // A ball meeting the glass is then aimed at the point it meets, and a ball gliding
    // along the glass at where it is heading. The outer face is convex: its plane at the
    // ball is safe as it is.
    const v4 px = g.ox + dx, py = g.oy + dy, pz = g.oz + dz;
    const v4 a = vx * vx + vy * vy + vz * vz, b = px * vx + py * vy + pz * vz;
    const v4 c = px * px + py * py + pz * pz - g.reach * g.reach;
    const v4 root = vsqrt(vmax(b * b - a * c, zero));
    // The exit root of |p + v t| = reach, in the form that does not cancel.
    const v4 exit = b > zero ? -c / (b + root) : (root - b) / (a > zero ? a : one);
    const auto inner = g.reach < zero, moves = a > splat(1e-12f);
    // Within this substep: a ball that meets the glass later (or on its far side) is
    // aimed at where it gets to, near its own line from the centre, so that a
    // neighbour's push towards the near glass still meets the glass.
    const v4 tau = (inner & moves & (c < zero)) ? vmin(vmax(exit, zero), h) : zero;
    const v4 hx = px + vx * tau, hy = py + vy * tau, hz = pz + vz * tau;
    const v4 hr = (hx * vx + hy * vy + hz * vz) * g.inverse_reach2;
    const v4 slide = inner ? vmax(h - tau, zero) : zero;
    const v4 qx = hx + (vx - hx * hr) * slide, qy = hy + (vy - hy * hr) * slide, qz = hz + (vz - hz * hr) * slide;
    const v4 len = vsqrt(qx * qx + qy * qy + qz * qz);
    const auto aimed = curved & (len > splat(1e-6f));
    const v4 inv = one / (aimed ? len : one);
    const v4 ux = qx * inv, uy = qy * inv, uz = qz * inv;
    // The inner face's normal points to the centre, the outer face's away from it.
    const v4 side = g.reach > zero ? one : -one;
    const v4 nx = side * ux, ny = side * uy, nz = side * uz;
    const v4 s = side * (ux * px + uy * py + uz * pz) - g.reach;
    const v4 gap = s - (nx * dx + ny * dy + nz * dz);
    // The friction direction kept, turned across the new normal.
    const v4 along = nx * k.tx + ny * k.ty + nz * k.tz;
    const v4 lx = k.tx - nx * along, ly = k.ty - ny * along, lz = k.tz - nz * along;
    const v4 l2 = lx * lx + ly * ly + lz * lz;
    const auto keeps = l2 > splat(1e-6f);
    const v4 il = one / vsqrt(keeps ? l2 : one);
    v4 tx = lx * il, ty = ly * il, tz = lz * il;
    if (!all(keeps)) {
        v4 cx, cy, cz;
        across(nx, ny, nz, cx, cy, cz);
        tx = keeps ? tx : cx, ty = keeps ? ty : cy, tz = keeps ? tz : cz;
    }
    k.nx = aimed ? nx : k.nx;
    k.ny = aimed ? ny : k.ny;
    k.nz = aimed ? nz : k.nz;
    k.gap = aimed ? gap : k.gap;
    k.tx = aimed ? tx : k.tx;
    k.ty = aimed ? ty : k.ty;
    k.tz = aimed ? tz : k.tz;
    k.ntx = aimed ? ny * tz - ty * nz : k.ntx;
    k.nty = aimed ? nz * tx - tz * nx : k.nty;
    k.ntz = aimed ? nx * ty - tx * ny : k.ntz;
}


}  // namespace

Softness make_softness(float hertz, float damping_ratio, float h) {
    if (!(hertz > 0.0f)) return {};
    const float omega = 2.0f * 3.14159265f * hertz;
    const float a1 = 2.0f * damping_ratio + h * omega;
    const float a2 = h * omega * a1;
    const float a3 = 1.0f / (1.0f + a2);
    return {omega / a1, a2 * a3, a3};
}

void ContactSolver::deal(const std::vector<RowEnds>& rows, const std::vector<std::uint8_t>& moving,
                         std::uint32_t sentinel) {
    batch_count_ = 0;
    where_.resize(rows.size());
    used_.resize(moving.size());
    // Rows that pushed last step first: those that stay idle (speculative points never
    // reached) then tend to share batches, and such a batch skips its friction. One pass
    // sorts the rows into the three kinds, each kept in row order, without a branch (the
    // kinds come mixed).
    const std::size_t count = rows.size();
    pending_.resize(count);
    idle_.resize(count);
    glass_.resize(count);
    std::size_t pushed = 0, idle = 0, glass = 0;
    for (std::uint32_t r = 0; r < count; ++r) {
        const bool wall = rows[r].b == sentinel, push = rows[r].pushed;
        pending_[pushed] = idle_[idle] = glass_[glass] = r;
        pushed += !wall && push;
        idle += !wall && !push;
        glass += wall;
    }
    std::copy_n(idle_.begin(), idle, pending_.begin() + static_cast<std::ptrdiff_t>(pushed));
    pending_.resize(pushed + idle);
    deal_pending(rows, moving, sentinel);
    // Rows against the glass and meshes last: after every sweep each ball then meets the
    // wall after its neighbours' pushes, so no push is left to carry it through.
    glass_begin_ = batch_count_;
    pending_.assign(glass_.begin(), glass_.begin() + static_cast<std::ptrdiff_t>(glass));
    deal_pending(rows, moving, sentinel);
    shells_.resize(batch_count_ - glass_begin_);
}

void ContactSolver::deal_pending(const std::vector<RowEnds>& rows, const std::vector<std::uint8_t>& moving,
                                 std::uint32_t sentinel) {
    // Greedy, in row order: each row goes to the first batch of the window that has room and
    // none of its moving bodies; rows that fit nowhere wait for the next window.
    while (!pending_.empty()) {
        std::fill(used_.begin(), used_.end(), 0u);
        std::uint64_t open = ~0ull;
        std::uint8_t count[kWindow] = {};
        std::uint32_t members[kWindow][4];
        deferred_.clear();
        for (std::uint32_t r : pending_) {
            const RowEnds& row = rows[r];
            std::uint64_t taken = 0;
            if (moving[row.a]) taken |= used_[row.a];
            if (moving[row.b]) taken |= used_[row.b];
            const std::uint64_t free = open & ~taken;
            if (!free) {
                deferred_.push_back(r);
                continue;
            }
            const unsigned k = static_cast<unsigned>(__builtin_ctzll(free));
            members[k][count[k]++] = r;
            if (count[k] == 4) open &= ~(1ull << k);
            if (moving[row.a]) used_[row.a] |= 1ull << k;
            if (moving[row.b]) used_[row.b] |= 1ull << k;
        }
        for (unsigned k = 0; k < kWindow; ++k) {
            if (!count[k]) continue;
            const auto at = static_cast<std::uint32_t>(batch_count_++);
            if (at == batches_.size()) batches_.emplace_back();
            Batch& batch = batches_[at];
            for (unsigned l = 0; l < 4; ++l) {
                if (l >= count[k]) {
                    batch.a[l] = batch.b[l] = sentinel;
                    batch.row[l] = kNoRow;
                    continue;
                }
                const RowEnds& row = rows[members[k][l]];
                where_[members[k][l]] = at * 4 + l;
                batch.a[l] = row.a;
                batch.b[l] = row.b;
                batch.row[l] = members[k][l];
            }
        }
        pending_.swap(deferred_);
    }
}

void ContactSolver::set_softness(Softness soft, Softness stiff, float h) {
    soft_ = soft;
    stiff_ = stiff;
    h_ = h;
    inv_h_ = 1.0f / h;
}

// The normal impulse a sweep adds, from the row's separation as last measured: a pair still
// apart may close by its gap this substep; an overlap is pushed apart by the soft spring
// (the glass and the meshes give nothing: a ball pressed into them by its neighbours goes no
// deeper, and its overlap is pushed out at the stiff spring's pace), or in the relax sweep
// only kept from deepening.
template <bool kFixedB, bool kPush>
__attribute__((always_inline)) inline v4 ContactSolver::normal_impulse(const RowQuad& k, v4 vn) const {
    const v4 zero = splat(0.0f);
    const auto apart = k.sep > zero;
    const v4 ahead = k.sep * splat(inv_h_);
    if constexpr (!kPush) {
        return -(k.mass_n * (vn + (apart ? ahead : zero)));
    } else if constexpr (kFixedB) {
        const v4 push = vmax(splat(stiff_.bias_rate) * k.sep, splat(-kMaxPushSpeed));
        return -(k.mass_n * (vn + (apart ? ahead : push)));
    } else {
        const v4 rate = k.stiff ? splat(stiff_.bias_rate) : splat(soft_.bias_rate);
        const v4 push = vmax(rate * k.sep, splat(-kMaxPushSpeed));
        const v4 mass_scale = k.stiff ? splat(stiff_.mass_scale) : splat(soft_.mass_scale);
        const v4 impulse_scale = k.stiff ? splat(stiff_.impulse_scale) : splat(soft_.impulse_scale);
        return apart ? -(k.mass_n * (vn + ahead)) : -(k.mass_n * mass_scale * (vn + push)) - impulse_scale * k.jn;
    }
}

PLK_AVX_CLONE void ContactSolver::aim_at_glass(const std::vector<SolverBody>& bodies) {
    const v4 zero = splat(0.0f), h = splat(h_);
    for (std::size_t i = glass_begin_; i < batch_count_; ++i) {
        const ShellQuad& g = shells_[i - glass_begin_];
        const auto curved = g.reach != zero;
        Batch& k = batches_[i];
        const SolverBody* A[4] = {&bodies[k.a[0]], &bodies[k.a[1]], &bodies[k.a[2]], &bodies[k.a[3]]};
        v4 vx = A[0]->v, vy = A[1]->v, vz = A[2]->v, im = A[3]->v;
        v4 dx = A[0]->dp, dy = A[1]->dp, dz = A[2]->dp, d3 = A[3]->dp;
        transpose(vx, vy, vz, im);
        transpose(dx, dy, dz, d3);
        if (any(curved)) aim(k, g, h, vx, vy, vz, dx, dy, dz);
        // Every row measured afresh: a triangle's plane stays, a turned row's is new.
        k.sep = k.gap + (k.nx * dx + k.ny * dy + k.nz * dz);
    }
}

PLK_AVX_CLONE void ContactSolver::measure(std::size_t i, const std::vector<SolverBody>& bodies) {
    Batch& k = batches_[i];
    const SolverBody* A[4] = {&bodies[k.a[0]], &bodies[k.a[1]], &bodies[k.a[2]], &bodies[k.a[3]]};
    const SolverBody* B[4] = {&bodies[k.b[0]], &bodies[k.b[1]], &bodies[k.b[2]], &bodies[k.b[3]]};
    v4 dax = A[0]->dp, day = A[1]->dp, daz = A[2]->dp, da3 = A[3]->dp;
    v4 dbx = B[0]->dp, dby = B[1]->dp, dbz = B[2]->dp, db3 = B[3]->dp;
    transpose(dax, day, daz, da3);
    transpose(dbx, dby, dbz, db3);
    k.sep = k.gap + (k.nx * (dax - dbx) + k.ny * (day - dby) + k.nz * (daz - dbz));
}

// Inlined, so that it is built along with each build of sweep.
template <bool kFixedB, bool kPush>
__attribute__((always_inline)) inline void ContactSolver::solve_batch(Batch& k, ShellQuad* g, SolverBody* body,
                                                                     v4 shares) const {
    const v4 zero = splat(0.0f);
    SolverBody* A[4] = {body + k.a[0], body + k.a[1], body + k.a[2], body + k.a[3]};
    SolverBody* B[4] = {body + k.b[0], body + k.b[1], body + k.b[2], body + k.b[3]};
    // A batch against the glass: every B is the static sentinel, all zeros. The same
    // sums with zeros, so the results match the general case bit for bit.
    v4 vax = A[0]->v, vay = A[1]->v, vaz = A[2]->v, ima = A[3]->v;
    v4 vbx = zero, vby = zero, vbz = zero, imb = zero;
    if constexpr (!kFixedB) vbx = B[0]->v, vby = B[1]->v, vbz = B[2]->v, imb = B[3]->v;
    transpose(vax, vay, vaz, ima);
    if constexpr (!kFixedB) transpose(vbx, vby, vbz, imb);
    v4 wax = zero, way = zero, waz = zero, iia = zero, wbx = zero, wby = zero, wbz = zero, iib = zero;
    bool spun = false;
    auto load_spins = [&] {
        wax = A[0]->w, way = A[1]->w, waz = A[2]->w, iia = A[3]->w;
        if constexpr (!kFixedB) wbx = B[0]->w, wby = B[1]->w, wbz = B[2]->w, iib = B[3]->w;
        transpose(wax, way, waz, iia);
        if constexpr (!kFixedB) transpose(wbx, wby, wbz, iib);
        spun = true;
    };

    // Normal: never pulls.
    const v4 vn = k.nx * (vax - vbx) + k.ny * (vay - vby) + k.nz * (vaz - vbz);
    // The relax sweep comes first after the positions moved (with these velocities): it
    // measures the rows for itself and for the next substep's pushing sweeps. The glass's
    // rows were measured as they were aimed.
    if constexpr (!kPush && !kFixedB) k.sep += splat(h_) * vn;
    const v4 impulse = normal_impulse<kFixedB, kPush>(k, vn);
    const v4 jn = vmax(zero, k.jn + impulse);
    const v4 dn = jn - k.jn;
    k.jn = jn;
    // An impulse dn changes the normal velocity by dn (ima + imb): its work is dn times the
    // mean of the normal velocity before and after.
    k.work += dn * (vn + splat(0.5f) * dn * (ima + imb));
    // The bounce turns round the speed the pair met with (see RowQuad::closing).
    const auto first = (k.jn_max == zero) & (jn > zero);
    if (any(first)) {
        if constexpr (kFixedB) {
            const v4 own = k.nx * (g->vx + g->fx * shares) + k.ny * (g->vy + g->fy * shares) +
                           k.nz * (g->vz + g->fz * shares);
            k.closing = first ? vmax(vn, own) : k.closing;
        } else {
            k.closing = first ? vmax(vn, k.closing + k.pull * shares) : k.closing;
        }
    }
    k.jn_max = vmax(k.jn_max, jn);
    // Friction along t, within mu times the normal impulse: nothing to do while no
    // lane pushes or holds a friction impulse; and with no normal change either, nothing
    // moves at all (as for most rows kept only in case they meet).
    const v4 limit = k.mu * jn;
    const bool sliding = any((limit != zero) | (k.jt != zero));
    if (!sliding && !any(dn != zero)) return;
    const v4 pa = dn * ima, pb = dn * imb;
    vax += k.nx * pa;
    vay += k.ny * pa;
    vaz += k.nz * pa;
    vbx -= k.nx * pb;
    vby -= k.ny * pb;
    vbz -= k.nz * pb;
    if (sliding) {
        if (!spun) load_spins();
        const v4 vt = k.tx * (vax - vbx) + k.ty * (vay - vby) + k.tz * (vaz - vbz) -
                      (k.ntx * (k.ra * wax + k.rb * wbx) + k.nty * (k.ra * way + k.rb * wby) +
                       k.ntz * (k.ra * waz + k.rb * wbz));
        const v4 jt = vmin(limit, vmax(-limit, k.jt - vt * k.mass_t));
        const v4 dt = jt - k.jt;
        k.jt = jt;
        const v4 qa = dt * ima, qb = dt * imb;
        vax += k.tx * qa;
        vay += k.ty * qa;
        vaz += k.tz * qa;
        vbx -= k.tx * qb;
        vby -= k.ty * qb;
        vbz -= k.tz * qb;
        const v4 ta = dt * k.ra * iia, tb = dt * k.rb * iib;
        wax -= k.ntx * ta;
        way -= k.nty * ta;
        waz -= k.ntz * ta;
        wbx -= k.ntx * tb;
        wby -= k.nty * tb;
        wbz -= k.ntz * tb;
    }
    transpose(vax, vay, vaz, ima);
    if (spun) transpose(wax, way, waz, iia);
    if constexpr (!kFixedB) {
        transpose(vbx, vby, vbz, imb);
        // B first: a fixed body shared with another lane's A is unchanged either way.
        B[0]->v = vbx, B[1]->v = vby, B[2]->v = vbz, B[3]->v = imb;
        if (spun) {
            transpose(wbx, wby, wbz, iib);
            B[0]->w = wbx, B[1]->w = wby, B[2]->w = wbz, B[3]->w = iib;
        }
    }
    A[0]->v = vax, A[1]->v = vay, A[2]->v = vaz, A[3]->v = ima;
    if (spun) A[0]->w = wax, A[1]->w = way, A[2]->w = waz, A[3]->w = iia;
}

PLK_AVX_CLONE void ContactSolver::sweep(std::vector<SolverBody>& bodies, std::vector<RollRow>& roll, bool push,
                                        float shares) {
    SolverBody* body = bodies.data();
    const v4 n = splat(shares);
    // Only the batches from glass_begin_ on are against static bodies alone.
    for (std::size_t i = 0; i < glass_begin_; ++i) {
        if (push) solve_batch<false, true>(batches_[i], nullptr, body, n);
        else solve_batch<false, false>(batches_[i], nullptr, body, n);
    }
    for (std::size_t i = glass_begin_; i < batch_count_; ++i) {
        ShellQuad* g = &shells_[i - glass_begin_];
        if (push) solve_batch<true, true>(batches_[i], g, body, n);
        else solve_batch<true, false>(batches_[i], g, body, n);
    }
    for (RollRow& rr : roll) {
        const std::uint32_t at = where_[rr.row];
        const Batch& k = batches_[at >> 2];
        SolverBody& a = body[k.a[at & 3]];
        SolverBody& b = body[k.b[at & 3]];
        const float limit = std::min(rr.limit * k.jn[at & 3], rr.cap);
        const float spin = dot3(rr.axis, a.w - b.w);
        const float j = std::clamp(rr.j - spin * rr.mass, -limit, limit);
        const float d = j - rr.j;
        rr.j = j;
        a.w += rr.axis * (d * a.w[3]);
        b.w -= rr.axis * (d * b.w[3]);
    }
}

PLK_AVX_CLONE void ContactSolver::warm_start(std::vector<SolverBody>& bodies, const std::vector<RollRow>& roll) {
    SolverBody* body = bodies.data();
    const v4 zero = splat(0.0f);
    for (std::size_t i = 0; i < batch_count_; ++i) {
        Batch& k = batches_[i];
        if (!any((k.jn != zero) | (k.jt != zero))) continue;
        SolverBody* A[4] = {body + k.a[0], body + k.a[1], body + k.a[2], body + k.a[3]};
        SolverBody* B[4] = {body + k.b[0], body + k.b[1], body + k.b[2], body + k.b[3]};
        v4 vax = A[0]->v, vay = A[1]->v, vaz = A[2]->v, ima = A[3]->v;
        v4 wax = A[0]->w, way = A[1]->w, waz = A[2]->w, iia = A[3]->w;
        v4 vbx = B[0]->v, vby = B[1]->v, vbz = B[2]->v, imb = B[3]->v;
        v4 wbx = B[0]->w, wby = B[1]->w, wbz = B[2]->w, iib = B[3]->w;
        transpose(vax, vay, vaz, ima);
        transpose(wax, way, waz, iia);
        transpose(vbx, vby, vbz, imb);
        transpose(wbx, wby, wbz, iib);
        const v4 vn = k.nx * (vax - vbx) + k.ny * (vay - vby) + k.nz * (vaz - vbz);
        k.work += k.jn * (vn + splat(0.5f) * k.jn * (ima + imb));
        const v4 pa = k.jn * ima, qa = k.jt * ima, pb = k.jn * imb, qb = k.jt * imb;
        vax += k.nx * pa + k.tx * qa;
        vay += k.ny * pa + k.ty * qa;
        vaz += k.nz * pa + k.tz * qa;
        vbx -= k.nx * pb + k.tx * qb;
        vby -= k.ny * pb + k.ty * qb;
        vbz -= k.nz * pb + k.tz * qb;
        const v4 ta = k.jt * k.ra * iia, tb = k.jt * k.rb * iib;
        wax -= k.ntx * ta;
        way -= k.nty * ta;
        waz -= k.ntz * ta;
        wbx -= k.ntx * tb;
        wby -= k.nty * tb;
        wbz -= k.ntz * tb;
        transpose(vax, vay, vaz, ima);
        transpose(wax, way, waz, iia);
        transpose(vbx, vby, vbz, imb);
        transpose(wbx, wby, wbz, iib);
        // B first: a fixed body shared with another lane's A is unchanged either way.
        B[0]->v = vbx, B[1]->v = vby, B[2]->v = vbz, B[3]->v = imb;
        B[0]->w = wbx, B[1]->w = wby, B[2]->w = wbz, B[3]->w = iib;
        A[0]->v = vax, A[1]->v = vay, A[2]->v = vaz, A[3]->v = ima;
        A[0]->w = wax, A[1]->w = way, A[2]->w = waz, A[3]->w = iia;
    }
    for (const RollRow& rr : roll) {
        if (rr.j == 0.0f) continue;
        const std::uint32_t at = where_[rr.row];
        const Batch& k = batches_[at >> 2];
        SolverBody& a = body[k.a[at & 3]];
        SolverBody& b = body[k.b[at & 3]];
        a.w += rr.axis * (rr.j * a.w[3]);
        b.w -= rr.axis * (rr.j * b.w[3]);
    }
}

void ContactSolver::add_allowances(const std::vector<std::uint32_t>& cluster, const std::vector<std::uint8_t>& moving,
                                   float threshold, std::vector<float>& allowance) const {
    for (std::size_t i = 0; i < batch_count_; ++i) {
        const Batch& k = batches_[i];
        for (unsigned l = 0; l < 4; ++l) {
            if (k.row[l] == kNoRow) continue;
            const float e = k.e[l], work = k.work[l];
            const bool bounces = k.closing[l] < -threshold && k.jn_max[l] > 0.0f && e > 0.0f;
            const float add = work > 0.0f ? -work : bounces ? -e * e * work : 0.0f;
            if (add != 0.0f) allowance[cluster[moving[k.a[l]] ? k.a[l] : k.b[l]]] += add;
        }
    }
}

PLK_AVX_CLONE bool ContactSolver::bounce(std::vector<SolverBody>& bodies, float threshold) {
    SolverBody* body = bodies.data();
    const v4 zero = splat(0.0f);
    bool bounced = false;
    for (std::size_t i = 0; i < batch_count_; ++i) {
        Batch& k = batches_[i];
        const auto bounces = (k.closing < splat(-threshold)) & (k.jn_max > zero) & (k.e > zero);
        if (!any(bounces)) continue;
        bounced = true;
        SolverBody* A[4] = {body + k.a[0], body + k.a[1], body + k.a[2], body + k.a[3]};
        SolverBody* B[4] = {body + k.b[0], body + k.b[1], body + k.b[2], body + k.b[3]};
        v4 vax = A[0]->v, vay = A[1]->v, vaz = A[2]->v, ima = A[3]->v;
        v4 vbx = B[0]->v, vby = B[1]->v, vbz = B[2]->v, imb = B[3]->v;
        transpose(vax, vay, vaz, ima);
        transpose(vbx, vby, vbz, imb);
        const v4 vn = k.nx * (vax - vbx) + k.ny * (vay - vby) + k.nz * (vaz - vbz);
        const v4 impulse = k.mass_n * (-(k.e * k.closing) - vn);
        const v4 jn = bounces ? vmax(zero, k.jn + impulse) : k.jn;
        const v4 dn = jn - k.jn;
        k.jn = jn;
        const v4 pa = dn * ima, pb = dn * imb;
        vax += k.nx * pa;
        vay += k.ny * pa;
        vaz += k.nz * pa;
        vbx -= k.nx * pb;
        vby -= k.ny * pb;
        vbz -= k.nz * pb;
        transpose(vax, vay, vaz, ima);
        transpose(vbx, vby, vbz, imb);
        B[0]->v = vbx, B[1]->v = vby, B[2]->v = vbz, B[3]->v = imb;
        A[0]->v = vax, A[1]->v = vay, A[2]->v = vaz, A[3]->v = ima;
    }
    return bounced;
}

}  // namespace phys::detail
