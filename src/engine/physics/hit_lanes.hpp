#pragma once
// The true lanes of a four-lane comparison, as a bit mask and as their lane numbers packed
// to the front: a loop can then write a quad's hits in one store and move on by their count,
// with no branch on what the quad held.
#include <array>
#include <cstdint>
#include <cstring>

#include "engine/physics/lanes.hpp"

namespace phys::detail {

// Bit l set when lane l is true (all ones).
inline unsigned lane_mask(i4 lanes) {
#if defined(__SSE__)
    return static_cast<unsigned>(__builtin_ia32_movmskps(reinterpret_cast<v4>(lanes)));
#else
    return static_cast<unsigned>((lanes[0] & 1) | (lanes[1] & 2) | (lanes[2] & 4) | (lanes[3] & 8));
#endif
}

struct alignas(16) LaneList {
    std::uint32_t lane[4];  // the true lanes in order, then zeros
    std::uint32_t count;
};

inline constexpr std::array<LaneList, 16> kHitLanes = [] {
    std::array<LaneList, 16> table{};
    for (unsigned mask = 0; mask < 16; ++mask) {
        unsigned count = 0;
        for (unsigned l = 0; l < 4; ++l)
            if (mask & (1u << l)) table[mask].lane[count++] = l;
        table[mask].count = count;
    }
    return table;
}();

// Where the true lanes of a quad starting at `first` are, packed to the front.
inline u4 hit_indices(const LaneList& lanes, std::uint32_t first) {
    u4 at;
    std::memcpy(&at, lanes.lane, sizeof at);
    return at + first;
}

}  // namespace phys::detail
