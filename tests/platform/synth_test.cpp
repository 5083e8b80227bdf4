/*
 * Judges the generated clips by measurement: peak and RMS for loudness, zero crossings as a rough
 * measure of pitch. kClips pairs each generator with its length, and two tests run over that table
 * at several pitches. The other two compare time windows, within one clip or between two. at_ms
 * turns milliseconds into the sample indexes that the helpers take.
 */
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/synth.hpp"

namespace {

namespace synth = plat::synth;

struct Clip {
    const char* name;
    std::function<std::vector<float>(float)> make;
    int ms;
};

const Clip kClips[] = {
    {"ui_click", synth::ui_click, synth::kUiClickMs},
    {"ball_hit", synth::ball_hit, synth::kBallHitMs},
    {"glass_hit", synth::glass_hit, synth::kGlassHitMs},
    {"pop", synth::pop, synth::kPopMs},
};

float peak(const std::vector<float>& s) {
    float p = 0.0f;
    for (float x : s) p = std::max(p, std::abs(x));
    return p;
}

// Covers the half-open range [from, to) and needs from < to <= s.size(), since an empty range
// would divide zero by zero.
float rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return float(std::sqrt(sum / double(to - from)));
}

// Counts sign changes between neighbouring samples. A plain tone crosses zero twice per period, so
// 100 Hz over 20 ms gives about 4. Zero counts as not negative, so a silent stretch adds nothing.
int zero_crossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
    return n;
}

// Rounds down to a whole sample: at a rate of 44100, 3 ms would be 132 samples, not 132.3.
std::size_t at_ms(int ms) { return std::size_t(ms) * synth::kRate / 1000; }

TEST(Synth, ClipsAreSaneAtEveryPitch) {
    for (const Clip& c : kClips) {
        for (float pitch : {1.0f, 0.8f, 1.25f, 4.0f}) {
            SCOPED_TRACE(testing::Message() << c.name << " pitch " << pitch);
            const std::vector<float> s = c.make(pitch);
            // The length must be the same at every pitch. It is asserted because the ranges and
            // the front() and back() calls below rely on it.
            ASSERT_EQ(s.size(), at_ms(c.ms));
            // Checked before the peak because std::max(p, NaN) returns p, so peak() would pass
            // over a NaN without a trace.
            for (float x : s) ASSERT_TRUE(std::isfinite(x));
            EXPECT_LE(peak(s), 0.9f);
            EXPECT_GT(peak(s), 0.3f);
            EXPECT_GT(rms(s, 0, at_ms(10)), 0.05f) << "audible right from the hit";
            // Fades: starts and ends on silence, last few ms far below the peak.
            EXPECT_LT(std::abs(s.front()), 1e-4f);
            EXPECT_LT(std::abs(s.back()), 1e-4f);
            EXPECT_LT(peak(std::vector<float>(s.end() - long(at_ms(3)), s.end())), 0.05f);
        }
    }
}

TEST(Synth, DeterministicAndPitchChangesTheSound) {
    for (const Clip& c : kClips) {
        SCOPED_TRACE(c.name);
        // Compares sample by sample with no tolerance, so any noise in a clip has to repeat
        // exactly from call to call.
        EXPECT_EQ(c.make(1.0f), c.make(1.0f));
        const std::vector<float> high = c.make(1.5f);
        const std::vector<float> base = c.make(1.0f);
        EXPECT_NE(high, base);
        EXPECT_GT(zero_crossings(high, 0, high.size()), zero_crossings(base, 0, base.size()));
        EXPECT_EQ(c.make(NAN), base) << "a bad pitch falls back to 1";
    }
}

TEST(Synth, GlassRingsLongerThanTheBallClack) {
    const std::vector<float> glass = synth::glass_hit();
    const std::vector<float> ball = synth::ball_hit();
    // Energy left 40-55 ms after impact, relative to the first 10 ms.
    const float glass_tail = rms(glass, at_ms(40), at_ms(55)) / rms(glass, 0, at_ms(10));
    // Dividing by the clip's own start cancels its loudness and leaves only the decay. If the ball
    // keeps 0.1 of its level, the glass must keep more than 0.3.
    const float ball_tail = rms(ball, at_ms(40), at_ms(55)) / rms(ball, 0, at_ms(10));
    EXPECT_GT(glass_tail, 3.0f * ball_tail);
    EXPECT_GT(zero_crossings(glass, 0, at_ms(20)), zero_crossings(ball, 0, at_ms(20))) << "glass is brighter";
}

TEST(Synth, PopRisesInPitchLikeABubble) {
    const std::vector<float> p = synth::pop();
    // Both windows last 20 ms, so their counts can be compared directly as pitch.
    EXPECT_GT(zero_crossings(p, at_ms(50), at_ms(70)), zero_crossings(p, at_ms(5), at_ms(25)));
}

}  // namespace
