/*
 * Gives Bullet the shell's type, its bounding box and zero inertia, and leaves contacts to the
 * algorithm registered for that type.
 */
#include "engine/physics/shell_shape.hpp"

namespace phys::detail {

ShellShape::ShellShape(btScalar radius) : radius_(radius) {
    m_shapeType = kShellShapeType;
    // The radius is the whole extent, with no margin added.
    m_collisionMargin = 0;
}

void ShellShape::getAabb(const btTransform& t, btVector3& aabb_min, btVector3& aabb_max) const {
    const btVector3 extent(radius_, radius_, radius_);
    aabb_min = t.getOrigin() - extent;
    aabb_max = t.getOrigin() + extent;
}

void ShellShape::calculateLocalInertia(btScalar, btVector3& inertia) const {
    // Only ever static.
    inertia.setZero();
}

void ShellShape::processAllTriangles(btTriangleCallback*, const btVector3&, const btVector3&) const {
    // Nothing to enumerate: the shell is analytic.
}

}  // namespace phys::detail
