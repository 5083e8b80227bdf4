/*
 * Packs a byte string into a size prefix followed by bit-coded steps, and turns such a string back
 * into the bytes. lz_pack asks CopyFinder for earlier matches, picks a literal, a repeat or a new
 * copy at each position, and feeds the choice to Encoder; lz_unpack reads the same choices through
 * Decoder and rebuilds the text. No model is sent: both sides start from the same Model and must
 * code the same bits in the same order, with the same step history, last distance and preceding
 * bytes. A change to one side's order, contexts or probability update therefore needs its twin on
 * the other.
 */
#include "engine/core/lz_pack.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace eng {

namespace {

// Probabilities of a 0 in 1/2048ths, moved a 32nd of the way at each bit.
using Prob = std::uint16_t;
constexpr int kProbBits = 11;
// The update rule stalls once the shift gives 0, so a probability starting here stays within
// 31..2017 and both outcomes of a bit keep a part of the range.
constexpr Prob kHalf = 1u << (kProbBits - 1);
constexpr int kMoveBits = 5;
constexpr std::uint32_t kTop = 1u << 24;

constexpr int kMinCopy = 2;
constexpr int kMinNewCopy = 3;  // a new distance costs more than two literals save
// Longest length the three tiers can hold: 273, whose last tier then codes 273 - 2 - 16 = 255, the
// top of its 8 bits.
constexpr int kMaxCopy = kMinCopy + 8 + 8 + 255;
constexpr int kSlotBits = 6;
constexpr int kTreeSlots = 14;  // slots up to here code their low bits with a model each
constexpr int kAlignBits = 4;

// Lengths in three tiers: 2..9 in low, 10..17 in mid, 18..273 in high. The two choice bits say
// which, so short lengths take fewer bits.
struct LengthModel {
    Prob choice = kHalf, choice2 = kHalf;
    std::array<Prob, 8> low, mid;
    std::array<Prob, 256> high;
    LengthModel() {
        low.fill(kHalf);
        mid.fill(kHalf);
        high.fill(kHalf);
    }
};

// What both sides know at each step.
struct Model {
    // Indexed by the kinds of the last two steps, the newest in the low bit, 1 for a copy.
    std::array<Prob, 4> is_copy, is_repeat;
    std::array<std::array<Prob, 256>, 8> literal;  // by the top three bits of the byte before
    LengthModel copy_length, repeat_length;
    std::array<std::array<Prob, 1u << kSlotBits>, 4> slot;  // by the copy's length, up to 5
    // The highest slot served here, 13, has five low bits, which is what the 32 entries a row are
    // for.
    std::array<std::array<Prob, 32>, kTreeSlots> low_bits;
    std::array<Prob, 1u << kAlignBits> align;
    Model() {
        is_copy.fill(kHalf);
        is_repeat.fill(kHalf);
        for (auto& l : literal) l.fill(kHalf);
        for (auto& s : slot) s.fill(kHalf);
        for (auto& s : low_bits) s.fill(kHalf);
        align.fill(kHalf);
    }
};

int literal_context(const std::string& out) {
    return out.empty() ? 0 : static_cast<unsigned char>(out.back()) >> 5;
}

// Length 2 gives 0, 3 gives 1, 4 gives 2, and 5 or more gives 3.
int slot_context(int length) { return std::min(length - kMinCopy, 3); }

// Distance - 1 in slots: 0..3 as themselves, then two a power of two (its top
// bit and the one under it); the bits below follow the slot.
int slot_of(std::uint32_t d) {
    if (d < 4) return static_cast<int>(d);
    // With d at least 4 a set bit exists, so the search ends. For d = 100 (binary 1100100) the top
    // bit is 6 and the one under it is 1: slot 13.
    int top = 31;
    while (!(d >> top)) --top;
    return 2 * top + static_cast<int>((d >> (top - 1)) & 1u);
}

class Encoder {
public:
    void bit(Prob& p, int b) {
        // The lower part of the range stands for 0, in proportion to p. From the initial 1024, a 0
        // moves p to 1056 and a 1 moves it to 992.
        const std::uint32_t bound = (range_ >> kProbBits) * p;
        if (b == 0) {
            range_ = bound;
            p = static_cast<Prob>(p + (((1u << kProbBits) - p) >> kMoveBits));
        } else {
            low_ += bound;
            range_ -= bound;
            p = static_cast<Prob>(p - (p >> kMoveBits));
        }
        normalize();
    }
    // Bits taken as even odds: each halves the range, highest bit first, and no model is touched.
    void direct(std::uint32_t v, int bits) {
        for (int i = bits - 1; i >= 0; --i) {
            range_ >>= 1;
            if ((v >> i) & 1u) low_ += range_;
            normalize();
        }
    }
    // Trees index their models from 1 to N - 1 (N a power of two).
    template <std::size_t N>
    void tree(std::array<Prob, N>& p, int bits, std::uint32_t v) {
        // m is a leading 1 followed by the bits coded so far, so each prefix has its own model.
        // For v = 5 in three bits the models used are 1, 3 and 6.
        std::uint32_t m = 1;
        for (int i = bits - 1; i >= 0; --i) {
            const int b = static_cast<int>((v >> i) & 1u);
            bit(p[m & (N - 1)], b);
            m = (m << 1) | static_cast<std::uint32_t>(b);
        }
    }
    template <std::size_t N>
    void reverse_tree(std::array<Prob, N>& p, int bits, std::uint32_t v) {
        // Same walk as tree but from the lowest bit up, so the low bits of a distance are the ones
        // that share models across different high bits.
        std::uint32_t m = 1;
        for (int i = 0; i < bits; ++i) {
            const int b = static_cast<int>(v & 1u);
            v >>= 1;
            bit(p[m & (N - 1)], b);
            m = (m << 1) | static_cast<std::uint32_t>(b);
        }
    }
    void length(LengthModel& m, int len) {
        // Takes lengths 2..kMaxCopy. For 20, v is 18: both choice bits are 1 and high codes 2.
        const auto v = static_cast<std::uint32_t>(len - kMinCopy);
        if (v < 8) {
            bit(m.choice, 0);
            tree(m.low, 3, v);
        } else if (v < 16) {
            bit(m.choice, 1);
            bit(m.choice2, 0);
            tree(m.mid, 3, v - 8);
        } else {
            bit(m.choice, 1);
            bit(m.choice2, 1);
            tree(m.high, 8, v - 16);
        }
    }
    std::string finish() {
        // Four bytes still sit in low_ and one in cache_, so five shifts push everything out. Call
        // it once, after the last step.
        for (int i = 0; i < 5; ++i) shift_low();
        // The first byte is always 0 and bytes past the end read as 0.
        out_.erase(0, 1);
        while (!out_.empty() && out_.back() == '\0') out_.pop_back();
        return std::move(out_);
    }

private:
    // Bit 32 is the carry out of the 32-bit window.
    std::uint64_t low_ = 0;
    std::uint32_t range_ = 0xFFFFFFFFu;
    std::uint8_t cache_ = 0;
    // Bytes held back: cache_ and the 0xFF bytes after it. Starting at 1 makes the initial zero
    // cache_ come out as the first byte, which finish drops.
    std::uint64_t cache_size_ = 1;
    std::string out_;

