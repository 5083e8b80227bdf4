/*
 * Changes the pitch of raw PCM by stepping through it at another speed, which changes its length
 * too. resample_pcm() takes the sample layout from the SDL format, sizes the output with
 * resampled_frames(), then blends two neighbouring source frames channel by channel. read() and
 * write() convert between bytes and doubles centred on zero, so one blend serves all accepted
 * formats.
 */
#include "platform/resample.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL_audio.h>

namespace plat {

namespace {

struct Layout {
    int bytes = 0;
    bool is_float = false;
    bool is_signed = false;
    bool big_endian = false;
};

// Accepts 32-bit floats and integers of 8, 16 or 32 bits; l is filled in even when the answer is
// false.
bool layout_of(std::uint16_t format, Layout& l) {
    l.bytes = SDL_AUDIO_BITSIZE(format) / 8;
    l.is_float = SDL_AUDIO_ISFLOAT(format);
    l.is_signed = SDL_AUDIO_ISSIGNED(format);
    l.big_endian = SDL_AUDIO_ISBIGENDIAN(format);
    if (l.is_float) return l.bytes == 4;
    return l.bytes == 1 || l.bytes == 2 || l.bytes == 4;
}

// Raw bytes as an unsigned integer, in the format's byte order.
std::uint32_t load_bits(const std::uint8_t* p, const Layout& l) {
    std::uint32_t v = 0;
    for (int i = 0; i < l.bytes; ++i) {
        const int shift = 8 * (l.big_endian ? l.bytes - 1 - i : i);
        v |= std::uint32_t(p[i]) << shift;
    }
    return v;
}

void store_bits(std::uint8_t* p, std::uint32_t v, const Layout& l) {
    for (int i = 0; i < l.bytes; ++i) {
        const int shift = 8 * (l.big_endian ? l.bytes - 1 - i : i);
        p[i] = std::uint8_t(v >> shift);
    }
}

// Integer samples are worked on in their own scale (no normalizing), so a
// frame that lands exactly on a source frame comes back bit for bit.
double read(const std::uint8_t* p, const Layout& l) {
    const std::uint32_t bits = load_bits(p, l);
    if (l.is_float) {
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    const int width = 8 * l.bytes;
    // Unsigned samples rest at mid-scale, so an 8-bit 128 reads as 0.
    if (!l.is_signed) return double(bits) - std::ldexp(1.0, width - 1);
    if (width == 32) return double(std::int32_t(bits));
    // Sign extension: a 16-bit 0xFFFF xor 0x8000 is 32767, and minus 32768 that gives -1.
    const std::uint32_t sign = 1u << (width - 1);
    return double(std::int32_t(bits ^ sign) - std::int32_t(sign));
}

void write(std::uint8_t* p, double v, const Layout& l) {
    std::uint32_t bits = 0;
    if (l.is_float) {
        const float f = float(v);
        std::memcpy(&bits, &f, sizeof f);
    } else {
        const int width = 8 * l.bytes;
        const double lo = -std::ldexp(1.0, width - 1);
        const double hi = std::ldexp(1.0, width - 1) - 1.0;
        // Clamped first, so an overshoot saturates instead of wrapping. Unsigned formats then get
        // their offset back: an 8-bit 0 is stored as 128.
        const auto n = std::int64_t(std::llround(std::clamp(v, lo, hi)));
        bits = l.is_signed ? std::uint32_t(n) : std::uint32_t(n - std::int64_t(lo));
    }
    store_bits(p, bits, l);
}

}  // namespace

std::size_t resampled_frames(std::size_t frames, double pitch) {
    // The negated comparison also catches NaN, and zero frames must leave before frames - 1 wraps
    // around.
    if (frames == 0 || !(pitch > 0.0) || !std::isfinite(pitch)) return 0;
    // Every output frame reads at i * pitch, which must stay within the source.
    return std::size_t(std::floor(double(frames - 1) / pitch)) + 1;
}

std::vector<std::uint8_t> resample_pcm(std::span<const std::uint8_t> pcm, std::uint16_t format, int channels,
                                       double pitch) {
    Layout l;
    if (!layout_of(format, l) || channels <= 0) return {};
    const std::size_t frame_bytes = std::size_t(l.bytes) * std::size_t(channels);
    // Bytes of an incomplete last frame are ignored.
    const std::size_t in_frames = pcm.size() / frame_bytes;
    const std::size_t out_frames = resampled_frames(in_frames, pitch);
    if (out_frames == 0) return {};
    std::vector<std::uint8_t> out(out_frames * frame_bytes);
    for (std::size_t i = 0; i < out_frames; ++i) {
        const double at = double(i) * pitch;
        const std::size_t a = std::min(std::size_t(at), in_frames - 1);
        // The last frame has no successor, so it is paired with itself rather than read past the
        // end.
        const std::size_t b = std::min(a + 1, in_frames - 1);
        const double t = at - double(a);
        for (int c = 0; c < channels; ++c) {
            const std::size_t off = std::size_t(c) * std::size_t(l.bytes);
            const double va = read(pcm.data() + a * frame_bytes + off, l);
            const double vb = read(pcm.data() + b * frame_bytes + off, l);
            // With t at 0 the blend is skipped, so an infinite float in vb cannot turn an exact
            // hit into NaN.
            write(out.data() + i * frame_bytes + off, t == 0.0 ? va : va + (vb - va) * t, l);
        }
    }
    return out;
}

}  // namespace plat
