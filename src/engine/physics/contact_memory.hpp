#pragma once
// What a contact pair remembers from one step to the next: whether it touched, and the
// impulses the solver ended with (to warm-start it). A flat open-addressing table keyed by
// the pair, rebuilt every step from that step's pairs; only looked up, never iterated, so
// its layout cannot change any result.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace phys::detail {

struct PairMemory {
    std::uint64_t key = 0;  // 0: empty
    float normal_impulse = 0.0f;
    glm::vec3 friction_impulse{0.0f};
    bool touching = false;
    bool forgotten = false;  // one of its bodies was removed
};

class ContactMemory {
public:
    const PairMemory* find(std::uint64_t key) const {
        if (slots_.empty()) return nullptr;
        for (std::size_t i = hash(key) & mask_;; i = (i + 1) & mask_) {
            const PairMemory& m = slots_[i];
            if (m.key == key) return m.forgotten ? nullptr : &m;
            if (m.key == 0) return nullptr;
        }
    }
    // Empties the table and sizes it for `count` pairs.
    void reset(std::size_t count) {
        std::size_t size = 16;
        while (size < 2 * count) size *= 2;
        slots_.assign(size, PairMemory{});
        mask_ = size - 1;
    }
    // Keys must be distinct within one fill.
    void put(const PairMemory& m) {
        for (std::size_t i = hash(m.key) & mask_;; i = (i + 1) & mask_) {
            if (slots_[i].key == 0) {
                slots_[i] = m;
                return;
            }
        }
    }
    // Drops every pair of the body in `slot` (its key part is slot + 1), so a body that
    // takes the slot next starts afresh.
    void forget(std::uint32_t slot) {
        const std::uint64_t part = slot + 1;
        for (PairMemory& m : slots_)
            if (m.key != 0 && ((m.key & 0xfffff) == part || ((m.key >> 20) & 0xfffff) == part)) m.forgotten = true;
    }

private:
    static std::size_t hash(std::uint64_t k) {
        k ^= k >> 33;
        k *= 0xff51afd7ed558ccdull;
        k ^= k >> 33;
        return static_cast<std::size_t>(k);
    }
    std::vector<PairMemory> slots_;
    std::size_t mask_ = 0;
};

}  // namespace phys::detail