    void normalize() {
        while (range_ < kTop) {
            range_ <<= 8;
            shift_low();
        }
    }
    void shift_low() {
        // A top byte of 0xFF could still be turned over by a later carry, so it is only counted
        // until the carry is settled. With 0x12 in cache_ and two 0xFF held, a carry writes 13 00
        // 00.
        if (static_cast<std::uint32_t>(low_) < 0xFF000000u || (low_ >> 32) != 0) {
            const auto carry = static_cast<std::uint8_t>(low_ >> 32);
            std::uint8_t temp = cache_;
            do {
                out_ += static_cast<char>(static_cast<std::uint8_t>(temp + carry));
                temp = 0xFF;
            } while (--cache_size_ != 0);
            cache_ = static_cast<std::uint8_t>(low_ >> 24);
        }
        ++cache_size_;
        // The top byte is now in cache_ or counted as a held 0xFF, so it leaves the window.
        low_ = (low_ & 0x00FFFFFFu) << 8;
    }
};

class Decoder {
public:
    explicit Decoder(std::string_view in) : in_(in) {
        // Four bytes rather than five, since finish has removed the leading zero byte.
        for (int i = 0; i < 4; ++i) code_ = (code_ << 8) | next();
    }
    int bit(Prob& p) {
        // Bound, probability update and normalize must match Encoder::bit exactly, or every later
        // bit is read against the wrong split.
        const std::uint32_t bound = (range_ >> kProbBits) * p;
        int b;
        if (code_ < bound) {
            range_ = bound;
            p = static_cast<Prob>(p + (((1u << kProbBits) - p) >> kMoveBits));
            b = 0;
        } else {
            code_ -= bound;
            range_ -= bound;
            p = static_cast<Prob>(p - (p >> kMoveBits));
            b = 1;
        }
        normalize();
        return b;
    }
    std::uint32_t direct(int bits) {
        std::uint32_t v = 0;
        for (int i = 0; i < bits; ++i) {
            range_ >>= 1;
            std::uint32_t b = 0;
            if (code_ >= range_) {
                code_ -= range_;
                b = 1;
            }
            v = (v << 1) | b;
            normalize();
        }
        return v;
    }
    template <std::size_t N>
    std::uint32_t tree(std::array<Prob, N>& p, int bits) {
        std::uint32_t m = 1;
        for (int i = 0; i < bits; ++i) m = (m << 1) | static_cast<std::uint32_t>(bit(p[m & (N - 1)]));
        // Takes off the leading 1: bits 1, 0, 1 leave m = 13, and 13 - 8 = 5.
        return m - (1u << bits);
    }
    template <std::size_t N>
    std::uint32_t reverse_tree(std::array<Prob, N>& p, int bits) {
        // m selects the model while v collects the bits in their real places, lowest first.
        std::uint32_t m = 1, v = 0;
        for (int i = 0; i < bits; ++i) {
            const auto b = static_cast<std::uint32_t>(bit(p[m & (N - 1)]));
            m = (m << 1) | b;
            v |= b << i;
        }
        return v;
    }
    int length(LengthModel& m) {
        if (!bit(m.choice)) return kMinCopy + static_cast<int>(tree(m.low, 3));
        if (!bit(m.choice2)) return kMinCopy + 8 + static_cast<int>(tree(m.mid, 3));
        return kMinCopy + 16 + static_cast<int>(tree(m.high, 8));
    }

private:
    std::string_view in_;
    std::size_t at_ = 0;
    std::uint32_t range_ = 0xFFFFFFFFu, code_ = 0;

