#include "results/jie_tu_over.hpp"

#include <atomic>
#include <functional>

#include "engine/core/scene.hpp"
#include "engine/gfx/png_io.hpp"
#include "engine/gfx/texture.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/orientation.hpp"
#include "engine/ui/style.hpp"
#include "engine/ui/text.hpp"
#include "platform/platform.hpp"
#include "results/copy_jg_txt.hpp"
#include "results/xinxi_txt.hpp"
#include "settings/click_sound.hpp"
#include "settings/texts/texts.hpp"

namespace plk {

namespace {
std::atomic<int> g_live{0};

// Whether a text has something besides line breaks and spaces.
bool has_text(const std::string& s) { return s.find_first_not_of(" \n\r\t") != std::string::npos; }
}  // namespace

std::shared_ptr<const gfx::Texture> jie_tu_over::share_tex;
std::optional<gfx::Image> jie_tu_over::share_img;

int jie_tu_over::live_captures() { return g_live.load(); }

ui::ButtonLook share_look() { return {ui::style::kWarm, ui::style::kInk, ui::style::px(ui::style::kBody)}; }

glm::vec2 share_preview_size(float width, float height) {
    if (width <= 0.0f || height <= 0.0f) return {136.0f, 136.0f};
    if (width > height) return {136.0f, height / width * 136.0f};
    return {width / height * 136.0f, 136.0f};
}

void jie_tu_over::destroy_share_tex() {
    share_tex.reset();
    share_img.reset();
}

void jie_tu_over::on_enable() {
    if (auto* t = eng::get(share_tip)) t->set_active(false);
}

void jie_tu_over::on_destroy() {
    // The chooser is a canvas of its own at the top; it goes with its owner.
    destroy_share_tex();
    if (auto* u = eng::get(share_ui)) scene().destroy(*u);
}

void jie_tu_over::PostScreenshot() {
    if (auto* t = eng::get(share_tip)) t->set_active(true);
    if (ui_sound) scene().instantiate(ui_sound);
    start_routine(PostScreenshot_tu());
}

eng::Routine jie_tu_over::PostScreenshot_tu() {
    destroy_share_tex();
    co_await eng::end_of_frame();
    gfx::Image shot = eng::rt().capture_screen();
    gfx::TextureOptions o;
    o.rgb = true;
    o.mipmaps = false;
    auto* tex = new gfx::Texture(shot, o);
    ++g_live;
    share_tex = std::shared_ptr<const gfx::Texture>(tex, [](const gfx::Texture* t) {
        --g_live;
        delete t;
    });
    share_img = std::move(shot);
    const glm::vec2 size = share_preview_size(static_cast<float>(share_img->width()),
                                              static_cast<float>(share_img->height()));
    if (share_tu_tip) {
        if (auto* rt = share_tu_tip->game_object().get<ui::RectTransform>())
            rt->size_delta = size * ui::style::kPixelsPerPoint;
        share_tu_tip->sprite = ui::Sprite{share_tex, {}};
    }
    if (auto* t = eng::get(share_tip)) t->set_active(false);
    const auto* names = eng::get(cha_name_ui);
    if (share_txt_tip) share_txt_tip->text = copy_jg_txt::huo_share_txt(names && names->active_in_hierarchy());
    if (copy_btn) copy_btn->interactable = share_txt_tip && has_text(share_txt_tip->text);
    if (auto* u = eng::get(share_ui)) u->set_active(true);
}

void jie_tu_over::an_share_txt() {
    // Nothing but blank lines is nothing to copy, and no copy is reported.
    if (!share_txt_tip || !has_text(share_txt_tip->text)) return;
    auto& p = eng::rt().platform();
    p.clipboard().set_text(share_txt_tip->text);
    guan_ui();
    p.dialogs().show(xinxi_txt::jg_txt(), txt("share_copied"), {{xinxi_txt::ok_txt(), {}}});
}

void jie_tu_over::an_share_jie_tu() {
    auto& p = eng::rt().platform();
    bool ok = false;
    std::filesystem::path file;
    if (share_img) {
        file = p.share().next_path("plinkora-result");
        ok = gfx::write_png(file.string(), *share_img);
    }
    p.share().record(ok ? file : std::filesystem::path{}, ok);
    guan_ui();
    const std::string msg = ok ? txt("share_saved_to") + "\n" + file.string() : txt("share_not_saved");
    p.dialogs().show(xinxi_txt::jg_txt(), msg, {{xinxi_txt::ok_txt(), {}}});
}

void jie_tu_over::guan_ui() {
    if (ui_sound) scene().instantiate(ui_sound);
    destroy_share_tex();
    if (share_tu_tip) share_tu_tip->sprite = {};
    if (auto* u = eng::get(share_ui)) u->set_active(false);
}

jie_tu_over& build_share(eng::Scene& s, eng::GameObject& root, eng::Ref names_panel, const std::string& name) {
    using namespace ui;
    using style::px;
    auto& sh = root.add<jie_tu_over>();
    sh.ui_sound = click_sound_prefab();
    sh.cha_name_ui = names_panel;

    auto& canvas = screen_canvas(s, name);
    if (auto* c = canvas.get<Canvas>()) c->sort_order = 900;
    auto& dim = node(s, "dim", &canvas, RectLayout::fill());
    dim.add<Image>().color = style::kDim;
    const float gap = px(style::grid(2));
    const float btn_h = px(style::kMinTouch + style::grid(1));
    // Portrait: title, preview, text and the three buttons in one column. Landscape:
    // the preview, the text and the buttons side by side under the title, so the
    // card fits the short screen and the text keeps its height.
    constexpr float kCardW = 460.0f, kCardH = 820.0f, kWideW = 1000.0f, kWideH = 500.0f;
    constexpr float kPreview = 140.0f, kPreviewCol = 180.0f, kButtonCol = 300.0f;
    auto oriented = [](eng::GameObject& g, const RectLayout& land) -> eng::GameObject& {
        g.add<OrientedRect>().landscape = land;
        return g;
    };
    auto& box = oriented(node(s, "share_card", &canvas, RectLayout::centered({px(kCardW), px(kCardH)})),
                         RectLayout::centered({px(kWideW), px(kWideH)}));
    card(box, style::kCard);
    auto& inner = node(s, "inner", &box, RectLayout::fill(Insets::all(gap)));
    const float inner_w = px(kWideW) - 2.0f * gap;
    label(s, "share_title", &inner, RectLayout::top_strip(btn_h), txt("share_title"), px(style::kTitle), style::kInk)
        .bold = true;
    auto& pic_row = oriented(node(s, "preview", &inner, RectLayout::top_strip(px(kPreview), btn_h + gap)),
                             RectLayout::top_strip(px(kPreview), btn_h + gap, 0.0f, inner_w - px(kPreviewCol)));
    auto& pic = node(s, "share_tu_tip", &pic_row, RectLayout::centered({px(136.0f), px(136.0f)})).add<Image>();
    pic.raycast_target = false;
    sh.share_tu_tip = &pic;
    auto& text = label(s, "share_txt_tip", &inner,
                       RectLayout::fill({0.0f, btn_h * 3.0f + gap * 3.0f, 0.0f, btn_h + px(kPreview) + gap * 2.0f}), "",
                       px(style::kBody), style::kInk, TextAnchor::UpperCenter);
    oriented(text.game_object(),
             RectLayout::fill({px(kPreviewCol) + gap, 0.0f, px(kButtonCol) + gap, btn_h + gap}));
    text.rich_text = false;  // names show as typed
    text.wrap = true;
    text.best_fit = true;
    text.min_font_size = px(style::kCaption) * 0.6f;
    sh.share_txt_tip = &text;
    auto* p = &sh;
    const float col_left = inner_w - px(kButtonCol);
    struct Action {
        const char* name;
        const char* label;
        ButtonLook look;
        std::function<void()> run;
    } actions[] = {
        {"an_share_txt", "share_copy", primary_look(), [p] { p->an_share_txt(); }},
        {"an_share_jie_tu", "share_picture", secondary_look(), [p] { p->an_share_jie_tu(); }},
        {"guan_ui", "close", neutral_look(), [p] { p->guan_ui(); }},
    };
    for (int i = 0; i < 3; ++i) {
        const float from_bottom = (btn_h + gap) * static_cast<float>(2 - i);
        auto& a = actions[i];
        auto& b = button(s, a.name, &inner, RectLayout::bottom_strip(btn_h, from_bottom), txt(a.label), a.look, a.run);
        oriented(b.game_object(), RectLayout::bottom_strip(btn_h, from_bottom, col_left, 0.0f));
        if (i == 0) sh.copy_btn = &b;
    }
    canvas.set_active(false);
    sh.share_ui = canvas.ref();
    return sh;
}

}  // namespace plk
