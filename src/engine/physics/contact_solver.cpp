#include "engine/physics/contact_solver.hpp"

#include <algorithm>
#include <cstring>

namespace phys::detail {
namespace {

inline float dot3(v4 a, v4 b) {
    const v4 m = a * b;
    return m[0] + m[1] + m[2];
}

constexpr std::uint32_t kWindow = 64;  // batches dealt at once (bits of a mask)

}  // namespace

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
    pending_.assign(glass_.begin(), glass_.begin() + static_cast<std::ptrdiff_t>(glass));
    deal_pending(rows, moving, sentinel);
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
            batch.fixed_b = true;
            for (unsigned l = 0; l < 4; ++l) {
                if (l >= count[k]) {
                    batch.a[l] = batch.b[l] = sentinel;
                    batch.row[l] = kNoRow;
                    continue;
                }
                const RowEnds& row = rows[members[k][l]];
                batch.fixed_b = batch.fixed_b && row.b == sentinel;
                where_[members[k][l]] = at * 4 + l;
                batch.a[l] = row.a;
                batch.b[l] = row.b;
                batch.row[l] = members[k][l];
            }
        }
        pending_.swap(deferred_);
    }
}

// Inlined, so that it is built along with each build of solve.
template <bool kFixedB>
__attribute__((always_inline)) inline void ContactSolver::solve_batch(Batch& k, SolverBody* body) {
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

    // Normal: never pulls, aims at the row's parting speed.
    const v4 vn = k.nx * (vax - vbx) + k.ny * (vay - vby) + k.nz * (vaz - vbz);
    const v4 jn = vmax(zero, k.jn + (k.target - vn) * k.mass_n);
    const v4 dn = jn - k.jn;
    k.jn = jn;
    const v4 pa = dn * ima, pb = dn * imb;
    vax += k.nx * pa;
    vay += k.ny * pa;
    vaz += k.nz * pa;
    vbx -= k.nx * pb;
    vby -= k.ny * pb;
    vbz -= k.nz * pb;

    // Friction along t, within mu times the normal impulse: nothing to do while no
    // lane pushes or holds a friction impulse.
    const v4 limit = k.mu * jn;
    const auto busy = (limit != zero) | (k.jt != zero);
    std::uint64_t half[2];
    std::memcpy(half, &busy, sizeof half);
    if (!(half[0] | half[1])) {
        transpose(vax, vay, vaz, ima);
        if constexpr (!kFixedB) {
            transpose(vbx, vby, vbz, imb);
            B[0]->v = vbx, B[1]->v = vby, B[2]->v = vbz, B[3]->v = imb;
        }
        A[0]->v = vax, A[1]->v = vay, A[2]->v = vaz, A[3]->v = ima;
        return;
    }
    v4 wax = A[0]->w, way = A[1]->w, waz = A[2]->w, iia = A[3]->w;
    v4 wbx = zero, wby = zero, wbz = zero, iib = zero;
    if constexpr (!kFixedB) wbx = B[0]->w, wby = B[1]->w, wbz = B[2]->w, iib = B[3]->w;
    transpose(wax, way, waz, iia);
    if constexpr (!kFixedB) transpose(wbx, wby, wbz, iib);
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

    transpose(vax, vay, vaz, ima);
    transpose(wax, way, waz, iia);
    if constexpr (!kFixedB) {
        transpose(vbx, vby, vbz, imb);
        transpose(wbx, wby, wbz, iib);
        // B first: a fixed body shared with another lane's A is unchanged either way.
        B[0]->v = vbx, B[1]->v = vby, B[2]->v = vbz, B[3]->v = imb;
        B[0]->w = wbx, B[1]->w = wby, B[2]->w = wbz, B[3]->w = iib;
    }
    A[0]->v = vax, A[1]->v = vay, A[2]->v = vaz, A[3]->v = ima;
    A[0]->w = wax, A[1]->w = way, A[2]->w = waz, A[3]->w = iia;
}

PLK_AVX_CLONE void ContactSolver::solve(std::vector<SolverBody>& bodies, std::vector<RollRow>& roll, int iterations) {
    SolverBody* body = bodies.data();
    for (int it = 0; it < iterations; ++it) {
        for (std::size_t i = 0; i < batch_count_; ++i) {
            Batch& k = batches_[i];
            if (k.fixed_b) solve_batch<true>(k, body);
            else solve_batch<false>(k, body);
        }
        for (RollRow& rr : roll) {
            const std::uint32_t at = where_[rr.row];
            const Batch& k = batches_[at >> 2];
            SolverBody& a = body[k.a[at & 3]];
            SolverBody& b = body[k.b[at & 3]];
            const float limit = std::min(rr.limit * k.jn[at & 3], rr.limit);
            const float spin = dot3(rr.axis, a.w - b.w);
            const float j = std::clamp(rr.j - spin * rr.mass, -limit, limit);
            const float d = j - rr.j;
            rr.j = j;
            a.w += rr.axis * (d * a.w[3]);
            b.w -= rr.axis * (d * b.w[3]);
        }
    }
}

}  // namespace phys::detail
