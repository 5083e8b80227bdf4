/*
 * Converts between UTF-8 and code points, and classifies code points for line breaking. decode
 * does not fail on bad input but puts U+FFFD in its place and carries on; append does the reverse
 * for one code point, and encode repeats it. The predicates tell the layout code where a line may
 * be split.
 */
#include "engine/gfx/utf8.hpp"

namespace gfx::utf8 {

std::u32string decode(std::string_view s) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is enough room.
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        char32_t cp = b;
        if (b >= 0x80) {
            // The lead byte's high bits tell how many continuation bytes follow; the mask keeps
            // its payload bits.
            if ((b >> 5) == 0x6) {
                extra = 1;
                cp = b & 0x1F;
            } else if ((b >> 4) == 0xE) {
                extra = 2;
                cp = b & 0x0F;
            } else if ((b >> 3) == 0x1E) {
                extra = 3;
                cp = b & 0x07;
            } else {
                // A stray continuation byte or an impossible lead byte.
                out.push_back(U'\uFFFD');
                ++i;
                continue;
            }
        }
        // False when the text ends in the middle of a sequence, which also keeps the loop from
        // reading past the end.
        bool ok = i + extra < s.size();
        for (std::size_t k = 1; ok && k <= extra; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            ok = (c & 0xC0) == 0x80;
            // Each continuation byte adds six bits: E3 81 82 goes 3, then 193, then 12354, which
            // is U+3042.
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Skips one byte rather than the whole sequence, so a good character after a broken
            // one survives: C3 41 gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Picks the shortest form that holds the value: U+00E9 becomes C3 A9.
void append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string encode(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) append(out, c);
    return out;
}

// The first range also takes in CJK punctuation, so break_allowed_between tests the two no-break
// lists before it asks here.
bool is_cjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||    // radicals, symbols, kana, CJK ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||    // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||    // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||    // vertical forms
           (c >= 0xFF00 && c <= 0xFFEF) ||    // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);    // extension planes
}

// Besides closing punctuation, the list holds small kana, iteration marks and the long vowel mark,
// which should not begin a line.
bool no_break_before(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U"!),.:;?]}\u00BB\u2019\u201D\u2026\u3001\u3002\u3009\u300B\u300D\u300F\u3011\u3015"
        U"\u3017\u3019\u301F\u3005\u309D\u309E\u30FC\u30FD\u30FE\u3041\u3043\u3045\u3047"
        U"\u3049\u3063\u3083\u3085\u3087\u308E\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3"
        U"\u30E5\u30E7\u30EE\u30F5\u30F6\uFF01\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D"
        U"\uFF5D\uFF63";
    return kClosing.find(c) != std::u32string_view::npos;
}

bool no_break_after(char32_t c) {
    static constexpr std::u32string_view kOpening =
        U"([{\u00AB\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\u301D\uFF08"
        U"\uFF3B\uFF5B\uFF62";
    return kOpening.find(c) != std::u32string_view::npos;
}

// U+3000 also lies in the CJK range, but split_units tests for spaces first, so it is dropped at a
// wrap like ' '. U+00A0 is left out and therefore keeps Latin words together.
bool is_space(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

}  // namespace gfx::utf8
