#pragma once
// Easing curves for tweened clips, t in [0, 1].
#include <cmath>

#include "engine/physics/same_bits_math.hpp"

namespace eng::ease {

inline float linear(float t) { return t; }
inline float in_out_sine(float t) { return 0.5f - 0.5f * sbm::cos(t * 3.14159265f); }
inline float out_cubic(float t) {
    float u = 1.0f - t;
    return 1.0f - u * u * u;
}
inline float in_cubic(float t) { return t * t * t; }
inline float out_back(float t, float s = 1.70158f) {
    float u = t - 1.0f;
    return 1.0f + u * u * ((s + 1.0f) * u + s);
}
inline float in_back(float t, float s = 1.70158f) { return t * t * ((s + 1.0f) * t - s); }
// A bump that rises and falls back: 0 at both ends, 1 in the middle.
inline float bump(float t) { return sbm::sin(t * 3.14159265f); }

template <class T>
T lerp(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}

}  // namespace eng::ease
