#include <vector>

#include <gtest/gtest.h>

#include "platform/audio.hpp"
#include "platform/scoped_env.hpp"
#include "platform/synth.hpp"

namespace {

// The same checks run against the dummy SDL device and against silent mode
// (no device could be opened).
class AudioTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        const bool silent = GetParam();
        ScopedEnv driver("SDL_AUDIODRIVER", silent ? "no-such-driver" : "dummy");
        EXPECT_EQ(audio.open(), !silent);
        EXPECT_EQ(audio.silent(), silent);
        long_tone = audio.make_sound("tone", std::vector<float>(plat::kAudioRate * 5, 0.25f));
        ASSERT_TRUE(long_tone);
    }
    plat::Audio audio;
    plat::Sound long_tone;
};

TEST_P(AudioTest, PlaysAreStartedCountedAndRecorded) {
    const std::vector<float> clack = plat::synth::ball_hit();
    const plat::Sound hit = audio.make_sound("ball_hit", clack);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(audio.length_seconds(hit), 0.060, 0.001);

    const plat::PlayHandle tone = audio.play(long_tone, 0.5f);
    ASSERT_TRUE(tone);
    EXPECT_TRUE(audio.is_playing(tone));
    EXPECT_TRUE(audio.play(hit, 2.0f));
    EXPECT_TRUE(audio.play(hit, -1.0f));

    EXPECT_EQ(audio.sounds_started(), 3u);
    ASSERT_EQ(audio.recent_plays().size(), 3u);
    EXPECT_EQ(audio.recent_plays()[0].sound, "tone");
    EXPECT_FLOAT_EQ(audio.recent_plays()[0].volume, 0.5f);
    EXPECT_EQ(audio.recent_plays()[1].sound, "ball_hit");
    EXPECT_FLOAT_EQ(audio.recent_plays()[1].volume, 1.0f) << "volume is clamped";
    EXPECT_FLOAT_EQ(audio.recent_plays()[2].volume, 0.0f);

    audio.stop_all();
    EXPECT_FALSE(audio.is_playing(tone));
}

TEST_P(AudioTest, StaleHandleDoesNotReportTheChannelsNextSound) {
    const plat::PlayHandle first = audio.play(long_tone);
    audio.stop_all();
    const plat::PlayHandle second = audio.play(long_tone);
    ASSERT_TRUE(second);
    EXPECT_EQ(second.channel, first.channel) << "the freed channel is reused";
    EXPECT_FALSE(audio.is_playing(first));
    EXPECT_TRUE(audio.is_playing(second));
}

TEST_P(AudioTest, DropsPlaysWhenEveryChannelIsBusy) {
    for (int i = 0; i < plat::Audio::kChannels; ++i) ASSERT_TRUE(audio.play(long_tone)) << i;
    EXPECT_FALSE(audio.play(long_tone));
    EXPECT_EQ(audio.sounds_started(), std::uint64_t(plat::Audio::kChannels));
}

TEST_P(AudioTest, KeepsOnlyRecentRecordsButCountsAll) {
    const std::size_t plays = plat::Audio::kKeptRecords + 10;
    for (std::size_t i = 0; i < plays; ++i) {
        ASSERT_TRUE(audio.play(long_tone, float(i % 2)));
        audio.stop_all();
    }
    EXPECT_EQ(audio.sounds_started(), plays);
    EXPECT_EQ(audio.recent_plays().size(), plat::Audio::kKeptRecords);
    EXPECT_FLOAT_EQ(audio.recent_plays().back().volume, float((plays - 1) % 2));
}

TEST_P(AudioTest, RefusesEmptyAndUnknownSounds) {
    EXPECT_FALSE(audio.make_sound("empty", {}));
    EXPECT_FALSE(audio.play(plat::Sound{}));
    EXPECT_FALSE(audio.play(plat::Sound{999}));
    EXPECT_EQ(audio.sounds_started(), 0u);
    EXPECT_FALSE(audio.is_playing(plat::PlayHandle{}));
}

INSTANTIATE_TEST_SUITE_P(Devices, AudioTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Silent" : "DummyDevice"; });

TEST(Audio, CloseForgetsSounds) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    plat::Audio audio;
    audio.open();
    const plat::Sound s = audio.make_sound("click", plat::synth::ui_click());
    audio.close();
    EXPECT_FALSE(audio.play(s));
}

}  // namespace

namespace {

// A clip made for one play goes once nothing plays it, and not before.
TEST_P(AudioTest, ReleasedClipsAreFreedOnlyOnceTheyStopPlaying) {
    const std::size_t base = audio.clip_count();
    const plat::Sound idle = audio.make_sound("idle", std::vector<float>(441, 0.1f));
    const plat::Sound busy = audio.make_sound("busy", std::vector<float>(plat::kAudioRate * 5, 0.1f));
    ASSERT_TRUE(idle && busy);
    ASSERT_EQ(audio.clip_count(), base + 2);
    const plat::PlayHandle h = audio.play(busy);
    ASSERT_TRUE(h);

    audio.release_sound(idle);  // never played: freed at once
    audio.release_sound(busy);  // playing: kept
    EXPECT_EQ(audio.clip_count(), base + 1);
    EXPECT_FALSE(audio.play(idle));
    EXPECT_EQ(audio.length_seconds(idle), 0.0);
    EXPECT_TRUE(audio.is_playing(h));

    audio.stop_all();
    audio.collect();
    EXPECT_EQ(audio.clip_count(), base);
    EXPECT_FALSE(audio.play(busy));
    // The clips made before stay.
    EXPECT_TRUE(audio.play(long_tone));
}

}  // namespace

namespace {

// Every effect channel taken: the voice still speaks, one text at a time.
TEST_P(AudioTest, TheVoiceHasAChannelNoEffectTakes) {
    for (int i = 0; i < plat::Audio::kChannels; ++i) ASSERT_TRUE(audio.play(long_tone)) << i;
    EXPECT_FALSE(audio.play(long_tone));
    const plat::PlayHandle v = audio.play_voice(long_tone);
    ASSERT_TRUE(v);
    EXPECT_EQ(v.channel, plat::Audio::kVoiceChannel);
    EXPECT_TRUE(audio.is_playing(v));
    EXPECT_FALSE(audio.play_voice(long_tone));  // still speaking
    EXPECT_FALSE(audio.play(long_tone));        // and effects never get the voice's channel
    audio.stop_all();
    EXPECT_FALSE(audio.is_playing(v));
    EXPECT_TRUE(audio.play_voice(long_tone));
}

}  // namespace
