/*
 * Plays sounds through SDL's dummy driver and again with a driver name that cannot be opened, and
 * expects the same counts, handles, channels and clip lifetimes from both. The fixture opens the
 * player and makes one long clip, which the tests play to keep channels busy for as long as they
 * need. Pitched copies are then judged by their samples: zero crossings give the frequency, and
 * frames that land on a source frame are compared byte for byte. The last test takes the resampler
 * by itself through several sample formats, with SDL's converters on both sides of it. The driver
 * variable has to be set before open(), since SDL chooses its driver when audio starts.
 */
#include <cmath>
#include <cstring>
#include <span>
#include <vector>

#include <SDL_audio.h>
#include <gtest/gtest.h>

#include "platform/audio.hpp"
#include "platform/resample.hpp"
#include "platform/scoped_env.hpp"
#include "platform/synth.hpp"

namespace {

// The same checks run against the dummy SDL device and against silent mode
// (no device could be opened).
class AudioTest : public ::testing::TestWithParam<bool> {
protected:
    // True asks for silent mode. The variable needs to hold only while open() runs, so it is a
    // local of SetUp. A failed open() is part of the contract: it returns false, yet the player
    // must still make sounds and accept plays.
    void SetUp() override {
        const bool silent = GetParam();
        ScopedEnv driver("SDL_AUDIODRIVER", silent ? "no-such-driver" : "dummy");
        EXPECT_EQ(audio.open(), !silent);
        EXPECT_EQ(audio.silent(), silent);
        // Five seconds of a constant level, long enough that no play of it ends by itself while a
        // test is looking; channels become free only when a test stops them.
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
    // Volumes outside 0..1 do not refuse the play: 2.0 is recorded as 1.0 and -1.0 as 0.0, and
    // both count as started, even the one that cannot be heard.
    EXPECT_TRUE(audio.play(hit, 2.0f));
    EXPECT_TRUE(audio.play(hit, -1.0f));

    EXPECT_EQ(audio.sounds_started(), 3u);
    // Records stand in the order of the plays, oldest first.
    ASSERT_EQ(audio.recent_plays().size(), 3u);
    EXPECT_EQ(audio.recent_plays()[0].sound, "tone");
    EXPECT_FLOAT_EQ(audio.recent_plays()[0].volume, 0.5f);
    EXPECT_EQ(audio.recent_plays()[1].sound, "ball_hit");
    EXPECT_FLOAT_EQ(audio.recent_plays()[1].volume, 1.0f) << "volume is clamped";
    EXPECT_FLOAT_EQ(audio.recent_plays()[2].volume, 0.0f);

    audio.stop_all();
    EXPECT_FALSE(audio.is_playing(tone));
}

// Both handles name the same channel, so the channel number alone cannot tell the plays apart. A
// handle has to stay tied to its own play, or the first one would seem to come back to life when
// the second starts.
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
    // With all channels taken a new play is dropped: it cuts off no older sound and adds nothing
    // to the count.
    EXPECT_FALSE(audio.play(long_tone));
    EXPECT_EQ(audio.sounds_started(), std::uint64_t(plat::Audio::kChannels));
}

TEST_P(AudioTest, KeepsOnlyRecentRecordsButCountsAll) {
    // Ten more than are kept, so the ten oldest records have to go while the counter runs on.
    const std::size_t plays = plat::Audio::kKeptRecords + 10;
    for (std::size_t i = 0; i < plays; ++i) {
        // Volumes alternate between 0 and 1, which lets the last check tell the newest record from
        // the one before it.
        ASSERT_TRUE(audio.play(long_tone, float(i % 2)));
        // Each play is stopped at once; otherwise the channels would run out and later plays would
        // be refused.
        audio.stop_all();
    }
    EXPECT_EQ(audio.sounds_started(), plays);
    EXPECT_EQ(audio.recent_plays().size(), plat::Audio::kKeptRecords);
    EXPECT_FLOAT_EQ(audio.recent_plays().back().volume, float((plays - 1) % 2));
}

// Each refusal gives back something that tests false and leaves the count at zero. The fixture has
// made just one clip, so 999 is an id nobody was given, and a default handle belongs to no play.
TEST_P(AudioTest, RefusesEmptyAndUnknownSounds) {
    EXPECT_FALSE(audio.make_sound("empty", {}));
    EXPECT_FALSE(audio.play(plat::Sound{}));
    EXPECT_FALSE(audio.play(plat::Sound{999}));
    EXPECT_EQ(audio.sounds_started(), 0u);
    EXPECT_FALSE(audio.is_playing(plat::PlayHandle{}));
}

INSTANTIATE_TEST_SUITE_P(Devices, AudioTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Silent" : "DummyDevice"; });

// A sound made before close() no longer plays after it. The variable is declared before the player
// and so is restored only after the player is destroyed.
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
    // The fixture's own clip is already there, so the counts are taken relative to this one.
    const std::size_t base = audio.clip_count();
    const plat::Sound idle = audio.make_sound("idle", std::vector<float>(441, 0.1f));
    const plat::Sound busy = audio.make_sound("busy", std::vector<float>(plat::kAudioRate * 5, 0.1f));
    ASSERT_TRUE(idle && busy);
    ASSERT_EQ(audio.clip_count(), base + 2);
    const plat::PlayHandle h = audio.play(busy);
    ASSERT_TRUE(h);

    audio.release_sound(idle);  // never played: freed at once
    // Release only marks a clip that is still playing; its samples must stay until the channel is
    // done with them. The idle clip goes straight away, which is why the count drops by one and
    // not by two.
    audio.release_sound(busy);  // playing: kept
    EXPECT_EQ(audio.clip_count(), base + 1);
    // A freed clip's handle is harmless to use: the play is refused and the length is zero.
    EXPECT_FALSE(audio.play(idle));
    EXPECT_EQ(audio.length_seconds(idle), 0.0);
    EXPECT_TRUE(audio.is_playing(h));

    audio.stop_all();
    // The stop ends the last use of the busy clip, and by the time collect() returns the clip must
    // be gone.
    audio.collect();
    EXPECT_EQ(audio.clip_count(), base);
    EXPECT_FALSE(audio.play(busy));
    // The clips made before stay.
    EXPECT_TRUE(audio.play(long_tone));
}

// Frequency of a tone in interleaved device PCM, from its first channel: the
// span between the first and last upward zero crossings (interpolated within
// the frame) over the cycles between them.
double tone_frequency(std::span<const std::uint8_t> pcm, const plat::DeviceFormat& f) {
    // A check that does not return, because the fatal kind works only in functions returning void.
    // The reader below takes two bytes a sample, so any other format would give a meaningless
    // result.
    EXPECT_EQ(f.format, AUDIO_S16SYS);
    const std::size_t frames = pcm.size() / (2u * std::size_t(f.channels));
    auto at = [&](std::size_t i) {
        std::int16_t v;
        // Copied out rather than read through a cast pointer, as the bytes carry no promise of
        // alignment for 16-bit values.
        std::memcpy(&v, pcm.data() + i * 2u * std::size_t(f.channels), 2);
        return double(v);
    };
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (std::size_t i = 1; i < frames; ++i) {
        const double a = at(i - 1), b = at(i);
        // Only upward crossings count, one for each cycle. As a is below zero and b is not, a - b
        // cannot be zero. With a = -1 and b = 3 the crossing lies -1 / -4 = 0.25 of the way from
        // frame i - 1 to frame i.
        if (a < 0.0 && b >= 0.0) {
            const double x = double(i - 1) + a / (a - b);
            if (first < 0.0) first = x;
            last = x;
            ++crossings;
        }
    }
    // One crossing bounds no whole cycle, and its span of zero would be divided by below.
    if (crossings < 2) return 0.0;
    // Crossings at frames 100, 200 and 300 are three crossings but two cycles, over 200 frames: at
    // 44100 frames a second that is 441 Hz.
    return double(crossings - 1) / ((last - first) / f.rate);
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
    // Stopping everything includes the voice, and its channel can take the next text straight
    // away.
    audio.stop_all();
    EXPECT_FALSE(audio.is_playing(v));
    EXPECT_TRUE(audio.play_voice(long_tone));
}

}  // namespace

