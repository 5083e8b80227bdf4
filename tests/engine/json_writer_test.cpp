// Every JSON the app prints must be valid whatever bytes a stored value holds.
#include "engine/core/json_writer.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using namespace std::string_literals;

// An independent check that text is one valid JSON string: quoted, escapes
// well formed, no raw control characters, and strict UTF-8 (shortest form, no
// surrogates, nothing past U+10FFFF).
bool valid_json_string(const std::string& t, std::string& why) {
    // The size test comes first so that front() and back() are not called on an empty string and a
    // lone quote does not count as both ends. The comma expression stores the reason and then
    // returns false.
    if (t.size() < 2 || t.front() != '"' || t.back() != '"') return why = "not quoted", false;
    for (std::size_t i = 1; i + 1 < t.size();) {
        const auto c = static_cast<unsigned char>(t[i]);
        if (c == '"') return why = "raw quote at " + std::to_string(i), false;
        if (c < 0x20) return why = "raw control byte at " + std::to_string(i), false;
        if (c == '\\') {
            const char e = t[i + 1];
            if (e == 'u') {
                if (i + 6 > t.size() - 1) return why = "short \\u", false;
                for (std::size_t k = i + 2; k < i + 6; ++k) {
                    if (!std::isxdigit(static_cast<unsigned char>(t[k]))) return why = "bad \\u digit", false;
                }
                i += 6;
            } else if (std::string("\"\\/bfnrt").find(e) != std::string::npos) {
                i += 2;
            } else {
                return why = "bad escape", false;
            }
            continue;
        }
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The lead byte gives the sequence length; a continuation byte, 0x80 to 0xBF, gets 0 and
        // is refused as a lead.
        const int n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
        if (n == 0 || c >= 0xF8 || i + n > t.size() - 1) return why = "bad lead byte at " + std::to_string(i), false;
        // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for n = 2, 3 or
        // 4.
        std::uint32_t cp = c & (0x7F >> n);
        for (int k = 1; k < n; ++k) {
            const auto b = static_cast<unsigned char>(t[i + k]);
            if ((b & 0xC0) != 0x80) return why = "bad continuation at " + std::to_string(i + k), false;
            // Each continuation byte adds six bits: E7 BB 93 starts at 0x7, becomes 0x1FB and ends
            // as U+7ED3.
            cp = (cp << 6) | (b & 0x3F);
        }
        const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        // The table is indexed by the length n. C0 AF decodes to 0x2F, which is below 0x80 and
        // would have fitted in one byte.
        if (cp < least[n]) return why = "overlong at " + std::to_string(i), false;
        if (cp >= 0xD800 && cp <= 0xDFFF) return why = "surrogate at " + std::to_string(i), false;
        if (cp > 0x10FFFF) return why = "past U+10FFFF at " + std::to_string(i), false;
        i += static_cast<std::size_t>(n);
    }
    return true;
}

struct escape_case {
    const char* name;
    // A std::string and not a char pointer, so that a NUL byte can sit inside the input.
    std::string raw;
    std::string json;
};

TEST(JsonWriter, every_string_becomes_valid_json_and_nothing_is_lost) {
    const escape_case cases[] = {
        {"ascii", "date_-1=1*10*2*10", R"("date_-1=1*10*2*10")"},
        {"quotes and line breaks", "a\"b\\c\nd\re\tf/", R"("a\"b\\c\nd\re\tf/")"},
        {"cjk", "结果历史 記錄", "\"结果历史 記錄\""},
        {"four-byte and top of the planes", "\xf0\x9f\x8e\xb1\xef\xbf\xbf\xf4\x8f\xbf\xbf",
         "\"\xf0\x9f\x8e\xb1\xef\xbf\xbf\xf4\x8f\xbf\xbf\""},
        {"delete passes", "\x7f", "\"\x7f\""},
        {"lone 0xff", "\xff", R"("\u00ff")"},
        {"stray continuation", "a\x80z", R"("a\u0080z")"},
        {"truncated three-byte", "\xe7\xbbx", R"("\u00e7\u00bbx")"},
        {"truncated at the end", "ok\xe7\xbb", R"("ok\u00e7\u00bb")"},
        {"overlong slash", "\xc0\xaf", R"("\u00c0\u00af")"},
        {"overlong three-byte", "\xe0\x80\xaf", R"("\u00e0\u0080\u00af")"},
        {"surrogate", "\xed\xa0\x80", R"("\u00ed\u00a0\u0080")"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", R"("\u00f4\u0090\u0080\u0080")"},
        {"valid after invalid", "\xff\xe7\xbb\x93", "\"\\u00ff\xe7\xbb\x93\""},
        {"nul, form feed, vertical tab", "a\0b\f\v"s, R"("a\u0000b\u000c\u000b")"},
    };
    for (const escape_case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string got = eng::JsonWriter::escape(c.raw);
        EXPECT_EQ(got, c.json);
        std::string why;
        EXPECT_TRUE(valid_json_string(got, why)) << why;
    }
}

TEST(JsonWriter, keys_are_escaped_like_values) {
    eng::JsonWriter w;
    // The key ends in a lone 0xFF and the value is an overlong NUL, so both take the escape path;
    // the number is written without quotes.
    w.begin_object().key("k\xff").value("\xc0\x80").key("n").value(1).end_object();
    EXPECT_EQ(w.str(), R"({"k\u00ff":"\u00c0\u0080","n":1})");
}

}  // namespace
