#pragma once
// The machine's on-screen controls: Stop / Pause / Resume during a draw, the
// camera padlock, and the clear touch area over the machine that orbits the
// camera and taps the glass.
namespace eng {
class Scene;
class GameObject;
}  // namespace eng

namespace plk {

class ball_bloom;
class camera_0;
struct PlayRig;

// "p_s_obj" with "stop_balls", "pause_time" and "play_time".
eng::GameObject& build_draw_controls(eng::Scene& scene, eng::GameObject& canvas, ball_bloom& machine);
// "sz_tog_date" at the top right.
void build_lock_button(eng::Scene& scene, eng::GameObject& canvas);
// "camera_0" on the main camera, wired to the rig and the machine.
camera_0& build_camera_control(eng::Scene& scene, PlayRig& rig, ball_bloom& machine);
// "xz_camera": takes presses, drags and releases wherever nothing lies over the machine.
void build_machine_view(eng::Scene& scene, PlayRig& rig, camera_0& control);

}  // namespace plk