    // Zeros after the end stand in for the trailing zero bytes finish trimmed.
    std::uint32_t next() { return at_ < in_.size() ? static_cast<unsigned char>(in_[at_++]) : 0u; }
    void normalize() {
        while (range_ < kTop) {
            range_ <<= 8;
            code_ = (code_ << 8) | next();
        }
    }
};

void put_varint(std::string& out, std::uint64_t v) {
    // Seven bits a byte, lowest first, with the top bit set on all but the last: 300 becomes AC
    // 02.
    while (v >= 0x80) {
        out += static_cast<char>(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    out += static_cast<char>(static_cast<std::uint8_t>(v));
}

// Advances in past the number, leaving the coded steps. Gives nothing if the input ends early or
// ten bytes all have the top bit set.
std::optional<std::uint64_t> take_varint(std::string_view& in) {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (in.empty()) return std::nullopt;
        const auto b = static_cast<unsigned char>(in.front());
        in.remove_prefix(1);
        v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) return v;
    }
    return std::nullopt;
}

// Where earlier bytes begin with the same three: chains through a hash table.
class CopyFinder {
public:
    explicit CopyFinder(std::string_view s) : s_(s), head_(1u << 16, -1), prev_(s.size(), -1) {}

    // Insert positions in rising order and once each: chains then run from newest to oldest, and a
    // second insert would link a position to itself. The last two positions have no three bytes to
    // hash and are skipped.
    void insert(std::size_t i) {
        if (i + 3 > s_.size()) return;
        const std::uint32_t h = hash(i);
        prev_[i] = head_[h];
        head_[h] = static_cast<std::int32_t>(i);
    }
    // The longest copy for position i from earlier bytes: length and distance.
    std::pair<int, std::uint32_t> longest(std::size_t i) const {
        int best = 0;
        std::uint32_t dist = 0;
        if (i + 3 > s_.size()) return {0, 0};
        // Caps the work on long chains. Newest come first and only a strictly longer match
        // replaces the best, so ties keep the nearest distance.
        int tries = 128;
        for (std::int32_t c = head_[hash(i)]; c >= 0 && tries-- > 0; c = prev_[static_cast<std::size_t>(c)]) {
            const int len = common(static_cast<std::size_t>(c), i);
            if (len > best) {
                best = len;
                dist = static_cast<std::uint32_t>(i - static_cast<std::size_t>(c));
                if (len == kMaxCopy) break;
            }
        }
        return {best, dist};
    }
    // The match may run past i into the bytes being matched, which lets a short distance cover a
    // long run. It also weeds out hash collisions, as it compares the real bytes.
    int common(std::size_t from, std::size_t i) const {
        const std::size_t most = std::min<std::size_t>(kMaxCopy, s_.size() - i);
        std::size_t n = 0;
        while (n < most && s_[from + n] == s_[i + n]) ++n;
        return static_cast<int>(n);
    }

private:
    std::string_view s_;
    std::vector<std::int32_t> head_, prev_;
    std::uint32_t hash(std::size_t i) const {
        const std::uint32_t v = static_cast<unsigned char>(s_[i]) | (static_cast<unsigned char>(s_[i + 1]) << 8) |
                                (static_cast<unsigned char>(s_[i + 2]) << 16);
        // The top 16 bits of the product index the 65536 entries of head_.
        return (v * 2654435761u) >> 16;
    }
};

}  // namespace

