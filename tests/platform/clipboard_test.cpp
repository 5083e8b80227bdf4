/*
 * Writes texts to the clipboard and reads them back, through the in-process store and through the
 * system's, each text replacing the one before.
 */
#include <gtest/gtest.h>

#include "platform/clipboard.hpp"
#include "platform/window.hpp"

namespace {

class ClipboardTest : public ::testing::TestWithParam<bool> {};

TEST_P(ClipboardTest, RoundTripsUtf8AndEmpty) {
    plat::Window w;  // the system clipboard needs SDL video
    ASSERT_TRUE(w.open({.headless = true})) << w.error();
    plat::Clipboard clip(GetParam());

    ASSERT_TRUE(clip.set_text("第 3 次抽奖: 07 12 33"));
    EXPECT_TRUE(clip.has_text());
    EXPECT_EQ(clip.text(), "第 3 次抽奖: 07 12 33");

    ASSERT_TRUE(clip.set_text("second"));
    EXPECT_EQ(clip.text(), "second");

    // Setting an empty text succeeds, but the clipboard then counts as having none.
    ASSERT_TRUE(clip.set_text(""));
    EXPECT_FALSE(clip.has_text());
    EXPECT_EQ(clip.text(), "");
}

INSTANTIATE_TEST_SUITE_P(Modes, ClipboardTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "InProcess" : "System"; });

// No window is opened here, so this mode must not depend on SDL video.
TEST(Clipboard, InProcessWorksWithoutSdlAtAll) {
    plat::Clipboard clip(/*in_process=*/true);
    clip.set_text("no video here");
    EXPECT_EQ(clip.text(), "no video here");
}

}  // namespace
