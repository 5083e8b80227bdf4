#pragma once
// What a contact pair remembers from one step to the next: whether it touched, and the
// impulses the solver ended with (to warm-start it). A flat open-addressing table keyed by
// the pair, rebuilt every step from that step's pairs; only looked up, never iterated, so
// its layout cannot change any result.
#include <algorithm>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace phys::detail {

// A pair's key: the two bodies' slots and, for a mesh, the triangle (1 on).
inline std::uint64_t pair_key(std::uint32_t slot_a, std::uint32_t slot_b, std::uint32_t triangle) {
    return static_cast<std::uint64_t>(slot_a + 1) | (static_cast<std::uint64_t>(slot_b + 1) << 20) |
           (static_cast<std::uint64_t>(triangle) << 40);
}

struct PairMemory {
    std::uint64_t key = 0;
    float normal_impulse = 0.0f;
    glm::vec3 friction_impulse{0.0f};
    bool touching = false;
    bool forgotten = false;  // one of its bodies was removed
};

// A slot of the table: empty unless its fill matches the table's.
struct MemorySlot {
    PairMemory m;
    std::uint32_t fill = 0;
};

class ContactMemory {
public:
    const PairMemory* find(std::uint64_t key) const {
        if (slots_.empty()) return nullptr;
        for (std::size_t i = hash(key) & mask_;; i = (i + 1) & mask_) {
            const MemorySlot& s = slots_[i];
            if (s.fill != fill_) return nullptr;
            if (s.m.key == key) return s.m.forgotten ? nullptr : &s.m;
        }
    }
    // Empties the table and sizes it for `count` pairs. Emptying is a new fill number, so
    // the slots need not be cleared.
    void reset(std::size_t count) {
        std::size_t size = 16;
        while (size < 2 * count) size *= 2;
        if (size > slots_.size() || ++fill_ == 0) {
            slots_.assign(std::max(size, slots_.size()), MemorySlot{});
            fill_ = 1;
        }
        mask_ = slots_.size() - 1;
    }
    // A fresh entry for `key`, to be filled where it lies (a pair built elsewhere and copied
    // in stalls on its own just-written fields). Keys must be distinct within one fill.
    PairMemory& put(std::uint64_t key) {
        for (std::size_t i = hash(key) & mask_;; i = (i + 1) & mask_) {
            MemorySlot& s = slots_[i];
            if (s.fill != fill_) {
                s.m = PairMemory{};
                s.m.key = key;
                s.fill = fill_;
                return s.m;
            }
        }
    }
    // Drops every pair of the body in `slot` (its key part is slot + 1), so a body that
    // takes the slot next starts afresh.
    void forget(std::uint32_t slot) {
        const std::uint64_t part = slot + 1;
        for (MemorySlot& s : slots_)
            if (s.fill == fill_ && ((s.m.key & 0xfffff) == part || ((s.m.key >> 20) & 0xfffff) == part))
                s.m.forgotten = true;
    }

private:
    static std::size_t hash(std::uint64_t k) {
        k ^= k >> 33;
        k *= 0xff51afd7ed558ccdull;
        k ^= k >> 33;
        return static_cast<std::size_t>(k);
    }
    std::vector<MemorySlot> slots_;
    std::size_t mask_ = 0;
    std::uint32_t fill_ = 0;
};

}  // namespace phys::detail
