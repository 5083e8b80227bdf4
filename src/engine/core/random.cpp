#include "engine/core/random.hpp"

#include <cmath>

#include "engine/physics/same_bits_math.hpp"

namespace eng {

Random& random() {
    static Random r;
    return r;
}

// The standard distributions leave their algorithm to each library, and the
// builds for different systems use different ones; a draw must come out the
// same everywhere. These are the ones the first builds took from GCC's
// library, written out, so records made with them keep replaying.

int Random::range_int(int lo, int hi) {
    if (hi < lo) return lo;
    // Lemire's multiply-and-reject: the high half of a 64x64-bit product,
    // drawing again in the rare case that would favour some values.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1u;
    unsigned __int128 product = static_cast<unsigned __int128>(gen_()) * span;
    auto low = static_cast<std::uint64_t>(product);
    if (low < span) {
        const std::uint64_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<unsigned __int128>(gen_()) * span;
            low = static_cast<std::uint64_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(product >> 64));
}

float Random::range_float(float lo, float hi) {
    if (hi <= lo) return lo;
    // One 64-bit number scaled into [0, 1), kept below 1 where rounding reaches it.
    constexpr float kTwoTo64 = 18446744073709551616.0f;
    float unit = static_cast<float>(gen_()) / kTwoTo64;
    if (unit >= 1.0f) unit = std::nextafter(1.0f, 0.0f);
    const float top = std::nextafter(hi, hi + 1.0f);
    return unit * (top - lo) + lo;
}

glm::vec2 Random::inside_unit_circle() {
    // Uniform over the disc: sqrt of a uniform radius.
    float a = range_float(0.0f, 6.2831853f);
    float r = std::sqrt(range_float(0.0f, 1.0f));
    return {r * sbm::cos(a), r * sbm::sin(a)};
}

glm::quat Random::rotation_uniform() {
    // Shoemake's uniform quaternion.
    float u1 = range_float(0.0f, 1.0f), u2 = range_float(0.0f, 6.2831853f),
          u3 = range_float(0.0f, 6.2831853f);
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return glm::normalize(glm::quat(a * sbm::sin(u2), a * sbm::cos(u2), b * sbm::sin(u3), b * sbm::cos(u3)));
}

}  // namespace eng
