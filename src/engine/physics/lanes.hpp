#pragma once
// Float vectors of four and eight lanes (the compiler's vector extension: SSE on x86, NEON on
// ARM; eight lanes are two four-lane halves, or one AVX register in the AVX build) and the few
// operations on them the step shares. Each lane is rounded exactly as the same scalar
// operation would be, so rows worked side by side match rows worked one at a time.
//
// Eight-lane values only live inside functions: passed by value, they would need AVX's
// calling convention.
#include <cmath>
#include <cstdint>
#include <cstring>

namespace phys::detail {

typedef float v4 __attribute__((vector_size(16)));
typedef std::int32_t i4 __attribute__((vector_size(16)));
typedef std::uint32_t u4 __attribute__((vector_size(16)));
typedef float v8 __attribute__((vector_size(32)));
typedef std::int32_t i8 __attribute__((vector_size(32)));

#if defined(__clang__)
#define PLK_SHUFFLE(a, b, i, j, k, l) __builtin_shufflevector(a, b, i, j, k, l)
#else
#define PLK_SHUFFLE(a, b, i, j, k, l) __builtin_shuffle(a, b, ::phys::detail::i4{i, j, k, l})
#endif

// For the hot loops on x86-64: a second build of the function for processors with AVX, chosen
// when the program loads. Its three-operand instructions spare the register copies (and
// spills) of the two-operand SSE forms. AVX does not bring fused multiply-add (that is FMA,
// never enabled here), so every operation rounds exactly as in the plain build; building
// with -DPLINKORA_NO_AVX_CLONES leaves the plain build alone, to check that. GCC with glibc
// only: the choice at load is an ifunc, which Android's older C libraries lack.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && defined(__GLIBC__) && \
    !defined(__ANDROID__) && !defined(PLINKORA_NO_AVX_CLONES)
#define PLK_AVX_CLONE __attribute__((target_clones("avx", "default")))
#else
#define PLK_AVX_CLONE
#endif

inline v4 splat(float x) { return v4{x, x, x, x}; }
inline v4 vmax(v4 a, v4 b) { return a > b ? a : b; }
inline v4 vmin(v4 a, v4 b) { return a < b ? a : b; }

// The sign bit cleared, as std::abs does.
inline v4 vabs(v4 a) {
    i4 bits;
    std::memcpy(&bits, &a, sizeof bits);
    bits &= 0x7fffffff;
    std::memcpy(&a, &bits, sizeof a);
    return a;
}

inline v4 vsqrt(v4 a) {
#if defined(__SSE__)
    return __builtin_ia32_sqrtps(a);
#else
    return v4{std::sqrt(a[0]), std::sqrt(a[1]), std::sqrt(a[2]), std::sqrt(a[3])};
#endif
}

// Rows of four vectors become columns (and back: the transpose is its own inverse).
inline void transpose(v4& a, v4& b, v4& c, v4& d) {
    const v4 t0 = PLK_SHUFFLE(a, b, 0, 4, 1, 5);
    const v4 t1 = PLK_SHUFFLE(a, b, 2, 6, 3, 7);
    const v4 t2 = PLK_SHUFFLE(c, d, 0, 4, 1, 5);
    const v4 t3 = PLK_SHUFFLE(c, d, 2, 6, 3, 7);
    a = PLK_SHUFFLE(t0, t2, 0, 1, 4, 5);
    b = PLK_SHUFFLE(t0, t2, 2, 3, 6, 7);
    c = PLK_SHUFFLE(t1, t3, 0, 1, 4, 5);
    d = PLK_SHUFFLE(t1, t3, 2, 3, 6, 7);
}

inline void transpose(v4 (&m)[4]) { transpose(m[0], m[1], m[2], m[3]); }

// A unit direction across each lane's unit normal n, for a row with no sliding to go by.
inline void across(v4 nx, v4 ny, v4 nz, v4& px, v4& py, v4& pz) {
    const v4 zero = splat(0.0f), one = splat(1.0f);
    const auto upright = vabs(nz) > splat(0.7071067f);
    const v4 kz = one / vsqrt(ny * ny + nz * nz), kx = one / vsqrt(nx * nx + ny * ny);
    px = upright ? zero : -ny * kx;
    py = upright ? -nz * kz : nx * kx;
    pz = upright ? ny * kz : zero;
}

}  // namespace phys::detail
