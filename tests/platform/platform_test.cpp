/*
 * Starts a whole headless plat::Platform and checks its parts through it, from window and locale
 * to audio, dialogs and input. The fixture runs init and one poll before each test body, so those
 * tests begin with a running platform. Injected input and queued dialogs are looked at after a
 * further poll. The bad language test builds its own platform, and the version test needs none.
 */
#include <cctype>
#include <string>

#include <gtest/gtest.h>

#include "platform/platform.hpp"
#include "platform/scoped_env.hpp"
#include "platform/synth.hpp"
#include "platform/version.hpp"

namespace {

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs on a platform
        // that did not start.
        ASSERT_TRUE(platform.init({.headless = true, .lang = "zh_TW"})) << platform.error();
        platform.poll();
    }
    // Declared before platform because members are built in order and destroyed in reverse: the
    // variable is set before the platform exists and restored after it is gone.
    ScopedEnv audio_driver{"SDL_AUDIODRIVER", "dummy"};
    plat::Platform platform;
};

TEST_F(PlatformTest, HeadlessPiecesAreWiredUp) {
    EXPECT_TRUE(platform.running());
    EXPECT_TRUE(platform.headless());
    EXPECT_EQ(platform.window().drawable_size(), glm::ivec2(540, 1170));
    EXPECT_EQ(platform.locale().current(), "zh_TW");
    EXPECT_EQ(platform.sleep().mode(), plat::SleepMode::System);
    // Audio runs on SDL's dummy driver here, which needs no sound device. Being silent is the
    // separate state that .audio = false gives.
    EXPECT_FALSE(platform.audio().silent());
    EXPECT_TRUE(platform.clipboard().in_process());

    platform.urls().open("https://example.com/plinkora");
    EXPECT_EQ(platform.urls().opened().size(), 1u);

    platform.busy().show();
    EXPECT_TRUE(platform.busy().visible());
    platform.busy().hide();
    EXPECT_FALSE(platform.busy().visible());
}

TEST_F(PlatformTest, PollReadsInjectedInputAndShowsQueuedDialogs) {
    bool answered = false;
    platform.dialogs().show("Rate Plinkora", "Enjoying the draws?", {{"Sure", [&] { answered = true; }}, {"Later", {}}});
    platform.inject().finger_down(1, {270.0f, 585.0f});
    platform.poll();

    ASSERT_EQ(platform.input().touches().size(), 1u);
    EXPECT_EQ(platform.input().touches()[0].phase, plat::TouchPhase::Began);
    ASSERT_TRUE(platform.dialogs().has_pending());
    // Buttons are indexed from 0 in the order given, so this presses "Sure"; its callback has run
    // by the time answer() returns.
    platform.dialogs().answer(0);
    EXPECT_TRUE(answered);
}

TEST_F(PlatformTest, ShutdownAndInitAgain) {
    // Starts a sound first, so that a count of 0 after the second init shows a reset.
    platform.audio().play(platform.audio().make_sound("pop", plat::synth::pop()));
    platform.shutdown();
    EXPECT_FALSE(platform.running());
    ASSERT_TRUE(platform.init({.headless = true, .audio = false})) << platform.error();
    EXPECT_TRUE(platform.audio().silent());
    EXPECT_EQ(platform.audio().sounds_started(), 0u) << "a fresh start";
    // The second init names no language, so the zh_TW from SetUp must not survive the restart.
    EXPECT_EQ(platform.locale().override_tag(), "");
}

TEST(Platform, BadLangIsIgnored) {
    plat::Platform platform;
    ASSERT_TRUE(platform.init({.headless = true, .lang = "not-a-lang!", .audio = false})) << platform.error();
    EXPECT_EQ(platform.locale().current(), platform.locale().system());
}

TEST(Version, IsDottedNumbers) {
    const std::string v(plat::version_text());
    ASSERT_FALSE(v.empty());
    // isdigit is undefined for negative values, which a plain char can hold, hence the cast.
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(v.front())));
    EXPECT_NE(v.find('.'), std::string::npos);
    for (char c : v) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)) || c == '.') << v;
}

}  // namespace
