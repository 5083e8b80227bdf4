#pragma once
// Draws the platform's pending dialog as the kit's modal in the current scene
// (in the app's style and language, with the frames going on), and answers it
// from the modal's buttons, Return (the first) or Escape (the last). A dialog
// answered elsewhere (a test, a script's press) closes its modal; one left
// pending across a change of scene is shown again in the new one.
#include <cstdint>

#include "engine/core/object.hpp"

namespace plat {
class Dialogs;
class Input;
}  // namespace plat

namespace eng {

class Scene;

class DialogHost {
public:
    void update(plat::Dialogs& dialogs, const plat::Input& input, Scene& scene);

private:
    std::uint64_t shown_ = 0;
    Ref modal_;
};

}  // namespace eng