std::optional<std::string> lz_pack(std::string_view s) {
    if (s.size() > kMaxUnpackedBytes) return std::nullopt;
    std::string out;
    // The steps carry no end mark, so the decoder stops by this size. An empty text packs to a
    // single zero byte.
    put_varint(out, s.size());
    Model m;
    Encoder e;
    CopyFinder finder(s);
    int state = 0;
    // The decoder starts from 1 too, so a run can use a repeat at once: "aaaa" is one literal and
    // a repeat of length 3.
    std::uint32_t repeat = 1;
    std::string seen;  // what the decoder holds, for the literals' context
    seen.reserve(s.size());
    std::size_t i = 0;
    // Pass false when position i is already in the finder.
    auto literal = [&](bool insert) {
        e.bit(m.is_copy[static_cast<std::size_t>(state)], 0);
        e.tree(m.literal[static_cast<std::size_t>(literal_context(seen))], 8, static_cast<unsigned char>(s[i]));
        seen += s[i];
        if (insert) finder.insert(i);
        ++i;
        state = (state << 1) & 3;
    };
    while (i < s.size()) {
        const int rep_len = repeat <= i ? finder.common(i - repeat, i) : 0;
        auto [len, dist] = finder.longest(i);
        // A repeat spends no bits on a distance, so it wins even when one byte shorter than the
        // best new copy.
        if (rep_len >= kMinCopy && rep_len + 1 >= len) {
            e.bit(m.is_copy[static_cast<std::size_t>(state)], 1);
            e.bit(m.is_repeat[static_cast<std::size_t>(state)], 1);
            e.length(m.repeat_length, rep_len);
            len = rep_len;
        } else if (len >= kMinNewCopy) {
            // One literal first when the next byte starts a clearly longer copy.
            finder.insert(i);
            const auto next = finder.longest(i + 1);
            // With length 3 here, a match of 5 at the next byte defers the copy, while one of 4
            // does not.
            if (next.first > len + 1) {
                literal(false);
                continue;
            }
            e.bit(m.is_copy[static_cast<std::size_t>(state)], 1);
            e.bit(m.is_repeat[static_cast<std::size_t>(state)], 0);
            e.length(m.copy_length, len);
            const std::uint32_t d = dist - 1;
            const int slot = slot_of(d);
            e.tree(m.slot[static_cast<std::size_t>(slot_context(len))], kSlotBits, static_cast<std::uint32_t>(slot));
            if (slot >= 4) {
                const int bits = (slot >> 1) - 1;
                // What the slot leaves out: distance 101 gives d = 100, slot 13, base 3 << 5 = 96
                // and rest 4.
                const std::uint32_t rest = d - ((2u | (static_cast<std::uint32_t>(slot) & 1u)) << bits);
                if (slot < kTreeSlots) {
                    e.reverse_tree(m.low_bits[static_cast<std::size_t>(slot)], bits, rest);
                } else {
                    // From slot 14 on there are at least 6 low bits: the upper ones go at even
                    // odds, and the last four through the shared align models.
                    e.direct(rest >> kAlignBits, bits - kAlignBits);
                    e.reverse_tree(m.align, kAlignBits, rest & ((1u << kAlignBits) - 1u));
                }
            }
            repeat = dist;
            seen.append(s.substr(i, static_cast<std::size_t>(len)));
            // Starts at 1 because position i went in before the look ahead; the repeat path below
            // starts at 0.
            for (int k = 1; k < len; ++k) finder.insert(i + static_cast<std::size_t>(k));
            i += static_cast<std::size_t>(len);
            state = ((state << 1) | 1) & 3;
            continue;
        } else {
            literal(true);
            continue;
        }
        seen.append(s.substr(i, static_cast<std::size_t>(len)));
        for (int k = 0; k < len; ++k) finder.insert(i + static_cast<std::size_t>(k));
        i += static_cast<std::size_t>(len);
        state = ((state << 1) | 1) & 3;
    }
    out += e.finish();
    return out;
}

