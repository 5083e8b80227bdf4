#pragma once
// Touch state of every sphere pair the narrowphase knows, turned into contact-begin events
// after each step. Pairs register themselves while their broadphase pair lives, so the scan
// walks one flat array and allocates nothing once warmed up.
#include <cstdint>
#include <vector>

#include "engine/physics/world.hpp"

class btCollisionObject;
class btPersistentManifold;

namespace phys::detail {

// A point this close (or one the solver pushed on) starts a touch.
inline constexpr float kTouchDistance = 1e-3f;
// A touching pair counts as separated once its gap exceeds this, so resting jitter
// does not re-fire the event.
inline constexpr float kSeparateDistance = 1e-2f;

struct TrackedPair {
    const btCollisionObject* a = nullptr;
    const btCollisionObject* b = nullptr;
    btPersistentManifold* manifold = nullptr;  // null while the pair has no contact point
    std::uint32_t slot = 0;
    bool touching = false;
    bool report = false;
};

class ContactTracker {
public:
    void attach(TrackedPair& pair);
    void detach(TrackedPair& pair);
    // Updates every pair's touch state from its manifold and appends the pairs that began.
    void collect_begins(std::vector<Contact>& out);
    std::size_t size() const { return pairs_.size(); }

private:
    std::vector<TrackedPair*> pairs_;
};

}  // namespace phys::detail
