#pragma once
// Pitch by resampling: PCM in the mixer's own format read at `pitch` times its
// rate, with linear interpolation between neighbouring frames. Played back at
// the device rate the result sounds `pitch` times higher and lasts 1/pitch as long.
#include <cstdint>
#include <span>
#include <vector>

namespace plat {

// `format` is an SDL audio format (AUDIO_S16SYS...), `channels` interleaved.
// Returns empty for a format it cannot read, no whole frame, or a pitch that
// is not a positive finite number.
std::vector<std::uint8_t> resample_pcm(std::span<const std::uint8_t> pcm, std::uint16_t format, int channels,
                                       double pitch);

// Frames of the resampled clip for `frames` source frames.
std::size_t resampled_frames(std::size_t frames, double pitch);

}  // namespace plat
