#pragma once
// The app's sound clips, made from code: mono float at 44100 Hz, the same
// samples on every run, peaks normalized well below clipping, short fades.
#include <vector>

namespace plat::synth {

inline constexpr int kRate = 44100;

// pitch scales every frequency (1 = as designed); lengths never change, so
// a few pitched copies of a hit can share timing.
std::vector<float> ui_click(float pitch = 1.0f);    // soft tick, ~30 ms
std::vector<float> ball_hit(float pitch = 1.0f);    // plastic clack, ~60 ms
std::vector<float> glass_hit(float pitch = 1.0f);   // glassy tink with a short ring, ~150 ms
std::vector<float> pop(float pitch = 1.0f);         // soft bubble pop, ~120 ms

// Lengths in milliseconds, for callers that schedule around a clip.
inline constexpr int kUiClickMs = 30;
inline constexpr int kBallHitMs = 60;
inline constexpr int kGlassHitMs = 150;
inline constexpr int kPopMs = 120;

}  // namespace plat::synth
