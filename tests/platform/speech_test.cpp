// espeak-ng through the worker: real speech for every voice the app uses (not
// silence), resampled to the mixer's rate, in the order asked for.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio.hpp"
#include "platform/speech.hpp"

namespace {

double rms(const std::vector<float>& v) {
    double s = 0.0;
    for (float x : v) s += double(x) * x;
    return v.empty() ? 0.0 : std::sqrt(s / double(v.size()));
}

TEST(Speech, EveryVoiceGivesRealSamplesAtTheMixersRate) {
    struct Case {
        const char* voice;
        const char* text;
    } cases[] = {
        {"en", "Ball 7, Lucky"},
        {"cmn", "7\xE5\x8F\xB7\xE7\x90\x83\xEF\xBC\x8C\xE5\xB0\x8F\xE6\x98\x8E"},          // 7号球，小明
        {"cmn", "7\xE8\x99\x9F\xE7\x90\x83\xEF\xBC\x8C\xE5\xB0\x8F\xE6\x98\x8E"},          // 7號球，小明
        {"ja", "7\xE7\x95\xAA\xE3\x80\x81\xE3\x81\x95\xE3\x81\x8F\xE3\x82\x89"},           // 7番、さくら
        {"yue", "7\xE8\x99\x9F\xE7\x90\x83"},                                              // 7號球
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.voice);
        const plat::SpeechResult r = plat::Speech::get().wait_for(plat::Speech::get().submit(c.voice, c.text));
        ASSERT_TRUE(r.ok);
        // Between a quarter second and ten seconds of sound at 44.1 kHz.
        EXPECT_GT(r.mono.size(), std::size_t(plat::kAudioRate / 4));
        EXPECT_LT(r.mono.size(), std::size_t(plat::kAudioRate * 10));
        // A voice, not silence and not clipping noise.
        EXPECT_GT(rms(r.mono), 0.02);
        EXPECT_LT(rms(r.mono), 0.5);
    }
}

TEST(Speech, AnUnknownVoiceFailsAndTheNextTextStillSpeaks) {
    auto& sp = plat::Speech::get();
    const auto bad = sp.submit("no-such-voice", "hello");
    const auto good = sp.submit("en", "hello");
    // Finished in order; the bad one says so instead of giving silence.
    EXPECT_FALSE(sp.wait_for(bad).ok);
    const auto r = sp.wait_for(good);
    EXPECT_TRUE(r.ok);
    EXPECT_GT(rms(r.mono), 0.02);
    EXPECT_EQ(sp.busy(), 0u);
}

// What a frame does: submit, then only look. Results come back in the order asked.
TEST(Speech, FinishedTextsComeBackInOrderToAPollingCaller) {
    auto& sp = plat::Speech::get();
    std::vector<std::uint64_t> ids;
    for (const char* t : {"one", "two", "three"}) ids.push_back(sp.submit("en", t));
    std::vector<std::uint64_t> seen;
    // The last one waited for; the others are then done too.
    const auto last = sp.wait_for(ids.back());
    for (auto& r : sp.take_finished()) seen.push_back(r.id);
    seen.push_back(last.id);
    EXPECT_EQ(seen, ids);
}

}  // namespace
