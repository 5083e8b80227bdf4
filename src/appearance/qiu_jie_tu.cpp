/*
 * Draws ball labels in their colours on a far-off 3 by 3 canvas and turns each slot into a texture
 * in the number or letter list. build_capture_rig() makes the canvas, its camera and the renderer;
 * start() draws the holder's lists, ks_jie_tu() redraws the lists in kuang_cs, and ks_jie_tu_in()
 * redraws just the balls whose colours differ between two records. These all run render(), which
 * stops game time, paints a batch, waits for the end of the frame and has capture_pass()
 * photograph it slot by slot. finish() puts game time back, both at a normal end and when
 * on_disable() cuts a run short.
 */
#include "appearance/qiu_jie_tu.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "appearance/ball_colors.hpp"
#include "appearance/qiu_jie_tu_ti.hpp"
#include "core/ball_numbers.hpp"
#include "core/player_names.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/gfx/read_pixels.hpp"
#include "engine/gfx/render_target.hpp"
#include "engine/gfx/texture.hpp"
#include "engine/prefs/store.hpp"
#include "engine/runtime/render_system.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/camera.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/camera_canvas.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/text.hpp"

namespace plk {

const glm::vec4 qiu_jie_tu::ball_text_mr_color = kDefaultLabelColor;
const glm::vec4 qiu_jie_tu::ball_text_out_mr_color = kDefaultOutlineColor;

namespace {

// Canvas units of the rig: the view is this tall, each slot face this wide.
constexpr float kRigHeight = 2340.0f;
constexpr float kSlotSize = 280.0f;
// Centre to centre, so 30 units stay free between faces and the whole grid spans 2 * 310 + 280 =
// 900 units.
constexpr float kSlotPitch = 310.0f;
constexpr float kOneCharSize = 150.0f;
constexpr float kTwoDigitSize = 125.0f;

// A marker's point on the screen as `cam` sees it (pixels, bottom-left origin).
glm::vec2 marker_on_screen(const eng::Camera& cam, eng::GameObject& marker, glm::vec2 screen) {
    auto* canvas = ui::root_canvas_of(marker);
    auto element = ui::element_of(marker, screen);
    if (!canvas || !element) return glm::vec2(0.0f);
    // The element's own origin goes to canvas space, then to the world. The markers have no size,
    // so that origin is exactly the slot corner they are anchored to.
    glm::vec4 in_canvas = element->to_canvas * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    glm::vec4 world = canvas->canvas_to_space(screen) * in_canvas;
    return glm::vec2(cam.world_to_screen(glm::vec3(world) / world.w, screen));
}

// Grows the list when `i` lies past its end; entries skipped on the way stay null.
void store_at(std::vector<Picture>& list, std::size_t i, Picture pic) {
    if (list.size() <= i) list.resize(i + 1);
    list[i] = std::move(pic);
}

}  // namespace

// Target size with the screen's shape, `width` pixels wide where the height allows. For width 1080
// on a 1080 x 2340 screen the height is 2340; with max_side 2048 the result is 945 x 2048. A
// screen or width of zero gives 1 x 1. The products are taken in long long so they cannot overflow
// an int.
glm::ivec2 capture_target_size(int width, glm::vec2 screen, int max_side) {
    const long long w = static_cast<long long>(screen.x), h = static_cast<long long>(screen.y);
    if (w <= 0 || h <= 0 || width <= 0) return {1, 1};
    const long long height = width * h / w;
    // A narrow, tall window would ask for a target taller than the GL takes:
    // the whole target shrinks to fit, its shape kept.
    if (height > max_side)
        return {static_cast<int>(std::max(1LL, width * max_side / height)), std::max(1, max_side)};
    return {std::min(width, std::max(1, max_side)), static_cast<int>(std::max(1LL, height))};
}

// Renders the camera's whole view off screen and keeps the box between the two markers. `i_shu_x`
// is the wanted target width; `i_shu` becomes the texture's name. `target_size`, when given,
// receives the size of the whole target, not of the cut-out picture.
Picture CaptureCamera(eng::Camera& i_camera, int i_shu_x, int i_shu, eng::GameObject& i_dian_1,
                      eng::GameObject& i_dian_2, glm::ivec2* target_size) {
    auto& rt = eng::rt();
    const glm::vec2 screen = rt.screen_size();
    const glm::ivec2 size = capture_target_size(i_shu_x, screen, gfx::RenderTarget::max_side());
    const int target_w = size.x, target_h = size.y;
    // Markers are measured in screen pixels but read back in target pixels: on a 1080 wide screen
    // with a 540 wide target, x is halved.
    const glm::vec2 scale{static_cast<float>(target_w) / screen.x, static_cast<float>(target_h) / screen.y};
    const glm::vec2 p1 = marker_on_screen(i_camera, i_dian_1, screen) * scale;
    const glm::vec2 p2 = marker_on_screen(i_camera, i_dian_2, screen) * scale;
    // The markers are upper-right and lower-left corners; take the box they span
    // either way round so a turned rig still gives a picture.
    const glm::vec2 lo = glm::min(p1, p2), hi = glm::max(p1, p2);
    // Whole pixels inside the area only: a pixel the edge cuts through is partly
    // the rig's background and would show as a dark rim on the ball.
    const glm::ivec2 a{static_cast<int>(std::ceil(lo.x - 0.01f)), static_cast<int>(std::ceil(lo.y - 0.01f))};
    // The 0.01 forgives rounding: an edge at 10.005 still starts at pixel 10, while one at 10.3
    // starts at 11. `b` is exclusive, so edges 10.3 and 20.7 give pixels 11 to 19, a width of 9.
    const glm::ivec2 b{static_cast<int>(std::floor(hi.x + 0.01f)), static_cast<int>(std::floor(hi.y + 0.01f))};
    gfx::Viewport area{a.x, a.y, b.x - a.x, b.y - a.y};
    // The corner is clamped first because the size limits depend on it: with x at most target_w -
    // 1 there is always room for a width of 1, so the bounds of the later clamps stay in order.
    area.x = std::clamp(area.x, 0, target_w - 1);
    area.y = std::clamp(area.y, 0, target_h - 1);
    area.width = std::clamp(area.width, 1, target_w - area.x);
    area.height = std::clamp(area.height, 1, target_h - area.y);

    auto target = std::make_shared<gfx::RenderTarget>(target_w, target_h);
    if (target_size) *target_size = {target->width(), target->height()};
    i_camera.target = target;
    rt.renderer().render_camera(rt.scene(), i_camera, screen);
    gfx::Image pixels = gfx::read_pixels(*target, area);
    // The camera holds the target for this one render only; the local pointer keeps it alive until
    // the function returns.
    i_camera.target.reset();

    gfx::TextureOptions opt;
    opt.linear = false;
    opt.mipmaps = false;
    opt.rgb = true;
    auto pic = std::make_shared<gfx::Texture>(pixels, opt);
    pic->name = std::to_string(i_shu);
    return pic;
}

void qiu_jie_tu::awake() { set_fill(0.0f); }

// The first full rendering, skipped without a holder. The routine keeps pointers to the holder's
// two lists, so the holder has to outlive it.
void qiu_jie_tu::start() {
    if (jt_ti_cs) start_routine(huo_muti_tu(&jt_ti_cs->jie_tu_ti, &jt_ti_cs->zi_mu_ti));
}

void qiu_jie_tu::on_disable() {
    // A rendering cut short (its object hidden or destroyed) must not leave game
    // time stopped for good.
    queued_ = false;
    // Only for a run in progress: otherwise finish() would write back an old time scale and count
    // a run that never took place.
    if (rendering_) finish();
}

// Redraws the full set in the stored colours. Does nothing while a run is going or when a list is
// missing. The rig has to be shown again first, since render() hides it at its end when there is a
// loading panel.
void qiu_jie_tu::ks_jie_tu() {
    if (!kuang_cs.numbers || !kuang_cs.letters || rendering_) return;
    set_fill(0.0f);
    if (auto* pa = eng::get(loading_pa)) pa->set_active(true);
    if (auto* rig = game_object().parent()) rig->set_active(true);
    start_routine(huo_muti_tu(kuang_cs.numbers, kuang_cs.letters));
}

void qiu_jie_tu::set_fill(float f) {
    if (loading_tu) loading_tu->fill_amount = f;
}

// Dresses slot `k` (0 to 8) as `ball`, a number from 0 up or a negative letter ball. `record` is
// the colours record already split into entries. A slot without a label or face is passed over.
void qiu_jie_tu::paint_slot(int k, int ball, const std::vector<std::string>& record) {
    const ball_colors c = colors_of_entry(entry_for_ball(record, ball));
    if (auto* t = shu_all_txt[static_cast<std::size_t>(k)]) {
        t->text = ball_label(ball);
        // Two digits a little smaller, so they keep clear of the ball's rim.
        t->font_size = t->text.size() > 1 ? kTwoDigitSize : kOneCharSize;
        t->color = c.text;
        t->outline_color = c.outline;
    }
    if (auto* bg = shu_all_bg[static_cast<std::size_t>(k)]) bg->color = c.ball;
}

// Photographs the painted slots; indices[k] is the list position of the ball in slot k. Letter
// position 0 is ball -1, position 2 is ball -3. Each picture renders the whole canvas again and
// cuts out one slot. A slot with a missing marker is skipped before the old picture is dropped, so
// that picture stays.
void qiu_jie_tu::capture_pass(const std::vector<int>& indices, bool letters, std::vector<Picture>& list) {
    if (!jie_tu_c) return;
    for (int k = static_cast<int>(indices.size()) - 1; k >= 0; --k) {
        auto* d1 = eng::get(dian_all_1[static_cast<std::size_t>(k)]);
        auto* d2 = eng::get(dian_all_2[static_cast<std::size_t>(k)]);
        if (!d1 || !d2) continue;
        const int index = indices[static_cast<std::size_t>(k)];
        const int ball = letters ? -(index + 1) : index;
        // Old picture out before the new one is stored: one set at a time.
        if (static_cast<std::size_t>(index) < list.size()) list[static_cast<std::size_t>(index)].reset();
        store_at(list, static_cast<std::size_t>(index), CaptureCamera(*jie_tu_c, kCaptureWidth, ball, *d1, *d2, &target_size_));
        // Pictures taken in this run; render() sets it back to 0.
        ++renders_;
    }
}

// Without given colours render() reads the stored record, and without a second record to compare
// it draws every ball.
eng::Routine qiu_jie_tu::huo_muti_tu(std::vector<Picture>* i_ball_list, std::vector<Picture>* i_zi_mu_list) {
    return render(i_ball_list, i_zi_mu_list, std::nullopt, std::nullopt);
}

// Redraws only the balls that look different in `colors` and `than`. Both strings end up as the
// routine's own copies, so the caller's may go away while it runs.
void qiu_jie_tu::ks_jie_tu_in(std::string colors, const std::string& than) {
    if (!kuang_cs.numbers || !kuang_cs.letters || rendering_) return;
    set_fill(0.0f);
    if (auto* pa = eng::get(loading_pa)) pa->set_active(true);
    if (auto* rig = game_object().parent()) rig->set_active(true);
    // Stands from the request until render() takes its first step, or until on_disable() drops it.
    queued_ = true;
    start_routine(render(kuang_cs.numbers, kuang_cs.letters, std::move(colors), than));
}

eng::Routine qiu_jie_tu::render(std::vector<Picture>* i_ball_list, std::vector<Picture>* i_zi_mu_list,
                                std::optional<std::string> colors, std::optional<std::string> than) {
    queued_ = false;
    if (!i_ball_list || !i_zi_mu_list) co_return;
    auto& time = eng::time();
    // Picking up where a pause left game time, not at 1, once the pictures are done.
    if (!rendering_) time_scale_before_ = time.time_scale;
    // Set after the time scale is saved: a run started on top of another then keeps the first
    // saved value instead of saving the 0 written below, which would leave the game stopped.
    rendering_ = true;
    renders_ = 0;
    time.time_scale = 0.0f;
    // Short lists are filled up with null pictures; longer ones are never cut, and the loops below
    // go by the actual list size.
    if (i_ball_list->size() < static_cast<std::size_t>(player_names::shu_zhong_shu))
        i_ball_list->resize(static_cast<std::size_t>(player_names::shu_zhong_shu));
    if (i_zi_mu_list->size() < static_cast<std::size_t>(letter_ball_count))
        i_zi_mu_list->resize(static_cast<std::size_t>(letter_ball_count));
    // Read once, so all pictures of a run come from the same record even if the stored one changes
    // meanwhile.
    const auto record = split_colors_record(colors ? *colors : read_colors_record(eng::rt().prefs()));
    const auto other = than ? split_colors_record(*than) : std::vector<std::string>{};
    // Compares the resulting colours, not the entry texts: two entries that read differently but
    // give equal colours need no new picture.
    const auto differs = [&](int ball) {
        if (!than) return true;
        const ball_colors a = colors_of_entry(entry_for_ball(record, ball));
        const ball_colors b = colors_of_entry(entry_for_ball(other, ball));
        return a != b;
    };
    std::vector<int> numbers, letters;
    for (int i = 0; i < static_cast<int>(i_ball_list->size()); ++i)
        if (differs(i)) numbers.push_back(i);
    for (int j = 0; j < static_cast<int>(i_zi_mu_list->size()); ++j)
        if (differs(-(j + 1))) letters.push_back(j);
    // At least 1, so it can always be divided by. When no ball differs, the loops below do nothing
    // and finish() fills the bar.
    const float total = static_cast<float>(std::max<std::size_t>(1, numbers.size() + letters.size()));
    // Pixels per canvas unit in the capture target: a target 1170 high gives 1170 / 2340 = 0.5, so
    // a 280 unit slot covers 140 pixels.
    if (auto* canvas = shu_all_bg[0] ? ui::root_canvas_of(shu_all_bg[0]->game_object()) : nullptr)
        canvas->world_pixels_per_unit =
            static_cast<float>(
                capture_target_size(kCaptureWidth, eng::rt().screen_size(), gfx::RenderTarget::max_side()).y) /
            kRigHeight;

    // Nine at a time, numbers and letters in batches of their own.
    int done = 0;
    for (const bool is_letters : {false, true}) {
        const std::vector<int>& all = is_letters ? letters : numbers;
        std::vector<Picture>& list = is_letters ? *i_zi_mu_list : *i_ball_list;
        std::vector<int> batch;
        for (std::size_t i = 0; i < all.size(); ++i) {
            // The batch size before the push is the next free slot, so painting has to come first;
            // capture_pass() relies on slot k holding batch[k].
            paint_slot(static_cast<int>(batch.size()), is_letters ? -(all[i] + 1) : all[i], record);
            batch.push_back(all[i]);
            // A full grid or the last ball closes the batch: 20 balls go as 9, 9 and 2.
            if (batch.size() == static_cast<std::size_t>(kCaptureSlots) || i + 1 == all.size()) {
                // Waits between painting and capturing, which also spreads the work over frames,
                // one batch at a time, so the progress bar can move.
                co_await eng::end_of_frame();
                capture_pass(batch, is_letters, list);
                batch.clear();
            }
            set_fill(static_cast<float>(++done) / total);
        }
    }
    // Must come before the rig is hidden: hiding it disables this component, and on_disable()
    // would finish a second time if rendering_ were still set.
    finish();
    if (eng::get(loading_pa))
        if (auto* rig = game_object().parent()) rig->set_active(false);
}

// Also counts runs that were cut short, so finished_ says that a run ended, not that all its
// pictures were made.
void qiu_jie_tu::finish() {
    rendering_ = false;
    ++finished_;
    set_fill(1.0f);
    eng::time().time_scale = time_scale_before_;
    if (auto* pa = eng::get(loading_pa)) pa->set_active(false);
}

// Builds the rig and wires its camera, slots and markers into the returned renderer. The picture
// holder, the lists to redraw and the loading panel and bar are not set here. The renderer has to
// stay a direct child of the rig, because it shows and hides the rig through its parent.
qiu_jie_tu& build_capture_rig(eng::Scene& s, const std::string& name) {
    auto& rig = s.create(name);
    // Far from everything else; its camera draws nothing but the rig's canvas.
    rig.set_position({0.0f, -500.0f, 0.0f});
    auto& cam_obj = s.create("jie_tu_c", &rig);
    auto& cam = cam_obj.add<eng::Camera>();
    cam.culling_mask = 0;
    cam.clear_color = {0.0f, 0.0f, 0.0f, 1.0f};
    // Drawn only when a picture is captured, never with the screen.
    cam.set_enabled(false);

    auto& canvas_obj = s.create("jie_tu_canvas", &rig);
    ui::world_canvas(canvas_obj, 0);
    canvas_obj.get<ui::Canvas>()->set_world_camera(cam);
    auto& fit = canvas_obj.add<eng::CameraCanvas>();
    // The same height render() divides by for its pixels per unit; the two have to agree.
    fit.reference_height = kRigHeight;

    auto& renderer_obj = s.create("qiu_jie_tu", &rig);
    auto& r = renderer_obj.add<qiu_jie_tu>();
    r.jie_tu_c = &cam;
    for (int k = 0; k < kCaptureSlots; ++k) {
        // Slots run left to right from the top row: k = 0 sits at (-310, 310), k = 5 at (310, 0),
        // k = 8 at (310, -310).
        const glm::vec2 at{static_cast<float>(k % 3 - 1) * kSlotPitch, static_cast<float>(1 - k / 3) * kSlotPitch};
        ui::RectLayout l;
        l.set_fixed({0.5f, 0.5f}, {kSlotSize, kSlotSize}, at);
        auto& slot = ui::node(s, "slot_" + std::to_string(k), &canvas_obj, l);
        auto& face = slot.add<ui::Image>();
        face.raycast_target = false;
        ui::RectLayout fill;
        // Empty and of size 0 for now; paint_slot() sets text, size and colours before each
        // capture.
        auto& label = ui::label(s, "shu_txt", &slot, fill.stretch_fill(), "", 0.0f, kDefaultLabelColor);
        label.bold = true;
        label.wrap = false;
        label.outline = true;
        label.outline_width = 7.0f;
        ui::RectLayout corner;
        // Zero-size nodes on the upper-right and lower-left corners, so the box between them is
        // exactly the slot's face.
        auto& d1 = ui::node(s, "dian_1", &slot, corner.set_fixed({1.0f, 1.0f}, {0.0f, 0.0f}));
        ui::RectLayout corner2;
        auto& d2 = ui::node(s, "dian_2", &slot, corner2.set_fixed({0.0f, 0.0f}, {0.0f, 0.0f}));
        // The four arrays share the index k: face, label and both markers of one slot must stay
        // together.
        r.shu_all_bg[static_cast<std::size_t>(k)] = &face;
        r.shu_all_txt[static_cast<std::size_t>(k)] = &label;
        r.dian_all_1[static_cast<std::size_t>(k)] = d1.ref();
        r.dian_all_2[static_cast<std::size_t>(k)] = d2.ref();
    }
    return r;
}

}  // namespace plk
