#pragma once
// The colour picker: a hue bar and a saturation-value square, both drawn as
// gradients and worked by touch or mouse, painting any number of previews
// with the current colour. The picker keeps no colour of its own: callers read
// the result back from its first preview of the kind they need.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {
class Scene;
}
namespace ui {
class Image;
class Text;
}  // namespace ui

namespace plk {

// Hexcone conversions, all parts 0..1. Hue 1 is red again, like hue 0.
glm::vec3 rgb_to_hsv(glm::vec3 rgb);
glm::vec3 hsv_to_rgb(float h, float s, float v);

// Whether a finger is down or the primary mouse button held; where (screen
// pixels, bottom-left origin).
bool pointer_held(glm::vec2* at = nullptr);

class sz_color_ui : public eng::Component {
public:
    std::vector<ui::Image*> color_tip_tu;      // image colour previews; [0] is the ball / background result
    std::vector<ui::Text*> color_tip_txt;      // text colour previews; [0] is the label result
    std::vector<ui::Text*> color_tip_out_txt;  // outline colour previews; [0] is the outline result
    float h_shu_ti = 0.0f;
    float s_shu_ti = 0.0f;
    float v_shu_ti = 1.0f;
    eng::Ref color_h_btn;   // hue bar: 0 at its left edge, 1 at its right edge
    ui::Image* color_sv_tu = nullptr;  // the square's base, tinted with the pure hue
    eng::Ref color_sv_btn;  // saturation 0..1 left to right, value 0..1 bottom to top
    bool is_sz_h = false;
    bool is_sz_sv = false;
    eng::Ref color_pick_tip;  // marker shown during a drag

    std::string_view kind() const override { return "sz_color_ui"; }
    void on_enable() override;
    void start() override;
    void update() override;

    void sz_color_h();
    void sz_color_sv();
    // Loads a colour: hue, saturation and value from it, every preview painted
    // with it (alpha included); the marker stays where it is.
    void sz_hsv(glm::vec4 i_c);
    void sz_all_tip_tu(glm::vec4 i_c);

    // The results as callers read them (the first preview of each kind).
    glm::vec4 image_color() const;
    glm::vec4 text_color() const;
    glm::vec4 outline_color() const;

private:
    void follow(glm::vec2 screen_point);
    void place_marker(eng::GameObject& on, glm::vec2 local);
};

// "<name>" under `parent`: the hue bar ("color_h_btn") along the top and the
// square ("color_sv_btn") filling the rest; no previews yet.
sz_color_ui& build_color_picker(eng::Scene& s, const std::string& name, eng::GameObject& parent,
                                const ui::RectLayout& layout, float bar_height = 72.0f);

}  // namespace plk
