#pragma once
// Scene layers (bits of camera culling masks and ray masks).
#include <cstdint>

namespace plk {

inline constexpr int kDefaultLayer = 0;
inline constexpr int kUiLayer = 5;
inline constexpr int kTapLayer = 8;
inline constexpr int kBallLayer = 9;
// 3D balls on the result board: seen by the board's camera only.
inline constexpr int kBoardLayer = 10;

inline constexpr std::uint32_t bit(int layer) { return 1u << layer; }

}  // namespace plk
