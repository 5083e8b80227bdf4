#pragma once
// The app's two scenes, built in code.
namespace eng {
class Scene;
class Runtime;
}  // namespace eng

namespace app {

inline constexpr const char* kLoadingScene = "loading";
inline constexpr const char* kPlayScene = "play_0";

void build_loading_scene(eng::Scene& scene);
void build_play_scene(eng::Scene& scene);
void register_scenes(eng::Runtime& rt);

}  // namespace app
