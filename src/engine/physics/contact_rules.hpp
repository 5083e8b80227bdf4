#pragma once
// The numbers that decide when a pair touches, keeps a point, bounces or is pushed apart.
namespace phys::detail {

// A point this close (or one the solver pushed on) starts a touch.
inline constexpr float kTouchDistance = 1e-3f;
// A touching pair counts as separated once its gap exceeds this, so resting jitter
// does not re-fire the event.
inline constexpr float kSeparateDistance = 1e-2f;
// Resting or slowly parting pairs keep their point up to this gap.
inline constexpr float kContactSlop = 0.02f;
// An overlap deeper than this keeps both balls awake: the bias that pushes them apart is
// slow enough that by speed alone they could fall asleep still overlapping.
inline constexpr float kAwakeOverlap = 0.01f;
// Slower approaches do not bounce.
inline constexpr float kRestitutionThreshold = 0.2f;
// Share of an overlap the solver's velocity target pushes out per step. (No position-only
// "split" push: nothing in such a pass would stop a ball pushed into the glass by its
// neighbours, and the blown machine lost balls through the wall with one.)
inline constexpr float kBiasErp = 0.2f;
// Share of last step's impulses a persisting pair starts from.
inline constexpr float kWarmStart = 0.85f;

}  // namespace phys::detail
