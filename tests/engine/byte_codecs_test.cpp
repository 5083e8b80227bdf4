// The byte codecs behind texts sent as codes: the packer gives back every
// byte string it packed and refuses what it could not have made within the
// size asked; base64url has one text for each byte string; the check sum
// catches any change of a character.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/core/base64url.hpp"
#include "engine/core/crc32.hpp"
#include "engine/core/lz_pack.hpp"

namespace {

std::string random_bytes(std::mt19937& r, std::size_t n) {
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(r() & 0xFF);
    return s;
}

}  // namespace

TEST(LzPack, GivesBackWhatItPacked) {
    std::mt19937 r(3);
    std::string numbers;
    for (int n = 1; n <= 99; ++n) numbers += std::to_string(n) + "*";
    std::string slots(151, '\f');
    slots.insert(60, "Anna Smith");
    std::string copies = "abcdefgh";
    while (copies.size() < 5000) copies += copies.substr(r() % copies.size(), 1 + r() % 300);
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"one byte", "x"},
        {"a run longer than one copy", std::string(2000, '\0')},
        {"a ball list", numbers},
        {"a names snapshot", slots},
        {"copies at every distance and length", copies},
        {"random bytes", random_bytes(r, 3000)},
        {"the largest allowed", std::string(eng::kMaxUnpackedBytes, 'q')},
    };
    for (const auto& c : cases) {
        const auto packed = eng::lz_pack(c.bytes);
        ASSERT_TRUE(packed) << c.name;
        const auto back = eng::lz_unpack(*packed);
        ASSERT_TRUE(back) << c.name;
        EXPECT_EQ(*back, c.bytes) << c.name;
    }
    EXPECT_LT(eng::lz_pack(slots)->size(), 40u) << "runs of separators pack to little";
    EXPECT_FALSE(eng::lz_pack(std::string(eng::kMaxUnpackedBytes + 1, 'q'))) << "past the limit: not packed";
}

TEST(LzPack, RefusesWhatNoPackingWithinTheSizeGives) {
    const std::string text = "glass 1: 3*7*12, glass 2: 3*7*12, glass 3: 3*7*12";
    const std::string packed = *eng::lz_pack(text);
    EXPECT_FALSE(eng::lz_unpack(packed, text.size() - 1)) << "more than the caller takes";
    EXPECT_FALSE(eng::lz_unpack("\xff\xff\xff\xff\x7f")) << "a size past every limit";
    EXPECT_FALSE(eng::lz_unpack("")) << "not even a size";
    // Any bytes at all: refused, or a text no longer than the size allowed.
    std::mt19937 r(11);
    for (int i = 0; i < 20000; ++i) {
        std::string junk = random_bytes(r, 1 + r() % 64);
        junk[0] = static_cast<char>(r() % 128);  // a small size, so the decoder works through it
        const auto out = eng::lz_unpack(junk, 100);
        if (out) {
            EXPECT_LE(out->size(), 100u);
        }
    }
}

TEST(Base64Url, OneTextForEachByteString) {
    struct Case {
        const char* bytes;
        const char* text;
    } cases[] = {{"", ""},         {"f", "Zg"},         {"fo", "Zm8"},          {"foo", "Zm9v"},
                 {"foob", "Zm9vYg"}, {"fooba", "Zm9vYmE"}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff", "-_8"}};
    for (const auto& c : cases) {
        EXPECT_EQ(eng::base64url_encode(c.bytes), c.text);
        EXPECT_EQ(eng::base64url_decode(c.text), std::string(c.bytes));
    }
    const char* refused[] = {
        "Zh",       // "f" with a bit set in the unused tail
        "Zm9",      // "fo" the same way
        "Zm9vY",    // a length no byte count gives
        "Zm9v+g",   // the plain alphabet's "+"
        "Zm9v Yg",  // a space
        "Zm9v=",    // padding
    };
    for (const char* t : refused) EXPECT_FALSE(eng::base64url_decode(t)) << t;
}

TEST(Crc32, KnownValueAndEveryCharacterChangeCaught) {
    EXPECT_EQ(eng::crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(eng::crc32(""), 0u);
    std::mt19937 r(5);
    const std::string s = random_bytes(r, 500);
    const std::uint32_t c = eng::crc32(s);
    for (std::size_t i = 0; i < s.size(); ++i)
        for (int bit = 0; bit < 8; ++bit) {
            std::string t = s;
            t[i] = static_cast<char>(t[i] ^ (1 << bit));
            ASSERT_NE(eng::crc32(t), c) << i << "/" << bit;
        }
}
