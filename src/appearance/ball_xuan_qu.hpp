#pragma once
// Rectangle selection over a ball list: the add or remove control opens a
// veil over the list; a drag on it draws the rectangle from where it began to
// the pointer, and the release hands every ball button strictly inside it (on
// the page showing) to `sz_list`, then closes the veil with one sound.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {
class Scene;
}

namespace plk {

class sz_ball_list_balls;

class ball_xuan_qu : public eng::Component {
public:
    sz_ball_list_balls* list = nullptr;
    eng::Ref xuan_qu;     // the rectangle drawn during the drag
    eng::Ref xuan_qu_bg;  // the veil; takes the drag while open
    bool is_add = true;
    eng::Prefab xuan_sound;
    eng::Prefab unxuan_sound;
    // One covered ball button and the mode.
    std::function<void(eng::GameObject& button, bool is_add)> sz_list;

    std::string_view kind() const override { return "ball_xuan_qu"; }

    // The add (true) or remove (false) control: opens the veil in that mode.
    void sz_is_add(bool i_b);
    void xuan_tuo_dong(glm::vec2 screen_point);  // the drag
    void xuan_tai_qi();                          // the release
    bool is_open() const;
    void close();
    // Start and current drag point, in the veil's own space.
    glm::vec2 kai_shi_dian{0.0f};
    glm::vec2 yi_dong_dian{0.0f};

private:
    bool dragged_ = false;
};

// The veil ("xuan_qu_bg", covering `over`, hidden) with its rectangle, under `over`.
ball_xuan_qu& build_ball_xuan_qu(eng::Scene& s, eng::GameObject& over, sz_ball_list_balls& list);

}  // namespace plk
