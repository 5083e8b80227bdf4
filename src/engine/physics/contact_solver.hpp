#pragma once
// Soft sequential impulses on sphere contacts, four rows at a time, driven substep by substep
// (warm start, sweeps that push overlaps apart, sweeps that only keep pairs from closing, and
// one bounce pass at the end of the step). Rows are dealt into batches of four that share no
// moving body, so one batch is solved in the lanes of one vector register (the compiler's
// vector extension: SSE on x86, NEON on ARM) with exactly the result of solving its rows one
// after another. Fixed bodies (kinematic balls, the static sentinel) may appear in several
// lanes: their inverse mass is zero, so no lane changes them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/physics/lanes.hpp"

namespace phys::detail {

inline constexpr std::uint32_t kNoRow = 0xffffffffu;

// A body as the solver sees it: lane 3 of v holds the inverse mass and lane 3 of w the
// inverse inertia, so one load brings everything a contact needs from that body; dp is how
// far it has moved since the step began (lane 3 zero).
struct SolverBody {
    v4 v;
    v4 w;
    v4 dp;
};

// A soft constraint's coefficients for one substep length (a spring and damper, as in Box2D's
// soft step): the push towards the target is bias_rate times the overlap, the impulse is
// scaled by mass_scale and relaxed by impulse_scale times the impulse so far.
struct Softness {
    float bias_rate = 0.0f;
    float mass_scale = 1.0f;
    float impulse_scale = 0.0f;
};

Softness make_softness(float hertz, float damping_ratio, float h);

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
    v4 gap;  // the separation before anything moved: gap + n . (dp_a - dp_b) is the current one
    v4 sep;  // the separation as last measured (when the positions last moved), which the sweeps go by
    // The speed the bounce turns round (negative when closing): until the row pushes, the
    // normal velocity as the step began; then the smaller of the closing as it first pushed
    // and the one the step's forces alone would have given by then (another ball's push is
    // no approach of this pair's own).
    v4 closing;
    v4 pull;    // what each substep's share of the forces adds to the normal velocity
    v4 e;       // restitution
    v4 mu;
    v4 jn, jt;  // impulses of one substep (the warm start, before solving)
    v4 jn_max;  // the largest normal impulse the row reached this step
    // The work the row's normal impulses did on its pair this step (negative: it took energy
    // out), which bounds what the bounce may give back.
    v4 work;
    i4 stiff;  // all ones where one end does not move: the stiffer softness
};

// A batch of rows against static bodies. For the hollow glass: where each ball sat relative
// to the glass's centre as the step began, and the reach of its centre, negative for the
// inner face (the limit of the centre's distance from the glass's centre); zero in a lane
// that is not against the hollow sphere. For every row: the ball's velocity as the step
// began and a substep's share of the forces, so that the closing of a row whose normal turns
// is measured along its normal of the moment.
struct ShellQuad {
    v4 ox, oy, oz;
    v4 reach, inverse_reach2;  // the latter zero where the reach is
    v4 vx, vy, vz;
    v4 fx, fy, fz;
};

// Rolling friction of a row: an angular impulse about `axis`, at most `limit` times the
// row's normal impulse and never more than `cap`, a substep at a time.
struct RollRow {
    v4 axis;
    std::uint32_t row = 0;
    float limit = 0, cap = 0, mass = 0, j = 0;
};

class ContactSolver {
public:
    // Deals the rows, given by their ends, into batches. `moving[i]` says whether body i has
    // a nonzero inverse mass; `sentinel` is a fixed body that pads incomplete batches. Every
    // lane of every batch, padding included, is then set through values() before solving:
    // the rows are set up straight in the solver's layout, four at a time. Rows against the
    // sentinel come last, from batch glass_begin() on.
    void deal(const std::vector<RowEnds>& rows, const std::vector<std::uint8_t>& moving, std::uint32_t sentinel);
    std::size_t batch_count() const { return batch_count_; }
    std::size_t glass_begin() const { return glass_begin_; }
    // Batch i's bodies and rows by lane; a padding lane has both ends the sentinel and row
    // kNoRow, and its values must be all zeros so that it never moves anything.
    const std::uint32_t* batch_a(std::size_t i) const { return batches_[i].a; }
    const std::uint32_t* batch_b(std::size_t i) const { return batches_[i].b; }
    const std::uint32_t* batch_rows(std::size_t i) const { return batches_[i].row; }
    RowQuad& values(std::size_t i) { return batches_[i]; }
    // The glass data of batch i, from glass_begin() on.
    ShellQuad& shell(std::size_t i) { return shells_[i - glass_begin_]; }

