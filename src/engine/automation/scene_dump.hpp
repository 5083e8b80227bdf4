#pragma once
// The object tree as JSON: names, active flags, component kinds and what each
// component shows (texts, colours, toggle states).
#include <string>

namespace eng {

class Scene;
std::string dump_scene_json(const Scene& scene);

}  // namespace eng
