#include "engine/physics/same_bits_math.hpp"

#include <cmath>
#include <cstddef>
#include <limits>

namespace sbm {

namespace {

constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kHalfPi = 1.57079632679489655800e+00;
// pi/2 split so that k * kHalfPiHigh is exact for |k| < 2^20: its first 33
// bits, and what is left of it.
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;

// Sum of c[i] * x^i, highest term first.
template <std::size_t N>
double poly(double x, const double (&c)[N]) {
    double p = c[N - 1];
    for (std::size_t i = N - 1; i-- > 0;) p = c[i] + x * p;
    return p;
}

// Taylor series on [-pi/4, pi/4], by powers of r^2: 1/(2n+1)! and 1/(2n)!
// with alternating signs; the first term left out is below 1e-19.
constexpr double kSinTerms[] = {1.0,
                                -1.0 / 6.0,
                                1.0 / 120.0,
                                -1.0 / 5040.0,
                                1.0 / 362880.0,
                                -1.0 / 39916800.0,
                                1.0 / 6227020800.0,
                                -1.0 / 1307674368000.0,
                                1.0 / 355687428096000.0};
constexpr double kCosTerms[] = {1.0,
                                -0.5,
                                1.0 / 24.0,
                                -1.0 / 720.0,
                                1.0 / 40320.0,
                                -1.0 / 3628800.0,
                                1.0 / 479001600.0,
                                -1.0 / 87178291200.0,
                                1.0 / 20922789888000.0,
                                -1.0 / 6402373705728000.0};

double sin_near(double r) { return r * poly(r * r, kSinTerms); }
double cos_near(double r) { return poly(r * r, kCosTerms); }

// x as r + k * pi/2 with |r| <= pi/4 (a little more for huge x); k's last two bits.
double reduce(double x, int& quadrant) {
    const double k = std::floor(x * kTwoOverPi + 0.5);
    quadrant = static_cast<int>(std::fmod(k, 4.0));
    if (quadrant < 0) quadrant += 4;
    return (x - k * kHalfPiHigh) - k * kHalfPiLow;
}

// atan of any t: the angle halved twice (atan t = 2 atan(t / (1 + sqrt(1 + t^2))))
// brings t under tan(pi/16), where the series needs a dozen terms.
double atan_of(double t) {
    const bool negative = t < 0.0;
    t = std::fabs(t);
    const bool inverted = t > 1.0;
    if (inverted) t = 1.0 / t;
    t = t / (1.0 + std::sqrt(1.0 + t * t));
    t = t / (1.0 + std::sqrt(1.0 + t * t));
    const double t2 = t * t;
    double p = 0.0;
    for (int n = 13; n >= 0; --n) p = (n % 2 ? -1.0 : 1.0) / (2.0 * n + 1.0) + t2 * p;
    double r = 4.0 * t * p;
    if (inverted) r = kHalfPi - r;
    return negative ? -r : r;
}

double atan2_of(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
    if (x == 0.0) {
        if (y == 0.0) return std::signbit(x) ? std::copysign(kPi, y) : y;
        return std::copysign(kHalfPi, y);
    }
    if (std::isinf(x) || std::isinf(y)) {
        if (std::isinf(x) && std::isinf(y)) return std::copysign(x > 0 ? kHalfPi / 2 : 3 * kHalfPi / 2, y);
        if (std::isinf(y)) return std::copysign(kHalfPi, y);
        return x > 0 ? std::copysign(0.0, y) : std::copysign(kPi, y);
    }
    const double a = atan_of(y / x);
    if (x > 0.0) return a;
    return std::signbit(y) ? a - kPi : a + kPi;
}

}  // namespace

float sin(float x) {
    if (!std::isfinite(x)) return std::numeric_limits<float>::quiet_NaN();
    if (x == 0.0f) return x;  // keeps the sign of zero
    int q = 0;
    const double r = reduce(x, q);
    const double v = q == 0 ? sin_near(r) : q == 1 ? cos_near(r) : q == 2 ? -sin_near(r) : -cos_near(r);
    return static_cast<float>(v);
}

float cos(float x) {
    if (!std::isfinite(x)) return std::numeric_limits<float>::quiet_NaN();
    int q = 0;
    const double r = reduce(x, q);
    const double v = q == 0 ? cos_near(r) : q == 1 ? -sin_near(r) : q == 2 ? -cos_near(r) : sin_near(r);
    return static_cast<float>(v);
}

float atan2(float y, float x) { return static_cast<float>(atan2_of(y, x)); }

float acos(float x) {
    if (!(x >= -1.0f && x <= 1.0f)) return std::numeric_limits<float>::quiet_NaN();
    const double d = x;
    return static_cast<float>(atan2_of(std::sqrt((1.0 - d) * (1.0 + d)), d));
}

glm::quat angle_axis(float radians, glm::vec3 axis) {
    const float half = radians * 0.5f;
    const float s = sin(half);
    return glm::quat(cos(half), axis.x * s, axis.y * s, axis.z * s);
}

glm::quat slerp(glm::quat x, glm::quat y, float a) {
    float c = glm::dot(x, y);
    glm::quat z = y;
    if (c < 0.0f) {
        z = -y;
        c = -c;
    }
    // Nearly the same turn: a straight blend is as good and never divides by ~0.
    if (c > 1.0f - std::numeric_limits<float>::epsilon()) {
        return glm::quat(x.w + a * (z.w - x.w), x.x + a * (z.x - x.x), x.y + a * (z.y - x.y), x.z + a * (z.z - x.z));
    }
    const float angle = acos(c);
    const float wx = sin((1.0f - a) * angle), wz = sin(a * angle), s = sin(angle);
    return glm::quat((wx * x.w + wz * z.w) / s, (wx * x.x + wz * z.x) / s, (wx * x.y + wz * z.y) / s,
                     (wx * x.z + wz * z.z) / s);
}

}  // namespace sbm