    // The softness of this step's substeps: for rows between two moving balls, and stiff.
    void set_softness(Softness soft, Softness stiff, float h);
    // Turns the rows against the hollow sphere to where each ball goes this substep: the
    // normal from the glass's centre through the point the ball meets the glass, or where
    // gliding along it takes the ball, and the separation that of the plane touching the glass
    // there. A ball gliding along the glass then follows its curve instead of the straight
    // tangent of the step's start. Also measures every row against static bodies (the relax
    // sweep measures the other rows as it goes).
    void aim_at_glass(const std::vector<SolverBody>& bodies);
    // Measures the rows of batch i as the bodies are (at the step's start).
    void measure(std::size_t i, const std::vector<SolverBody>& bodies);
    // Applies each row's impulses of its last substep (of last step, for the first).
    void warm_start(std::vector<SolverBody>& bodies, const std::vector<RollRow>& roll);
    // One sweep over every row. push: overlaps are pushed apart softly; without it (the relax
    // sweep, the first after the positions moved) rows only keep pairs from closing, which
    // takes the push's velocity away again. `shares`: how many substeps' shares of the forces
    // the velocities hold by now.
    void sweep(std::vector<SolverBody>& bodies, std::vector<RollRow>& roll, bool push, float shares);
    // The bounce: rows that pushed, and whose pair closed faster than `threshold`, part at
    // restitution times that speed. False when no row bounced.
    bool bounce(std::vector<SolverBody>& bodies, float threshold);

    // Adds what each row gives its cluster's allowance for the bounce to allowance[cluster[i]]
    // (i: the row's moving ball): e^2 times the energy the row took out this step if it
    // bounces; less the energy it gave, if it gave any.
    void add_allowances(const std::vector<std::uint32_t>& cluster, const std::vector<std::uint8_t>& moving,
                        float threshold, std::vector<float>& allowance) const;
    // What a row ended the step with, for the next step's warm start and the contact events.
    struct Outcome {
        float normal_impulse;
        v4 friction_impulse;  // along the friction direction (lane 3 zero)
        bool pushed;          // it pushed at some time this step
    };
    Outcome outcome(std::uint32_t row) const {
        const std::uint32_t at = where_[row];
        const Batch& k = batches_[at >> 2];
        const unsigned l = at & 3;
        return {k.jn[l], v4{k.tx[l], k.ty[l], k.tz[l], 0.0f} * k.jt[l], k.jn_max[l] > 0.0f};
    }

private:
    struct Batch : RowQuad {
        std::uint32_t a[4], b[4], row[4];
    };
    template <bool kFixedB, bool kPush>
    void solve_batch(Batch& k, ShellQuad* g, SolverBody* body, v4 shares) const;
    template <bool kFixedB, bool kPush>
    v4 normal_impulse(const RowQuad& k, v4 vn) const;
    // Deals the rows in pending_ into batches after those made so far.
    void deal_pending(const std::vector<RowEnds>& rows, const std::vector<std::uint8_t>& moving,
                      std::uint32_t sentinel);

    // The first `batch_count_` are this step's; the vector only grows, so a step neither
    // allocates nor clears batches it then fills anyway.
    std::vector<Batch> batches_;
    std::size_t batch_count_ = 0, glass_begin_ = 0;
    std::vector<ShellQuad> shells_;
    std::vector<std::uint32_t> where_;  // row -> batch * 4 + lane
    std::vector<std::uint32_t> pending_, deferred_;
    std::vector<std::uint32_t> idle_, glass_;  // rows that did not push last step; rows against a static body
    std::vector<std::uint64_t> used_;   // per body: batches of the current window it is in
    Softness soft_, stiff_;
    float h_ = 0.0f, inv_h_ = 0.0f;
};

}  // namespace phys::detail