std::optional<std::string> lz_unpack(std::string_view packed, std::size_t max_size) {
    const auto size = take_varint(packed);
    // Checked before the reserve, so the claimed size cannot ask for more memory than the limits
    // allow.
    if (!size || *size > max_size || *size > kMaxUnpackedBytes) return std::nullopt;
    const auto n = static_cast<std::size_t>(*size);
    std::string out;
    out.reserve(n);
    Model m;
    Decoder d(packed);
    int state = 0;
    std::size_t repeat = 1;
    while (out.size() < n) {
        if (!d.bit(m.is_copy[static_cast<std::size_t>(state)])) {
            const auto c = d.tree(m.literal[static_cast<std::size_t>(literal_context(out))], 8);
            out += static_cast<char>(static_cast<std::uint8_t>(c));
            state = (state << 1) & 3;
            continue;
        }
        int len = 0;
        if (d.bit(m.is_repeat[static_cast<std::size_t>(state)])) {
            len = d.length(m.repeat_length);
        } else {
            len = d.length(m.copy_length);
            const auto slot = static_cast<int>(d.tree(m.slot[static_cast<std::size_t>(slot_context(len))], kSlotBits));
            // 64 bits wide because slot 63 with all low bits set gives 2^32 - 1, and the increment
            // below would wrap in 32.
            std::uint64_t dist = static_cast<std::uint64_t>(slot);
            if (slot >= 4) {
                const int bits = (slot >> 1) - 1;
                std::uint64_t rest = 0;
                if (slot < kTreeSlots) {
                    rest = d.reverse_tree(m.low_bits[static_cast<std::size_t>(slot)], bits);
                } else {
                    rest = static_cast<std::uint64_t>(d.direct(bits - kAlignBits)) << kAlignBits;
                    rest |= d.reverse_tree(m.align, kAlignBits);
                }
                dist = ((2u | (static_cast<std::uint64_t>(slot) & 1u)) << bits) + rest;
            }
            ++dist;
            if (dist > out.size()) return std::nullopt;
            repeat = static_cast<std::size_t>(dist);
        }
        // Also covers a repeat as the very first step, when repeat is 1 and nothing is out yet.
        // The loop keeps out.size() below n, so the subtraction cannot wrap.
        if (repeat > out.size() || static_cast<std::size_t>(len) > n - out.size()) return std::nullopt;
        const std::size_t from = out.size() - repeat;
        // One byte at a time, as the source may overlap what is being written: after "a", distance
        // 1 and length 3 give "aaaa".
        for (std::size_t k = 0; k < static_cast<std::size_t>(len); ++k) out += out[from + k];
        state = ((state << 1) | 1) & 3;
    }
    return out;
}

}  // namespace eng
