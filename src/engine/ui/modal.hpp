#pragma once
// A question over everything: a dimmed backdrop on its own overlay canvas
// (above every other canvas, so it takes all pointers) with a centred white
// card holding a title, a message and one to three buttons side by side. Each
// button closes the modal and then runs its callback; only the first click
// counts, even with several in one frame, and nothing runs once it is closed.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/ui/signal.hpp"

namespace eng {
class Scene;
class GameObject;
}  // namespace eng

namespace ui {

enum class ModalButtonStyle { Neutral, Confirm, Destructive };

struct ModalButton {
    std::string text;
    ModalButtonStyle style = ModalButtonStyle::Neutral;
    std::function<void()> on_click;
    std::string name;  // object name; empty: "modal_button_<index>"
    bool click = true;  // false when on_click makes its own click
};

struct ModalContent {
    std::string title;
    std::string message;
    std::vector<ModalButton> buttons;  // 1 to 3; more are left out
    // The canvas layout it is built for; match the app's canvas scaler.
    glm::vec2 reference_resolution{1080.0f, 2340.0f};
    float match = 0.0f;  // follows the width, like the app's canvases
    int sort_order = 1000;
    // Room kept under the title for content the caller adds to the card
    // (canvas units); the message, if any, is given at least this height.
    float body_height = 0.0f;
};

class Modal : public eng::Component {
public:
    std::string_view kind() const override { return "Modal"; }

    // Builds and shows one; the returned modal lives until closed.
    static Modal& open(eng::Scene& scene, ModalContent content);

    bool is_open() const { return open_; }
    // Hides and destroys it (at the end of the frame) without running a callback.
    void close();
    // Which button closed it (-1: none yet, or closed by code).
    int chosen() const { return chosen_; }
    Signal<int> on_closed;
    // Where the message goes on the card: from its top, and how tall (canvas units).
    float body_top = 0.0f;
    float body_height = 0.0f;

private:
    bool open_ = true;
    int chosen_ = -1;
    void choose(int index, const std::function<void()>& fn);
};

}  // namespace ui
