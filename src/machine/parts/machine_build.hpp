#pragma once
#include "engine/scene/camera.hpp"
// The play scene's 3D part: camera rig, the machine on "/kuang" and its stand.
namespace eng {
class Scene;
class GameObject;
}  // namespace eng

namespace plk {
class ball_bloom;
class camera_0;
}  // namespace plk

namespace plk {

struct PlayRig {
    eng::GameObject* zhou_y = nullptr;
    eng::GameObject* zhou_x = nullptr;
    eng::GameObject* main_camera = nullptr;
    eng::GameObject* ui_world_camera = nullptr;
    eng::GameObject* over_camera = nullptr;
};

PlayRig build_camera_rig(eng::Scene& scene);
// In landscape the machine's cameras draw the left part of the screen; the
// panels take the right (kLandscapeSplit).
eng::ViewRect machine_landscape_view();
// "/kuang" with the machine, its animations, pick objects, tap surface and marker.
plk::ball_bloom& build_machine(eng::Scene& scene, PlayRig& rig);

}  // namespace plk
