#pragma once
// A template object: a named recipe that builds a fresh object tree. Copying a
// template runs the recipe, so every copy starts from the same state.
#include <functional>
#include <string>

namespace eng {

class GameObject;

struct Prefab {
    std::string name;
    std::function<void(GameObject&)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace eng
