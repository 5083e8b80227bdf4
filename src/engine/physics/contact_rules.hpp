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
// An overlap deeper than this keeps both balls awake: the soft push that parts them is
// slow enough that by speed alone they could fall asleep still overlapping.
inline constexpr float kAwakeOverlap = 0.01f;
// Slower approaches do not bounce.
inline constexpr float kRestitutionThreshold = 0.2f;

// An overlap is pushed out by a spring and damper of this stiffness (in hertz, at most
// kMostHertz of the substep rate) and damping ratio: heavily damped, so the push leaves no
// rebound; against a kinematic ball, twice as stiff (the glass gives nothing at all). The
// relax sweep then takes the push's velocity away again, so the push moves the balls without
// giving them speed.
inline constexpr float kContactHertz = 100.0f;
inline constexpr float kMostHertz = 0.5f;
inline constexpr float kContactDamping = 10.0f;
inline constexpr float kStaticStiffness = 2.0f;
// The fastest an overlap is pushed apart, in units/s.
inline constexpr float kMaxPushSpeed = 3.0f;
// Share of the fastest ball's travel in a step within which two balls always get a point.
inline constexpr float kPairGuard = 0.5f;
// Share of last step's impulses a persisting pair starts from.
inline constexpr float kWarmStart = 1.0f;

// How far past the glass a ball's centre may ever end a step.
inline constexpr float kGlassTolerance = 0.005f;

// Defaults of the world's speed limits: at the default four substeps of a 0.02 s step a
// ball moves at most 0.5 units a substep, about the radius of the machine's balls.
inline constexpr float kDefaultMaxSpeed = 100.0f;
inline constexpr float kDefaultMaxSpin = 250.0f;

}  // namespace phys::detail
