#pragma once
// A replay entry is stored text like any other, so before one is run every
// field is held against what a real draw of its plan can leave there. An entry
// that fails is no replay: it is never run.
//
// The bounds, and where they come from (a glass holds at most 152 balls):
// - Numbers a draw takes from the random stream: a blow round every 0.16 to
//   0.28 s (under seven a second) takes three numbers a ball (its gust) and one
//   for the next round, 3,199 a second at 152 balls (measured: about 2,060); a
//   tap takes one a ball; filling a glass takes a few a ball and three for each
//   try at its place, at most 200 tries (at most 2,416 a ball allowed).
// - The stream's count in an entry is where the run's stream stood when the
//   draw began, that is what the run's earlier draws took. It may reach what a
//   thousand of the longest draws take (seven glasses of eight picks of 99 s,
//   152 balls, tapped every second of blow): 2.2e10 numbers, some 80 days of
//   blowing. Restoring any count is a leap, not a walk (eng::Twister64).
// - Frames the machine runs (time scale 1): per pick its blow time and 10 s
//   (measured: 2.7 s), per glass 20 s (measured: 6.7 s), per draw 10 s. Paused
//   frames (time scale 0) at most a week in all: a replay plays its pauses.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/plan_records.hpp"
#include "machine/draw_tape.hpp"

namespace plk::tape_checks {

inline constexpr int kMaxBalls = 152;
inline constexpr std::uint64_t kBlowNumbersPerSecond = 7 * (3 * kMaxBalls + 1);
inline constexpr std::uint64_t kTapNumbers = 2 * kMaxBalls;
// A place is a point drawn in a cube until it falls in the ball (half the time):
// four tries a point on average over a glass is already more than twice enough.
inline constexpr std::uint64_t kFillNumbersPerBall = 200 * 3 * 4 + 16;
// A blow's first round, the turn before the pick and some to spare.
inline constexpr std::uint64_t kPickNumbers = 2 * (kMaxBalls + 1);
inline constexpr int kFramesPerSecond = 60;
inline constexpr long kPickFrames = 10L * kFramesPerSecond;
inline constexpr long kGlassFrames = 20L * kFramesPerSecond;
inline constexpr long kDrawFrames = 10L * kFramesPerSecond;
inline constexpr long kPausedFrames = 7L * 24 * 3600 * kFramesPerSecond;
// A frame's pointers end in at most one tap on the glass; automation may send more.
inline constexpr int kTapsPerFrame = 10;
inline constexpr std::uint64_t kEarlierDraws = 1000;

// What a draw of the plan takes from the random stream at most, tapped once a
// second of blow.
std::uint64_t draw_numbers(const plan_view& plan);
// Frames a draw of the plan runs at most, pauses apart.
long running_frames(const plan_view& plan);
// The most numbers a run has taken before a draw begins.
std::uint64_t stream_bound();

// Why the entry cannot come from a real draw (one sentence), or nothing.
std::optional<std::string> fault(const draw_tape_entry& entry);

}  // namespace plk::tape_checks

namespace plk {

// A history record's replay entry, read and checked: nothing for an empty
// entry, text that is no entry, or one no draw can make, with why (to follow
// "history record N ") when asked.
std::optional<draw_tape_entry> read_replay_entry(std::string_view text, std::string* why = nullptr);

}  // namespace plk