TEST(AudioPitch, APitchedClipIsItsSourceResampled) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    plat::Audio audio;
    ASSERT_TRUE(audio.open());
    const plat::DeviceFormat f = audio.device_format();
    // The frame size of 4 bytes and the 100 frames a cycle used below hold only for this rate and
    // two channels, so the test ends here if the device opened with others.
    ASSERT_EQ(f.rate, plat::kAudioRate);
    ASSERT_EQ(f.channels, 2);
    // One second of 441 Hz: exactly 100 frames a cycle.
    std::vector<float> sine(plat::kAudioRate);
    for (std::size_t i = 0; i < sine.size(); ++i) sine[i] = 0.5f * float(std::sin(2.0 * M_PI * 441.0 * double(i) / plat::kAudioRate));
    const plat::Sound tone = audio.make_sound("tone", sine);
    ASSERT_TRUE(tone);
    const auto src = audio.pcm(tone);
    const std::size_t frame = 4;  // 16-bit stereo
    const std::size_t src_frames = src.size() / frame;
    // The source is measured first, so that a wrong frequency further down can be laid to the
    // pitching.
    ASSERT_NEAR(tone_frequency(src, f), 441.0, 0.5);

    // Pitch divides the length and multiplies the frequency: at 2.0 the 44100 source frames become
    // about 22050 and 441 Hz becomes 882 Hz. The length may be off by one frame, for the rounding
    // at the end of the clip.
    for (float pitch : {0.5f, 0.8f, 1.25f, 2.0f, 3.0f}) {
        SCOPED_TRACE(pitch);
        const plat::Sound p = audio.pitched(tone, pitch);
        ASSERT_TRUE(p);
        EXPECT_NE(p.id, tone.id);
        EXPECT_EQ(audio.pitched(tone, pitch).id, p.id) << "one copy per clip and pitch";
        EXPECT_FLOAT_EQ(audio.pitch_of(p), pitch);
        const auto out = audio.pcm(p);
        const std::size_t out_frames = out.size() / frame;
        EXPECT_NEAR(double(out_frames), double(src_frames) / pitch, 1.0);
        EXPECT_NEAR(audio.length_seconds(p), audio.length_seconds(tone) / pitch, 1.5 / plat::kAudioRate);
        EXPECT_NEAR(tone_frequency(out, f), 441.0 * pitch, 441.0 * pitch * 0.002);
        // Where a frame falls on a source frame it is that frame, both channels.
        for (std::size_t i = 0; i < out_frames; i += 40) {
            // Rounded to thousandths in double, since 0.8f widened to double is slightly more than
            // 0.8 and its products would miss the whole numbers. At 0.8, output frame 40 then
            // falls exactly on source frame 32; at 1.25 it falls on 50. Positions that still are
            // not whole are skipped, as they are mixed from two frames.
            const double at = double(i) * (std::round(double(pitch) * 1000.0) / 1000.0);
            if (at != std::floor(at)) continue;
            EXPECT_EQ(0, std::memcmp(out.data() + i * frame, src.data() + std::size_t(at) * frame, frame)) << "frame " << i;
        }
    }
    EXPECT_EQ(audio.pitched(tone, 1.0f).id, tone.id) << "pitch 1 is the clip itself";
    // A pitch that is not a number falls back to the clip itself instead of making a copy.
    EXPECT_EQ(audio.pitched(tone, NAN).id, tone.id);
    EXPECT_FLOAT_EQ(audio.pitch_of(audio.pitched(tone, 100.0f)), 4.0f) << "held to 0.25..4";

    // A pitched play is recorded under its source's name, with the pitch in a field of its own.
    ASSERT_TRUE(audio.play(audio.pitched(tone, 1.25f), 0.5f));
    ASSERT_FALSE(audio.recent_plays().empty());
    EXPECT_EQ(audio.recent_plays().back().sound, "tone");
    EXPECT_FLOAT_EQ(audio.recent_plays().back().pitch, 1.25f);
}

