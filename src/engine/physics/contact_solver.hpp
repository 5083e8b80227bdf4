#pragma once
// Sequential impulses on sphere contacts, four rows at a time. Rows are dealt into batches of
// four that share no moving body, so one batch is solved in the lanes of one vector register
// (the compiler's vector extension: SSE on x86, NEON on ARM) with exactly the result of
// solving its rows one after another. Fixed bodies (kinematic balls, the static sentinel)
// may appear in several lanes: their inverse mass is zero, so no lane changes them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/physics/lanes.hpp"

namespace phys::detail {

inline constexpr std::uint32_t kNoRow = 0xffffffffu;

// A body's velocities as the solver sees them: lane 3 holds the inverse mass (of v) and the
// inverse inertia (of w), so one load brings everything a contact needs from that body.
struct SolverBody {
    v4 v;
    v4 w;
};

// The two bodies of a contact point: all that dealing the rows into batches needs.
struct RowEnds {
    std::uint32_t a = 0, b = 0;
    bool pushed = false;  // warm-started with a normal impulse
};

// Four rows' values, one row a lane: the layout the solver works on.
struct RowQuad {
    v4 nx, ny, nz;     // unit normal, from b towards a
    v4 tx, ty, tz;     // friction direction
    v4 ntx, nty, ntz;  // n x t
    v4 ra, rb;         // a's point is at -n * ra from its centre, b's at +n * rb
    v4 mass_n, mass_t;
    v4 target;  // normal parting speed to aim at
    v4 mu;
    v4 jn, jt;  // impulses so far (the warm start, before solving)
};

// One row's values, read back from its lane (vectors with lane 3 zero).
struct Row {
    v4 n, t, nt;
    float ra, rb, jn, jt;
};

// Rolling friction of a row: an angular impulse about `axis`, at most `limit` times the
// row's normal impulse (and never more than `limit` itself).
struct RollRow {
    v4 axis;
    std::uint32_t row = 0;
    float limit = 0, mass = 0, j = 0;
};

class ContactSolver {
public:
    // Deals the rows, given by their ends, into batches. `moving[i]` says whether body i has
    // a nonzero inverse mass; `sentinel` is a fixed body that pads incomplete batches. Every
    // lane of every batch, padding included, is then set through values() before solving:
    // the rows are set up straight in the solver's layout, four at a time.
    void deal(const std::vector<RowEnds>& rows, const std::vector<std::uint8_t>& moving, std::uint32_t sentinel);
    std::size_t batch_count() const { return batch_count_; }
    // Batch i's bodies and rows by lane; a padding lane has both ends the sentinel and row
    // kNoRow, and its values must be all zeros so that it never moves anything.
    const std::uint32_t* batch_a(std::size_t i) const { return batches_[i].a; }
    const std::uint32_t* batch_b(std::size_t i) const { return batches_[i].b; }
    const std::uint32_t* batch_rows(std::size_t i) const { return batches_[i].row; }
    RowQuad& values(std::size_t i) { return batches_[i]; }
    Row row(std::uint32_t row) const {
        const std::uint32_t at = where_[row];
        const Batch& k = batches_[at >> 2];
        const unsigned l = at & 3;
        return {v4{k.nx[l], k.ny[l], k.nz[l], 0.0f}, v4{k.tx[l], k.ty[l], k.tz[l], 0.0f},
                v4{k.ntx[l], k.nty[l], k.ntz[l], 0.0f}, k.ra[l], k.rb[l], k.jn[l], k.jt[l]};
    }
    void solve(std::vector<SolverBody>& bodies, std::vector<RollRow>& roll, int iterations);
    float normal_impulse(std::uint32_t row) const { return lane(row, &RowQuad::jn); }
    float friction_impulse(std::uint32_t row) const { return lane(row, &RowQuad::jt); }
    // The row's friction direction (lane 3 zero).
    v4 friction_direction(std::uint32_t row) const {
        return v4{lane(row, &RowQuad::tx), lane(row, &RowQuad::ty), lane(row, &RowQuad::tz), 0.0f};
    }

private:
    struct Batch : RowQuad {
        std::uint32_t a[4], b[4], row[4];
        bool fixed_b;  // every b is the sentinel
    };
    template <bool kFixedB>
    static void solve_batch(Batch& k, SolverBody* body);
    // Deals the rows in pending_ into batches after those made so far.
    void deal_pending(const std::vector<RowEnds>& rows, const std::vector<std::uint8_t>& moving,
                      std::uint32_t sentinel);
    float lane(std::uint32_t row, v4 RowQuad::* field) const {
        const std::uint32_t at = where_[row];
        return (batches_[at >> 2].*field)[at & 3];
    }

    // The first `batch_count_` are this step's; the vector only grows, so a step neither
    // allocates nor clears batches it then fills anyway.
    std::vector<Batch> batches_;
    std::size_t batch_count_ = 0;
    std::vector<std::uint32_t> where_;  // row -> batch * 4 + lane
    std::vector<std::uint32_t> pending_, deferred_;
    std::vector<std::uint32_t> idle_, glass_;  // rows that did not push last step; rows against a static body
    std::vector<std::uint64_t> used_;   // per body: batches of the current window it is in
};

}  // namespace phys::detail
