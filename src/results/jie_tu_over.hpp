#pragma once
// Sharing a result: the share button captures the screen at the end of the
// frame, shows a small preview beside the text to share, and offers to copy
// the text (confirmed in a native dialog) or to hand the picture to the
// platform's share step. One capture lives at a time.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/routine.hpp"
#include "engine/gfx/image.hpp"

namespace gfx {
class Texture;
}
namespace eng {
class Scene;
}
namespace ui {
class Button;
class Image;
class Text;
class Toggle;
struct ButtonLook;
}  // namespace ui

namespace plk {

// The share button of a result screen: gold with a navy label.
ui::ButtonLook share_look();

class jie_tu_over : public eng::Component {
public:
    // The last capture (and its pixels, for saving); at most one exists.
    static std::shared_ptr<const gfx::Texture> share_tex;
    static std::optional<gfx::Image> share_img;
    static int live_captures();

    eng::Prefab ui_sound;
    eng::Ref share_tip;     // shown while capturing; optional
    eng::Ref cha_name_ui;   // the names panel: while it shows, the names text is shared
    eng::Ref share_ui;      // the chooser
    ui::Image* share_tu_tip = nullptr;
    ui::Text* share_txt_tip = nullptr;
    ui::Button* copy_btn = nullptr;  // on only while there is a text to copy
    // The replay link of the result shared (its names and colours in it when
    // asked); nothing where the result has no replay. Its button and the
    // names switch are dimmed then.
    std::function<std::optional<std::string>(bool with_names)> link_source;
    ui::Button* link_btn = nullptr;
    ui::Toggle* link_names_tog = nullptr;

    std::string_view kind() const override { return "jie_tu_over"; }
    void on_enable() override;
    void on_destroy() override;

    void PostScreenshot();
    eng::Routine PostScreenshot_tu();
    // The chooser's buttons.
    void an_share_txt();
    void an_share_jie_tu();
    void an_share_link();
    void guan_ui();
    static void destroy_share_tex();
};

// The chooser "share_ui" on its own top canvas under `root`, and the
// jie_tu_over on `root` wired to it. Returns the component.
// `name` names the chooser's canvas (one per sharing screen).
jie_tu_over& build_share(eng::Scene& s, eng::GameObject& root, eng::Ref names_panel,
                         const std::string& name = "share_ui");

}  // namespace plk
