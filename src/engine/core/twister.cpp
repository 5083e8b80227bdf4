#include "engine/core/twister.hpp"

#include <algorithm>
#include <bit>
#include <vector>

namespace eng {

namespace {

constexpr std::size_t kN = Twister64::kWords;
constexpr std::size_t kM = 156;
constexpr std::uint64_t kMatrix = 0xb5026f5aa96619e9ULL;
constexpr std::uint64_t kUpper = ~std::uint64_t{0} << 31;
constexpr std::uint64_t kLower = ~kUpper;
// Bits of state that matter: every word but the lowest 31 bits of the oldest.
constexpr std::size_t kDegree = kN * 64 - 31;
constexpr std::size_t kPolyWords = (kDegree + 63) / 64;

using Bits = std::vector<std::uint64_t>;

bool bit(const Bits& b, std::size_t i) { return (b[i / 64] >> (i % 64)) & 1u; }
void flip(Bits& b, std::size_t i) { b[i / 64] ^= std::uint64_t{1} << (i % 64); }

// Berlekamp-Massey over GF(2) on one bit of each word the generator makes: the
// shortest recurrence the bits follow. The generator's state moves by a
// linear map whose characteristic polynomial is irreducible, so that
// recurrence is the polynomial itself (degree 19937), read backwards.
struct Characteristic {
    Bits poly;                 // bit i: the coefficient of t^i, t^kDegree included
    std::vector<Bits> shifted;  // poly << s for s in 0..63, for reducing
    bool ok = false;
};

// Word `word` of the bits of `seq` from bit `from` on.
std::uint64_t window_word(const Bits& seq, std::size_t from, std::size_t word) {
    const std::size_t start = from + word * 64;
    const std::size_t q = start / 64, r = start % 64;
    const std::uint64_t lo = q < seq.size() ? seq[q] : 0;
    if (r == 0) return lo;
    const std::uint64_t hi = q + 1 < seq.size() ? seq[q + 1] : 0;
    return (lo >> r) | (hi << (64 - r));
}

void xor_shifted(Bits& into, const Bits& from, std::size_t by) {
    const std::size_t q = by / 64, r = by % 64;
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (from[i] == 0) continue;
        if (i + q < into.size()) into[i + q] ^= from[i] << r;
        if (r != 0 && i + q + 1 < into.size()) into[i + q + 1] ^= from[i] >> (64 - r);
    }
}

}  // namespace

void Twister64::seed(result_type s) {
    x_[0] = s;
    for (std::size_t i = 1; i < kN; ++i) x_[i] = 6364136223846793005ULL * (x_[i - 1] ^ (x_[i - 1] >> 62)) + i;
    at_ = 0;
}

Twister64::result_type Twister64::next_word() {
    const std::size_t i = at_;
    const std::size_t i1 = i + 1 == kN ? 0 : i + 1;
    const std::size_t im = i + kM >= kN ? i + kM - kN : i + kM;
    const result_type y = (x_[i] & kUpper) | (x_[i1] & kLower);
    const result_type v = x_[im] ^ (y >> 1) ^ ((y & 1u) ? kMatrix : 0u);
    x_[i] = v;
    at_ = i1;
    return v;
}

Twister64::result_type Twister64::temper(result_type y) {
    y ^= (y >> 29) & 0x5555555555555555ULL;
    y ^= (y << 17) & 0x71d67fffeda60000ULL;
    y ^= (y << 37) & 0xfff7eee000000000ULL;
    y ^= y >> 43;
    return y;
}

bool Twister64::operator==(const Twister64& o) const {
    for (std::size_t t = 0; t < kN; ++t) {
        const result_type a = x_[(at_ + t) % kN], b = o.x_[(o.at_ + t) % kN];
        if ((t == 0 ? (a ^ b) & kUpper : a ^ b) != 0) return false;
    }
    return true;
}

void Twister64::discard(std::uint64_t count) {
    if (count < kLeapFrom) {
        step_over(count);
    } else {
        leap(count);
    }
}

