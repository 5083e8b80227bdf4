#pragma once
// The 64-bit Mersenne Twister (the numbers std::mt19937_64 gives, bit for bit),
// kept as a ring of its 312 words so that it can also leap: advancing it by any
// count, up to 2^64 - 1, costs about as much as a few million single steps, so
// putting a stream back where a replay entry says it stood never takes longer
// than a moment, however far along it was.
#include <array>
#include <cstdint>

namespace eng {

class Twister64 {
public:
    using result_type = std::uint64_t;
    static constexpr std::size_t kWords = 312;

    explicit Twister64(result_type seed = 5489u) { this->seed(seed); }
    void seed(result_type s);

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return ~result_type{0}; }
    result_type operator()() { return temper(next_word()); }

    // As `count` calls would leave it. Small counts are stepped; larger ones
    // leap by polynomial arithmetic (t^count modulo the generator's
    // characteristic polynomial, worked out once a process).
    void discard(std::uint64_t count);
    // Always by single steps: what discard must agree with.
    void step_over(std::uint64_t count) {
        for (; count > 0; --count) next_word();
    }

    bool operator==(const Twister64& o) const;

    // Counts below this are stepped (some 16 ms); a leap takes 15 to 110 ms.
    static constexpr std::uint64_t kLeapFrom = std::uint64_t{1} << 21;

private:
    std::array<result_type, kWords> x_{};
    std::size_t at_ = 0;  // the oldest word: the next one made replaces it

    result_type next_word();
    static result_type temper(result_type y);
    void leap(std::uint64_t count);
};

}  // namespace eng
