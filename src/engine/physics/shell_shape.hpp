#pragma once
// The glass: a static hollow sphere of no thickness whose inner face keeps the balls in (and
// whose outer face keeps balls outside out). It has no triangles; sphere-vs-shell contacts
// are computed exactly by SphereCollisions.
#include <BulletCollision/CollisionShapes/btConcaveShape.h>

namespace phys::detail {

inline constexpr int kShellShapeType = CUSTOM_CONCAVE_SHAPE_TYPE;

ATTRIBUTE_ALIGNED16(class) ShellShape : public btConcaveShape {
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();

    explicit ShellShape(btScalar radius);

    btScalar radius() const { return radius_; }
    void set_radius(btScalar radius) { radius_ = radius; }

    void getAabb(const btTransform& t, btVector3& aabb_min, btVector3& aabb_max) const override;
    void setLocalScaling(const btVector3& scaling) override { scaling_ = scaling; }
    const btVector3& getLocalScaling() const override { return scaling_; }
    void calculateLocalInertia(btScalar mass, btVector3& inertia) const override;
    const char* getName() const override { return "Shell"; }
    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabb_min,
                             const btVector3& aabb_max) const override;

private:
    btScalar radius_;
    btVector3 scaling_{1, 1, 1};
};

}  // namespace phys::detail
