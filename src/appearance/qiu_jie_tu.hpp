#pragma once
// Renders the ball pictures: nine capture slots (a face, a label with its
// outline and two corner markers each) in front of a picture camera are
// filled with nine balls at a time in their stored colours, and each slot is
// cut out of its own render into a texture named by its ball number.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace gfx {
class Texture;
}
namespace eng {
class Camera;
}
namespace ui {
class Image;
class Text;
}  // namespace ui

namespace plk {

class qiu_jie_tu_ti;
using Picture = std::shared_ptr<gfx::Texture>;

inline constexpr int kCaptureSlots = 9;
// Width of the picture render target in pixels; its height follows the screen.
inline constexpr int kCaptureWidth = 537;

// The two picture lists a rendering fills: index n for number ball n, index j
// for letter ball -(j + 1).
struct picture_lists {
    std::vector<Picture>* numbers = nullptr;
    std::vector<Picture>* letters = nullptr;
};

class qiu_jie_tu : public eng::Component {
public:
    // Label and outline colours of a ball whose entry sets none.
    static const glm::vec4 ball_text_mr_color;
    static const glm::vec4 ball_text_out_mr_color;

    eng::Camera* jie_tu_c = nullptr;
    ui::Image* loading_tu = nullptr;   // progress fill 0..1, optional
    eng::Ref loading_pa;               // shown while re-rendering in the play scene, optional
    std::array<ui::Text*, kCaptureSlots> shu_all_txt{};  // label of each slot, its outline on it
    std::array<ui::Image*, kCaptureSlots> shu_all_bg{};  // face of each slot
    std::array<eng::Ref, kCaptureSlots> dian_all_1;      // upper-right corner of each picture area
    std::array<eng::Ref, kCaptureSlots> dian_all_2;      // lower-left corner
    qiu_jie_tu_ti* jt_ti_cs = nullptr;  // holder filled at first start (loading scene)
    picture_lists kuang_cs;             // the machine's lists ks_jie_tu refills (play scene)

    std::string_view kind() const override { return "qiu_jie_tu"; }
    void awake() override;
    void start() override;
    void on_disable() override;

    // Renders the machine's pictures again behind the progress panel.
    void ks_jie_tu();
    // The same in colours record `colors`, for only the balls whose colours in
    // it differ from those in record `than`.
    void ks_jie_tu_in(std::string colors, const std::string& than);
    eng::Routine huo_muti_tu(std::vector<Picture>* i_ball_list, std::vector<Picture>* i_zi_mu_list);
    bool rendering() const { return rendering_ || queued_; }
    // Renderings finished so far: tells whether the lists were filled again since.
    int finished_count() const { return finished_; }
    // Renders made by the last rendering (one per picture).
    int renders() const { return renders_; }
    // Size of the render target of the latest capture.
    glm::ivec2 last_target_size() const { return target_size_; }

private:
    void paint_slot(int k, int ball, const std::vector<std::string>& record);
    void capture_pass(const std::vector<int>& indices, bool letters, std::vector<Picture>& list);
    // Renders the pictures of the given list indices (all when none given) in
    // `colors` (the stored record when none given).
    eng::Routine render(std::vector<Picture>* numbers, std::vector<Picture>* letters,
                        std::optional<std::string> colors, std::optional<std::string> than);
    void set_fill(float f);
    void finish();

    bool rendering_ = false;
    bool queued_ = false;  // started, its first step not run yet
    float time_scale_before_ = 1.0f;
    int renders_ = 0;
    int finished_ = 0;
    glm::ivec2 target_size_{0};
};

// The capture target for a target `width` wide on this screen: width x (width
// x H / W) in whole pixels, at least 1 x 1; shrunk, its shape kept, where that
// would be taller than `max_side` (a narrow, tall window).
glm::ivec2 capture_target_size(int width, glm::vec2 screen, int max_side);

// Renders `i_camera` once into a fresh capture_target_size target and cuts
// out the area between the two markers' screen points: a 24-bit,
// point-filtered texture without mipmaps, named by `i_shu`.
// `target_size` (optional) receives the render target's size.
Picture CaptureCamera(eng::Camera& i_camera, int i_shu_x, int i_shu, eng::GameObject& i_dian_1,
                      eng::GameObject& i_dian_2, glm::ivec2* target_size = nullptr);

// The rig: a camera looking at nine slots on a canvas of their own, with the
// renderer as a child of the rig object. Starts active; `jt_ti_cs` and
// `kuang_cs` are for the caller to set.
qiu_jie_tu& build_capture_rig(eng::Scene& s, const std::string& name);

}  // namespace plk
