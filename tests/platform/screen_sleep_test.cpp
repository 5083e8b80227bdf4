/*
 * Changes the sleep mode through set() and set_never_sleep() and checks that mode() follows each
 * step; a headless window is opened first, since SDL keeps its screen saver state in the video
 * subsystem.
 */
#include <gtest/gtest.h>

#include "platform/screen_sleep.hpp"
#include "platform/window.hpp"

namespace {

TEST(ScreenSleep, NeverAndSystemTakeEffectInSdl) {
    plat::Window w;
    ASSERT_TRUE(w.open({.headless = true})) << w.error();
    plat::ScreenSleep sleep;

    sleep.set(plat::SleepMode::System);
    EXPECT_EQ(sleep.mode(), plat::SleepMode::System);
    sleep.set_never_sleep(true);
    EXPECT_EQ(sleep.mode(), plat::SleepMode::Never);
    sleep.set_never_sleep(false);
    EXPECT_EQ(sleep.mode(), plat::SleepMode::System);
    sleep.set(plat::SleepMode::Never);
    EXPECT_EQ(sleep.mode(), plat::SleepMode::Never);
}

}  // namespace
