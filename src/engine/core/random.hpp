#pragma once
// The one source of random choices, seeded once per run (--seed) so runs repeat.
#include <cstdint>
#include <random>

#include "engine/core/twister.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class Random {
public:
    // Where the stream stands: the seed and how many numbers were taken since.
    // Seeding and skipping that many puts any later run at the same place; the
    // skip leaps, so it is quick for any count.
    struct State {
        std::uint64_t seed = 5489u;
        std::uint64_t taken = 0;
        bool operator==(const State&) const = default;
    };
    void seed(std::uint64_t s) {
        gen_.engine.seed(s);
        gen_.taken = 0;
        seed_ = s;
    }
    State state() const { return {seed_, gen_.taken}; }
    void restore(State st) {
        seed(st.seed);
        gen_.engine.discard(st.taken);
        gen_.taken = st.taken;
    }
    // Integer in [lo, hi], both ends included.
    int range_int(int lo, int hi);
    // Float in [lo, hi].
    float range_float(float lo, float hi);
    glm::vec2 inside_unit_circle();
    glm::quat rotation_uniform();

private:
    // The engine with a count of the numbers taken from it.
    struct Counted {
        using result_type = Twister64::result_type;
        static constexpr result_type min() { return Twister64::min(); }
        static constexpr result_type max() { return Twister64::max(); }
        result_type operator()() {
            ++taken;
            return engine();
        }
        Twister64 engine{5489u};  // the numbers of std::mt19937_64
        std::uint64_t taken = 0;
    };
    Counted gen_;
    std::uint64_t seed_ = 5489u;
};

Random& random();

}  // namespace eng
