#pragma once
// glm <-> Bullet value conversions (Bullet quaternions are x, y, z, w; glm's are w, x, y, z).
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace phys::detail {

inline btVector3 to_bt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec3 to_glm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion to_bt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat to_glm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform to_bt(glm::vec3 p, const glm::quat& q) { return btTransform(to_bt(glm::normalize(q)), to_bt(p)); }

}  // namespace phys::detail
