#include "platform/synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace plat::synth {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

std::vector<float> buffer(int ms) { return std::vector<float>(std::size_t(ms) * kRate / 1000, 0.0f); }

float seconds(std::size_t i) { return float(i) / float(kRate); }

// Fixed-seed noise so every run gives the same clip; std distributions differ
// between standard libraries.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(state_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

// One-pole low-pass; cutoff in Hz.
class LowPass {
public:
    explicit LowPass(float cutoff) : a_(1.0f - std::exp(-kTwoPi * cutoff / kRate)) {}
    float operator()(float x) { return y_ += a_ * (x - y_); }

private:
    float a_;
    float y_ = 0.0f;
};

// Low-pass subtracted from its input: removes rumble and DC.
class HighPass {
public:
    explicit HighPass(float cutoff) : low_(cutoff) {}
    float operator()(float x) { return x - low_(x); }

private:
    LowPass low_;
};

struct Partial {
    float ratio;      // of the base frequency
    float amplitude;
    float decay_ms;   // time constant of the exponential decay
};

// Sum of exponentially decaying sines, the body of every struck sound here.
void add_partials(std::vector<float>& out, float base_hz, std::initializer_list<Partial> partials) {
    for (const Partial& p : partials) {
        const float w = kTwoPi * base_hz * p.ratio;
        if (w / kTwoPi >= kRate * 0.45f) continue;  // would alias at high pitch
        const float tau = p.decay_ms / 1000.0f;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = seconds(i);
            out[i] += p.amplitude * std::exp(-t / tau) * std::sin(w * t);
        }
    }
}

// A filtered noise burst for the moment of impact.
void add_transient(std::vector<float>& out, std::uint32_t seed, float amplitude, float decay_ms, float high_pass_hz,
                   float low_pass_hz) {
    Noise noise(seed);
    HighPass hp(high_pass_hz);
    LowPass lp(low_pass_hz);
    const float tau = decay_ms / 1000.0f;
    const std::size_t n = std::min(out.size(), std::size_t(tau * 8.0f * kRate));
    for (std::size_t i = 0; i < n; ++i) out[i] += amplitude * std::exp(-seconds(i) / tau) * lp(hp(noise.next()));
}

// Ramps both ends to silence and scales the loudest sample to `peak`.
std::vector<float> finish(std::vector<float> out, float fade_in_ms, float fade_out_ms, float peak) {
    const std::size_t in = std::size_t(fade_in_ms * kRate / 1000.0f);
    const std::size_t fade = std::min(out.size(), std::size_t(fade_out_ms * kRate / 1000.0f));
    for (std::size_t i = 0; i < in && i < out.size(); ++i) out[i] *= float(i) / float(in);
    for (std::size_t k = 0; k < fade; ++k) {
        // Half a cosine from 1 down to exactly 0 on the last sample.
        const float x = float(k + 1) / float(fade);
        out[out.size() - fade + k] *= 0.5f + 0.5f * std::cos(std::numbers::pi_v<float> * x);
    }
    float loudest = 0.0f;
    for (float s : out) loudest = std::max(loudest, std::abs(s));
    if (loudest > 0.0f)
        for (float& s : out) s *= peak / loudest;
    return out;
}

float safe_pitch(float pitch) { return std::isfinite(pitch) ? std::clamp(pitch, 0.25f, 4.0f) : 1.0f; }

}  // namespace

std::vector<float> ui_click(float pitch) {
    const float f = 1900.0f * safe_pitch(pitch);
    std::vector<float> out = buffer(kUiClickMs);
    add_partials(out, f, {{1.0f, 1.0f, 2.5f}, {2.1f, 0.25f, 1.2f}});
    add_transient(out, 0x1c1c4u, 0.35f, 1.0f, 1500.0f, 6000.0f);
    // Soften: no sharp top end on something heard hundreds of times.
    LowPass soft(5000.0f);
    for (float& s : out) s = soft(s);
    return finish(std::move(out), 0.3f, 10.0f, 0.45f);
}

std::vector<float> ball_hit(float pitch) {
    const float f = 2300.0f * safe_pitch(pitch);
    std::vector<float> out = buffer(kBallHitMs);
    // Inharmonic modes of a hollow plastic ball, all short: a clack, not a ring.
    add_partials(out, f, {{1.0f, 1.0f, 11.0f}, {1.58f, 0.6f, 8.0f}, {2.37f, 0.35f, 5.5f}, {3.11f, 0.2f, 4.0f}});
    add_transient(out, 0xba11u, 1.2f, 1.3f, 900.0f, 9000.0f);
    return finish(std::move(out), 0.15f, 15.0f, 0.8f);
}

std::vector<float> glass_hit(float pitch) {
    const float f = 3400.0f * safe_pitch(pitch);
    std::vector<float> out = buffer(kGlassHitMs);
    // Bell-like mode ratios; each mode has a slightly detuned twin so the ring
    // shimmers instead of sounding like a test tone.
    add_partials(out, f,
                 {{1.0f, 1.0f, 48.0f},
                  {1.0015f, 0.6f, 40.0f},
                  {2.32f, 0.5f, 30.0f},
                  {2.325f, 0.3f, 26.0f},
                  {4.25f, 0.25f, 16.0f},
                  {6.63f, 0.12f, 9.0f}});
    add_transient(out, 0x91a55u, 0.6f, 0.6f, 3000.0f, 14000.0f);
    return finish(std::move(out), 0.1f, 35.0f, 0.7f);
}

std::vector<float> pop(float pitch) {
    const float p = safe_pitch(pitch);
    std::vector<float> out = buffer(kPopMs);
    // A bursting bubble rings at a pitch that rises as it empties.
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = seconds(i);
        const float hz = p * (380.0f + 520.0f * (1.0f - std::exp(-t / 0.035f)));
        phase += kTwoPi * hz / kRate;
        const float attack = std::min(1.0f, t / 0.002f);
        out[i] = attack * std::exp(-t / 0.024f) * std::sin(phase);
    }
    add_transient(out, 0x9099u, 0.25f, 2.0f, 200.0f, 2500.0f);
    return finish(std::move(out), 0.3f, 25.0f, 0.7f);
}

}  // namespace plat::synth