// With no device there are no samples to resample, so the length has to come from arithmetic: one
// second at pitch 2 lasts 0.5 s. Plays are still accepted and recorded with their pitch.
TEST(AudioPitch, SilentModeKeepsThePitchedLengthWithoutSamples) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    plat::Audio audio;
    ASSERT_FALSE(audio.open());
    const plat::Sound tone = audio.make_sound("tone", std::vector<float>(plat::kAudioRate, 0.25f));
    const plat::Sound p = audio.pitched(tone, 2.0f);
    ASSERT_TRUE(p);
    EXPECT_NEAR(audio.length_seconds(p), 0.5, 1e-9);
    EXPECT_TRUE(audio.pcm(p).empty());
    EXPECT_TRUE(audio.play(p));
    EXPECT_FLOAT_EQ(audio.recent_plays().back().pitch, 2.0f);
}

TEST(Resample, ReadsEveryFormatTheMixerMayUse) {
    // A ramp 0, 1000, 2000, 3000 read at 1.5x: 0, 1500, 3000.
    struct Case {
        const char* name;
        std::uint16_t format;
    };
    const Case cases[] = {{"S16LSB", AUDIO_S16LSB}, {"S16MSB", AUDIO_S16MSB}, {"S32LSB", AUDIO_S32LSB},
                          {"F32LSB", AUDIO_F32LSB}, {"U16LSB", AUDIO_U16LSB}, {"S8", AUDIO_S8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One converter makes the format under test from floats, the other turns the result back.
        // Both keep one channel and one rate, so only the sample format changes. Building returns
        // 0 when nothing needs converting, as for floats in the machine's own byte order, and a
        // negative number on failure.
        SDL_AudioCVT to{}, back{};
        ASSERT_GE(SDL_BuildAudioCVT(&to, AUDIO_F32SYS, 1, 44100, c.format, 1, 44100), 0);
        ASSERT_GE(SDL_BuildAudioCVT(&back, c.format, 1, 44100, AUDIO_F32SYS, 1, 44100), 0);
        const bool eight = SDL_AUDIO_BITSIZE(c.format) == 8;
        // Eight bits have only 128 levels above zero, so the ramp is steeper and the tolerance
        // wider there: a step of 0.25 is 32 levels, and 0.02 is about two and a half.
        const float step = eight ? 0.25f : 0.03f;
        std::vector<float> ramp = {0.0f, step, 2 * step, 3 * step};
        // SDL converts in place, so the buffer must hold the largest size the data reaches on the
        // way, which is its length times len_mult.
        std::vector<std::uint8_t> buf(ramp.size() * 4 * std::size_t(std::max(to.len_mult, 1)));
        std::memcpy(buf.data(), ramp.data(), ramp.size() * 4);
        to.buf = buf.data();
        to.len = int(ramp.size() * 4);
        if (to.needed) {
            ASSERT_EQ(SDL_ConvertAudio(&to), 0);
        }
        // The converted length is filled in only when a conversion ran; otherwise the bytes are
        // still the floats as copied.
        const std::vector<std::uint8_t> pcm(buf.begin(), buf.begin() + (to.needed ? to.len_cvt : to.len));
        const auto out = plat::resample_pcm(pcm, c.format, 1, 1.5);
        const std::size_t bytes = SDL_AUDIO_BITSIZE(c.format) / 8;
        // Four frames read at 0, 1.5 and 3 give three; the next position, 4.5, is past the last
        // frame.
        ASSERT_EQ(out.size(), 3 * bytes);
        // Room for growth in place: three 8-bit samples are 3 bytes here and 12 as floats.
        std::vector<std::uint8_t> wide(out.size() * 8);
        std::memcpy(wide.data(), out.data(), out.size());
        back.buf = wide.data();
        back.len = int(out.size());
        if (back.needed) {
            ASSERT_EQ(SDL_ConvertAudio(&back), 0);
        }
        std::vector<float> got(3);
        std::memcpy(got.data(), wide.data(), 12);
        const float tol = eight ? 0.02f : 1e-4f;
        EXPECT_NEAR(got[0], 0.0f, tol);
        EXPECT_NEAR(got[1], 1.5f * step, tol);
        EXPECT_NEAR(got[2], 3.0f * step, tol);
    }
    // Eight bytes are two whole stereo frames, so it is the step of zero, which would never get
    // past the first frame, that must give an empty result.
    EXPECT_TRUE(plat::resample_pcm(std::vector<std::uint8_t>(8), AUDIO_S16SYS, 2, 0.0).empty());
    EXPECT_TRUE(plat::resample_pcm(std::vector<std::uint8_t>(3), AUDIO_S16SYS, 2, 1.0).empty()) << "no whole frame";
}