void Twister64::leap(std::uint64_t count) {
    static const Characteristic ch = [] {
        Characteristic c;
        // One bit of each of 2 * kDegree words, stored last first so that the sum
        // over a recurrence is one shifted AND.
        const std::size_t len = 2 * kDegree;
        Bits seq(len / 64 + 2, 0);
        Twister64 g;
        for (std::size_t j = 0; j < len; ++j)
            if (g.next_word() & 1u) flip(seq, len - 1 - j);
        const std::size_t words = len / 64 + 2;
        Bits conn(words, 0), prev(words, 0);
        conn[0] = prev[0] = 1;
        std::size_t L = 0, m = 1;
        for (std::size_t n = 0; n < len; ++n) {
            const std::size_t from = len - 1 - n;
            std::uint64_t acc = 0;
            for (std::size_t w = 0; w <= L / 64; ++w) acc ^= conn[w] & window_word(seq, from, w);
            if ((std::popcount(acc) & 1) == 0) {
                ++m;
            } else if (2 * L <= n) {
                Bits keep = conn;
                xor_shifted(conn, prev, m);
                L = n + 1 - L;
                prev = std::move(keep);
                m = 1;
            } else {
                xor_shifted(conn, prev, m);
                ++m;
            }
        }
        if (L != kDegree) return c;  // not the generator this was written for
        c.poly.assign(kPolyWords + 1, 0);
        for (std::size_t i = 0; i <= L; ++i)
            if (bit(conn, i)) flip(c.poly, L - i);
        c.shifted.resize(64);
        for (std::size_t s = 0; s < 64; ++s) {
            c.shifted[s].assign(kPolyWords + 1, 0);
            xor_shifted(c.shifted[s], c.poly, s);
        }
        c.ok = true;
        return c;
    }();
    if (!ch.ok) {
        step_over(count);
        return;
    }

    // g = t^count mod the polynomial, by squaring and multiplying by t.
    Bits g(kPolyWords, 0), wide(2 * kPolyWords + 1, 0);
    g[0] = 1;
    const auto reduce = [&](Bits& p, std::size_t top) {
        for (std::size_t i = top + 1; i-- > kDegree;) {
            if (!bit(p, i)) continue;
            const std::size_t s = i - kDegree;
            const Bits& f = ch.shifted[s % 64];
            const std::size_t q = s / 64;
            for (std::size_t w = 0; w < f.size() && w + q < p.size(); ++w) p[w + q] ^= f[w];
        }
    };
    for (int b = 63 - std::countl_zero(count); b >= 0; --b) {
        std::fill(wide.begin(), wide.end(), 0);
        for (std::size_t i = 0; i < kPolyWords; ++i) {
            // Squaring over GF(2) spreads the bits apart.
            for (int half = 0; half < 2; ++half) {
                std::uint64_t v = (g[i] >> (32 * half)) & 0xffffffffULL;
                v = (v | (v << 16)) & 0x0000ffff0000ffffULL;
                v = (v | (v << 8)) & 0x00ff00ff00ff00ffULL;
                v = (v | (v << 4)) & 0x0f0f0f0f0f0f0f0fULL;
                v = (v | (v << 2)) & 0x3333333333333333ULL;
                v = (v | (v << 1)) & 0x5555555555555555ULL;
                wide[2 * i + half] = v;
            }
        }
        if ((count >> b) & 1u) {
            for (std::size_t i = wide.size(); i-- > 1;) wide[i] = (wide[i] << 1) | (wide[i - 1] >> 63);
            wide[0] <<= 1;
        }
        reduce(wide, 2 * kDegree);
        std::copy(wide.begin(), wide.begin() + static_cast<std::ptrdiff_t>(kPolyWords), g.begin());
    }

    // The state the generator reaches is g applied to its map, by Horner's rule:
    // step the sum once per coefficient, adding this state where it is 1.
    Twister64 sum;
    sum.x_.fill(0);
    sum.at_ = 0;
    for (std::size_t i = kDegree; i-- > 0;) {
        sum.next_word();
        if (!bit(g, i)) continue;
        for (std::size_t t = 0; t < kN; ++t) sum.x_[(sum.at_ + t) % kN] ^= x_[(at_ + t) % kN];
    }
    *this = sum;
}

}  // namespace eng
