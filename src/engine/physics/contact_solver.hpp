#pragma once
// Sequential impulses on sphere contacts, four rows at a time. Rows are dealt into batches of
// four that share no moving body, so one batch is solved in the lanes of one vector register
// (the compiler's vector extension: SSE on x86, NEON on ARM) with exactly the result of
// solving its rows one after another. Fixed bodies (kinematic balls, the static sentinel)
// may appear in several lanes: their inverse mass is zero, so no lane changes them.
#include <cstdint>
#include <vector>

namespace phys::detail {

typedef float v4 __attribute__((vector_size(16)));

// A body's velocities as the solver sees them: lane 3 holds the inverse mass (of v) and the
// inverse inertia (of w), so one load brings everything a contact needs from that body.
struct SolverBody {
    v4 v;
    v4 w;
};

// One contact point between two solver bodies, as set up for the step.
struct Row {
    v4 n;   // unit, from b towards a; lane 3 zero
    v4 t;   // friction direction; lane 3 zero
    v4 nt;  // n x t; lane 3 zero
    std::uint32_t a = 0, b = 0;
    float ra = 0, rb = 0;  // a's point is at -n * ra from its centre, b's at +n * rb
    float mass_n = 0, mass_t = 0;
    float target = 0;  // normal parting speed to aim at
    float mu = 0;
    float jn = 0, jt = 0;  // impulses so far (the warm start, before solving)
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
    // Deals the rows into batches. `moving[i]` says whether body i has a nonzero inverse
    // mass; `sentinel` is a fixed body that pads incomplete batches.
    void build(const std::vector<Row>& rows, const std::vector<std::uint8_t>& moving, std::uint32_t sentinel);
    void solve(std::vector<SolverBody>& bodies, std::vector<RollRow>& roll, int iterations);
    float normal_impulse(std::uint32_t row) const { return lane(row, &Batch::jn); }
    float friction_impulse(std::uint32_t row) const { return lane(row, &Batch::jt); }

private:
    struct Batch {
        v4 nx, ny, nz, tx, ty, tz, ntx, nty, ntz;
        v4 ra, rb, mass_n, mass_t, target, mu, jn, jt;
        std::uint32_t a[4], b[4];
        bool fixed_b;  // every b is the sentinel
    };
    template <bool kFixedB>
    static void solve_batch(Batch& k, SolverBody* body);
    // Deals the rows in pending_ into batches after those made so far.
    void deal(const std::vector<Row>& rows, const std::vector<std::uint8_t>& moving, std::uint32_t sentinel);
    float lane(std::uint32_t row, v4 Batch::* field) const {
        const std::uint32_t at = where_[row];
        return (batches_[at >> 2].*field)[at & 3];
    }

    std::vector<Batch> batches_;
    std::vector<std::uint32_t> where_;  // row -> batch * 4 + lane
    std::vector<std::uint32_t> pending_, deferred_;
    std::vector<std::uint64_t> used_;   // per body: batches of the current window it is in
};

}  // namespace phys::detail
