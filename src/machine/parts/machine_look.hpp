#pragma once
// Colours and sizes of the machine's look, in one place.
#include <glm/glm.hpp>

namespace plk::look {

inline constexpr float kGlassRadius = 3.52f;
inline constexpr float kRestScale = 0.86f;
inline constexpr glm::vec4 kBallWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kBallFrozen{0.74f, 0.77f, 0.86f, 1.0f};
inline constexpr glm::vec4 kBallFlash{1.0f, 0.84f, 0.22f, 1.0f};
inline constexpr glm::vec4 kChrome{0.86f, 0.88f, 0.93f, 1.0f};
inline constexpr glm::vec4 kBody{0.98f, 0.42f, 0.38f, 1.0f};      // coral stand
inline constexpr glm::vec4 kBodyDark{0.80f, 0.28f, 0.30f, 1.0f};
inline constexpr glm::vec4 kAccent{1.0f, 0.80f, 0.30f, 1.0f};     // gold trim
inline constexpr glm::vec4 kTapRing{0.35f, 0.85f, 1.0f, 0.9f};

}  // namespace plk::look
