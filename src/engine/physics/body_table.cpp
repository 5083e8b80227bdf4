/*
 * Owns bodies in reusable slots, with a packed pointer array beside them for iteration. Insertion
 * takes the last free slot, and removal bumps that slot's generation so old ids stop matching.
 */
#include "engine/physics/body_table.hpp"

namespace phys::detail {

BodyId BodyTable::insert(std::unique_ptr<Body> body) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
        generations_.push_back(0);
    }
    body->slot = slot;
    body->live_index = static_cast<std::uint32_t>(live_.size());
    live_.push_back(body.get());
    slots_[slot] = std::move(body);
    // slot + 1 keeps every id distinct from kNoBody.
    return (generations_[slot] << kSlotBits) | (slot + 1);
}

std::unique_ptr<Body> BodyTable::erase(BodyId id) {
    if (!find(id)) return nullptr;
    const std::uint32_t slot = (id & kSlotMask) - 1;
    std::unique_ptr<Body> body = std::move(slots_[slot]);
    // The last live entry fills the gap, so removal is constant-time but reorders the list;
    // removing the last entry itself just rewrites it.
    Body* last = live_.back();
    live_[body->live_index] = last;
    last->live_index = body->live_index;
    live_.pop_back();
    // Wraps 4095 to 0, keeping the generation within the 12 bits an id has above its slot.
    generations_[slot] = (generations_[slot] + 1) & (~0u >> kSlotBits);
    free_.push_back(slot);
    return body;
}

void BodyTable::normalize() {
    live_.clear();
    free_.clear();
    for (std::uint32_t slot = 0; slot < slots_.size(); ++slot) {
        if (Body* b = slots_[slot].get()) {
            b->live_index = static_cast<std::uint32_t>(live_.size());
            live_.push_back(b);
        }
    }
    // Pushed from high to low because insert pops the back: free slots 2 and 5 are stored as 5, 2,
    // so 2 goes first.
    for (std::uint32_t slot = static_cast<std::uint32_t>(slots_.size()); slot-- > 0;)
        if (!slots_[slot]) free_.push_back(slot);
}

}  // namespace phys::detail
