/*
 * Keeps unowned pointers to registered pairs, so a pair must stay at its address until detached.
 * Each pair stores its own index, letting detach move the last entry into its place without a
 * search.
 */
#include "engine/physics/contact_tracker.hpp"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace phys::detail {

void ContactTracker::attach(TrackedPair& pair) {
    pair.slot = static_cast<std::uint32_t>(pairs_.size());
    pairs_.push_back(&pair);
}

void ContactTracker::detach(TrackedPair& pair) {
    TrackedPair* last = pairs_.back();
    pairs_[pair.slot] = last;
    last->slot = pair.slot;
    pairs_.pop_back();
}

void ContactTracker::collect_begins(std::vector<Contact>& out) {
    for (TrackedPair* pair : pairs_) {
        const btPersistentManifold* m = pair->manifold;
        bool touching = false;
        if (m && m->getNumContacts() > 0) {
            // Pairs of sleeping bodies are not re-processed; their point and state stay as they were.
            const btManifoldPoint& cp = m->getContactPoint(0);
            // A gap of 0.005 keeps an existing touch (limit 0.01) but starts a new one (limit
            // 0.001) only if the solver applied an impulse.
            const float limit = pair->touching ? kSeparateDistance : kTouchDistance;
            touching = cp.getDistance() <= limit || cp.getAppliedImpulse() > 0.0f;
        }
        if (touching && !pair->touching && pair->report) {
            out.push_back({pair->a->getUserPointer(), pair->b->getUserPointer()});
        }
        // Stored for unreported pairs too; losing the contact point clears it, so a later touch
        // counts as new.
        pair->touching = touching;
    }
}

}  // namespace phys::detail
