// The ball-ball pairs of a step: sweep and prune along x, eight neighbours tested at a time,
// and each hit planned as a pair. The pairs come in the order the sweep meets them (by
// sorted index of the first ball, then of the second), which is the order the solver sees.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/physics/contact_plan.hpp"
#include "engine/physics/contact_rules.hpp"
#include "engine/physics/hit_lanes.hpp"
#include "engine/physics/world_impl.hpp"

namespace phys {

using detail::i4;
using detail::i8;
using detail::Pair;
using detail::u4;
using detail::v8;

namespace {

// Eight lanes a test.
constexpr std::size_t kLanes = 8;

}  // namespace

PLK_AVX_CLONE void World::Impl::ball_pair(std::uint32_t i, std::uint32_t j, float d2, float dt) {
    // a is the ball in the lower slot, so the pair's key and normal do not depend on which
    // of the two the sweep met first.
    const bool i_first = info[i].slot < info[j].slot;
    const std::uint32_t a = i_first ? i : j, b = i_first ? j : i;
    const float len = std::sqrt(d2);
    const glm::vec3 d(px[a] - px[b], py[a] - py[b], pz[a] - pz[b]);
    const glm::vec3 normal = len > 1e-6f ? d / len : glm::vec3(0.0f, 1.0f, 0.0f);
    const float gap = len - radius[a] - radius[b];
    const float approach_forced = -glm::dot(vel[a] - vel[b] + (force_dv[a] - force_dv[b]), normal);
    const detail::BallInfo& ba = info[a];
    const detail::BallInfo& bb = info[b];
    const bool keep = detail::keeps_point(gap, approach_forced, dt, detail::kContactSlop, detail::kContactSlop + pair_guard);
    const std::uint64_t key = detail::pair_key(ba.slot, bb.slot, 0);
    const detail::PairMemory* remembered = nullptr;
    if (!keep) {
        // Two resting bodies keep what they had: nothing moves them until one wakes.
        if (awake[a] || awake[b]) return;
        remembered = memory.find(key);
        if (!remembered) return;
    } else {
        remembered = memory.find(key);
    }
    // Every field given here: a default-built pair would be cleared first, field by field
    // overwritten next.
    pairs.push_back(Pair{.key = key,
                         .a = a,
                         .b = b,
                         .user_a = ba.user,
                         .user_b = bb.user,
                         .normal = normal,
                         .gap = gap,
                         .ra = radius[a],
                         .rb = radius[b],
                         .restitution = ba.restitution * bb.restitution,
                         .friction = ba.friction * bb.friction,
                         .rolling = std::clamp(ba.rolling * bb.friction + bb.rolling * ba.friction, -10.0f, 10.0f),
                         .row = detail::kNoRow,
                         .frozen = !awake[a] && !awake[b],
                         .report = ba.report && bb.report,
                         .events = true,
                         .reach = 0.0f,
                         .memory = remembered});
}

PLK_AVX_CLONE void World::Impl::sweep_balls(float dt) {
    const std::size_t n = balls.size();
    // Each ball's box reaches as far as it can move this step, from its velocity and this
    // step's forces, plus half the slop: a pair can only get a point if its boxes overlap.
    extent.resize(n);
    lo.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float reach = awake[i] ? speed[i] * dt : 0.0f;
        extent[i] = radius[i] + reach + 0.5f * (detail::kContactSlop + pair_guard);
        lo[i] = px[i] - extent[i];
    }
    // Sweep and prune along x. Insertion sort: the order barely changes from step to step.
    for (std::size_t i = 1; i < n; ++i) {
        const std::uint32_t k = order[i];
        const float x = lo[k];
        std::size_t j = i;
        while (j > 0 && lo[order[j - 1]] > x) {
            order[j] = order[j - 1];
            --j;
        }
        order[j] = k;
    }
    // Sorted copies, padded with a test's worth of balls far away so the loop below may read
    // past the end.
    const std::size_t stride = n + kLanes;
    sweep.resize(9 * stride);
    float* const sl = sweep.data();
    float* const sx_ = sl + stride;
    float* const sy = sx_ + stride;
    float* const sz = sy + stride;
    float* const se = sz + stride;
    float* const sr = se + stride;
    float* const swx = sr + stride;  // velocity with this step's forces
    float* const swy = swx + stride;
    float* const swz = swy + stride;
    for (std::size_t s = 0; s < n; ++s) {
        const std::uint32_t i = order[s];
        sl[s] = lo[i];
        sx_[s] = px[i];
        sy[s] = py[i];
        sz[s] = pz[i];
        se[s] = extent[i];
        sr[s] = radius[i];
        const glm::vec3 w = vel[i] + force_dv[i];
        swx[s] = w.x;
        swy[s] = w.y;
        swz[s] = w.z;
    }
    for (std::size_t s = n; s < stride; ++s) {
        sl[s] = sx_[s] = sy[s] = sz[s] = 1e30f;
        se[s] = sr[s] = swx[s] = swy[s] = swz[s] = 0.0f;
    }
#define PLK_LOAD8(name, from) \
    v8 name;                  \
    std::memcpy(&name, from, sizeof name)
    const v8 zero = {};
    // One ball's hits, as sorted indices; a test writes all its lanes, hence the room.
    near.resize(stride + kLanes);
    std::uint32_t* const near_at = near.data();
    for (std::size_t si = 0; si < n; ++si) {
        std::size_t found = 0;
        const float end = sx_[si] + se[si];
        const v8 hi = zero + end;
        const v8 x = zero + sx_[si], y = zero + sy[si], z = zero + sz[si];
        const v8 wx = zero + swx[si], wy = zero + swy[si], wz = zero + swz[si];
        // The slop, and a hair more so that rounding here never drops a pair the plan keeps.
        const v8 r = zero + (sr[si] + detail::kContactSlop + pair_guard + 1e-4f);
        // The neighbours up to the first box that starts beyond this one's end (the padding
        // always does), keeping those the plan could keep: a gap within the slop plus what the
        // pair closes this step, len - R <= closing * dt / len, squared.
        for (std::size_t sj = si + 1; sl[sj] <= end; sj += kLanes) {
            PLK_LOAD8(ox, sx_ + sj);
            PLK_LOAD8(oy, sy + sj);
            PLK_LOAD8(oz, sz + sj);
            PLK_LOAD8(owx, swx + sj);
            PLK_LOAD8(owy, swy + sj);
            PLK_LOAD8(owz, swz + sj);
            PLK_LOAD8(orad, sr + sj);
            PLK_LOAD8(olo, sl + sj);
            const v8 dx = ox - x, dy = oy - y, dz = oz - z;
            const v8 d2 = dx * dx + dy * dy + dz * dz;
            const v8 closing = -((owx - wx) * dx + (owy - wy) * dy + (owz - wz) * dz) * dt;
            const v8 reach = orad + r;
            const v8 reach2 = reach * reach;
            const v8 rest = d2 - closing;
            const i8 hit = (olo <= hi) &
                           ((d2 <= reach2) | ((closing > zero) & ((rest <= zero) | (rest * rest <= reach2 * d2))));
            // The hit lanes packed to the front, four at a time, without a branch: few
            // neighbours hit, and a branch on that would guess wrong too often.
            for (std::size_t half = 0; half < kLanes; half += 4) {
                i4 lanes4;
                std::memcpy(&lanes4, reinterpret_cast<const char*>(&hit) + 4 * half, sizeof lanes4);
                const detail::LaneList& lanes = detail::kHitLanes[detail::lane_mask(lanes4)];
                const u4 at = detail::hit_indices(lanes, static_cast<std::uint32_t>(sj + half));
                std::memcpy(near_at + found, &at, sizeof at);
                found += lanes.count;
            }
        }
        // In the order the sweep met them, as if each were taken on the spot. The squared
        // distance is the test's again: the same differences, squared and summed the same way.
        for (std::size_t k = 0; k < found; ++k) {
            const std::uint32_t sj = near_at[k];
            const float dx = sx_[sj] - sx_[si], dy = sy[sj] - sy[si], dz = sz[sj] - sz[si];
            ball_pair(order[si], order[sj], dx * dx + dy * dy + dz * dz, dt);
        }
    }
#undef PLK_LOAD8
}

}  // namespace phys
