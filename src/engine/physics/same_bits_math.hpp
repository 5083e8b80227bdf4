#pragma once
// Sine, cosine and their inverses that give the same bits on every build.
// The C libraries of the desktop and of the browser build round these
// functions differently now and then, and one rounding apart is enough for a
// draw to come out with other balls; everything that decides where the balls
// go uses these instead. Each is worked out in double precision with only
// additions, multiplications, divisions and square roots (which IEEE 754
// rounds exactly, the same on every machine), then rounded to float once, so
// they are also as good as correctly rounded.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sbm {

float sin(float x);
float cos(float x);
float atan2(float y, float x);
float acos(float x);

// A turn of `radians` about a unit `axis`.
glm::quat angle_axis(float radians, glm::vec3 axis);
// The turn a of the way from x to y along the shorter arc.
glm::quat slerp(glm::quat x, glm::quat y, float a);

}  // namespace sbm
