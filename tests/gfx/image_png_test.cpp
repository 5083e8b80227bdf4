/*
 * Checks PNG writing and decoding, from a file and from memory, and the pixel operations of
 * gfx::Image. The round trip writes a generated pattern to a temporary file, compares what comes
 * back and removes the file. These are plain tests without the GL fixture, so they need no window
 * or context.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/gfx/image.hpp"
#include "engine/gfx/png_io.hpp"

namespace {

// The process id keeps test programs running at the same time off each other's files. Within one
// process the same name gives the same path.
std::filesystem::path temp_file(const char* name) {
    return std::filesystem::temp_directory_path() / (std::string("plinkora_gfx_") + std::to_string(getpid()) + "_" + name);
}

// Every pixel different and every channel exercised, alpha included.
gfx::Image pattern(int w, int h) {
    // The casts keep the low eight bits, so x = 37 stores 259 as 3. Since 7 and 11 are odd,
    // columns and rows below 256 still get distinct red and green values.
    gfx::Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.set(x, y, {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 11),
                           static_cast<std::uint8_t>((x + y) * 3), static_cast<std::uint8_t>(255 - x - y)});
    return img;
}

TEST(PngIo, RoundTripKeepsEveryPixelAndTheRowOrder) {
    // The unequal sides would expose a swapped width and height.
    for (auto [w, h] : {std::pair{1, 1}, std::pair{13, 7}, std::pair{64, 33}}) {
        gfx::Image src = pattern(w, h);
        auto path = temp_file("roundtrip.png");
        ASSERT_TRUE(gfx::write_png(path.string(), src));
        auto back = gfx::read_png(path.string());
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->width(), w);
        EXPECT_EQ(back->height(), h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) ASSERT_EQ(back->at(x, y), src.at(x, y)) << x << "," << y;

        // The same file decoded from memory.
        std::ifstream in(path, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        auto mem = gfx::decode_image(bytes);
        ASSERT_TRUE(mem.has_value());
        EXPECT_EQ(mem->at(w - 1, h - 1), src.at(w - 1, h - 1));
        std::filesystem::remove(path);
    }
}

TEST(PngIo, FailuresAreReportedNotThrown) {
    EXPECT_FALSE(gfx::write_png(temp_file("empty.png").string(), gfx::Image()));
    EXPECT_FALSE(gfx::write_png("/nonexistent-dir/x.png", pattern(2, 2)));
    EXPECT_FALSE(gfx::read_png(temp_file("missing.png").string()).has_value());
    // Five bytes are too few even for the eight-byte PNG signature.
    const std::uint8_t junk[] = {1, 2, 3, 4, 5};
    EXPECT_FALSE(gfx::decode_image(junk).has_value());
}

TEST(Image, BlendIsStraightAlphaOver) {
    gfx::Image img(2, 1, {0, 0, 255, 255});
    img.blend(0, 0, {255, 0, 0, 128});
    gfx::Rgba8 c = img.at(0, 0);
    // Red is 255 * 128 / 255 = 128 and blue keeps 255 * 127 / 255 = 127; the tolerance of 1 allows
    // for rounding.
    EXPECT_NEAR(c.r, 128, 1);
    EXPECT_NEAR(c.b, 127, 1);
    EXPECT_EQ(c.a, 255);
    // Onto transparent the source comes through unchanged.
    gfx::Image clear(1, 1);
    clear.blend(0, 0, {10, 20, 30, 40});
    EXPECT_EQ(clear.at(0, 0), (gfx::Rgba8{10, 20, 30, 40}));
    // Outside the picture nothing happens (and nothing crashes).
    img.blend(5, 5, {255, 255, 255, 255});
    EXPECT_EQ(img.at(5, 5), gfx::Rgba8{});
}

TEST(Image, BleedGivesTransparentEdgesTheInkColour) {
    gfx::Image img(3, 1, {0, 0, 0, 0});
    img.set(1, 0, {200, 10, 10, 255});
    img.bleed_transparent_edges();
    // Only the colour spreads and alpha stays 0, so filtering across the edge does not mix in
    // black.
    EXPECT_EQ(img.at(0, 0), (gfx::Rgba8{200, 10, 10, 0}));
    EXPECT_EQ(img.at(2, 0), (gfx::Rgba8{200, 10, 10, 0}));
    EXPECT_EQ(img.at(1, 0).a, 255);
}

}  // namespace
