/*
 * Captures the screen and offers it in a chooser as text, picture or replay link. PostScreenshot()
 * starts a coroutine that waits for the frame's end, keeps the capture as a texture to show and as
 * pixels to save, fills in the text, enables the buttons that have something to share and opens
 * the chooser. guan_ui() closes it and drops the capture. share_tex and share_img are static, so
 * instances share one capture, and destroying any instance drops it. share_card_layout sizes the
 * chooser's parts, and build_share() wires them to the component.
 */
#include "results/jie_tu_over.hpp"

#include <algorithm>
#include <array>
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
#include "engine/ui/layout.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/ui_context.hpp"
#include "engine/ui/style.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "platform/platform.hpp"
#include "results/copy_jg_txt.hpp"
#include "results/link_share.hpp"
#include "results/xinxi_txt.hpp"
#include "settings/click_sound.hpp"
#include "settings/texts/texts.hpp"

namespace plk {

// Declared early because the capture coroutine calls it, while the layout class it needs is
// defined further down.
void lay_out_chooser(eng::GameObject& chooser);

namespace {
// Counts capture textures that still exist: raised when one is made, lowered by the deleter of its
// shared pointer.
std::atomic<int> g_live{0};

// Whether a text has something besides line breaks and spaces.
bool has_text(const std::string& s) { return s.find_first_not_of(" \n\r\t") != std::string::npos; }
}  // namespace

std::shared_ptr<const gfx::Texture> jie_tu_over::share_tex;
std::optional<gfx::Image> jie_tu_over::share_img;

int jie_tu_over::live_captures() { return g_live.load(); }

ui::ButtonLook share_look() { return {ui::style::kWarm, ui::style::kInk, ui::style::px(ui::style::kBody)}; }


void jie_tu_over::destroy_share_tex() {
    // This gives up only the static reference; the texture is deleted, and live_captures() falls,
    // once no other holder is left.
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
    // The tip is already showing when the routine starts, and the routine hides it again once the
    // capture is stored.
    start_routine(PostScreenshot_tu());
}

eng::Routine jie_tu_over::PostScreenshot_tu() {
    // The previous capture is dropped before the wait, so its static copies do not stay in memory
    // beside the new one.
    destroy_share_tex();
    // The screen is read only at the end of the frame, when its drawing is done.
    co_await eng::end_of_frame();
    gfx::Image shot = eng::rt().capture_screen();
    gfx::TextureOptions o;
    o.rgb = true;
    o.mipmaps = false;
    auto* tex = new gfx::Texture(shot, o);
    ++g_live;
    // The custom deleter ties the count to the texture's real end of life rather than to
    // destroy_share_tex().
    share_tex = std::shared_ptr<const gfx::Texture>(tex, [](const gfx::Texture* t) {
        --g_live;
        delete t;
    });
    // The pixels are moved only after the texture has been built from them. They are kept because
    // an_share_jie_tu() writes the PNG from them.
    share_img = std::move(shot);
    if (share_tu_tip) share_tu_tip->sprite = ui::Sprite{share_tex, {}};
    if (auto* t = eng::get(share_tip)) t->set_active(false);
    const auto* names = eng::get(cha_name_ui);
    // A names panel counts as showing only if its parents are active too; a missing panel selects
    // the balls text.
    if (share_txt_tip) share_txt_tip->text = copy_jg_txt::huo_share_txt(names && names->active_in_hierarchy());
    if (copy_btn) copy_btn->interactable = share_txt_tip && has_text(share_txt_tip->text);
    // This call only probes whether a link can be made, so its text is thrown away.
    // an_share_link() asks again when pressed, with the names switch as it stands then.
    const bool has_link = link_source && link_source(false).has_value();
    if (link_btn) link_btn->interactable = has_link;
    if (link_names_tog) link_names_tog->interactable = has_link;
    if (auto* u = eng::get(share_ui)) {
        u->set_active(true);
        lay_out_chooser(*u);  // in place before anything is pressed
    }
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
    // The file must be written before guan_ui() below, which drops share_img. With no capture, ok
    // stays false, so an empty path is recorded and the dialog says the picture was not saved.
    if (share_img) {
        file = p.share().next_path("plinkora-result");
        ok = gfx::write_png(file.string(), *share_img);
    }
    p.share().record(ok ? file : std::filesystem::path{}, ok);
    guan_ui();
    const std::string msg = ok ? txt("share_saved_to") + "\n" + file.string() : txt("share_not_saved");
    p.dialogs().show(xinxi_txt::jg_txt(), msg, {{xinxi_txt::ok_txt(), {}}});
}

void jie_tu_over::an_share_link() {
    const auto link = link_source ? link_source(link_names_tog && link_names_tog->is_on()) : std::nullopt;
    // Without a link the chooser stays open and the clipboard is left untouched.
    if (!link) return;
    auto& p = eng::rt().platform();
    p.clipboard().set_text(*link);
    guan_ui();
    p.dialogs().show(xinxi_txt::jg_txt(), txt("share_link_copied"), {{xinxi_txt::ok_txt(), {}}});
}

void jie_tu_over::guan_ui() {
    if (ui_sound) scene().instantiate(ui_sound);
    destroy_share_tex();
    // The image's sprite is emptied along with the statics, so the closed chooser does not keep
    // the old picture.
    if (share_tu_tip) share_tu_tip->sprite = {};
    if (auto* u = eng::get(share_ui)) u->set_active(false);
}

namespace {

using ui::style::px;

constexpr float kGap = 32.0f;
constexpr float kButtonH = px(ui::style::kMinTouch + ui::style::grid(1));
constexpr float kTitleH = kButtonH;
constexpr float kScreenMargin = 40.0f;

// Places the chooser's parts for the screen's shape: upright, the picture
// over the text with the buttons under it; wide, the picture on the left and
// the text over the buttons beside it. The picture takes at least half the
// card's width, as large as the height allows.
class share_card_layout : public eng::Component {
public:
    // These are looked up again on each layout pass and a missing object is skipped, which lets
    // the same code serve a chooser without the link parts.
    eng::Ref card, title, preview, text_view, text;
    std::array<eng::Ref, 3> buttons;
    // The replay link (link_share): upright the button shares the copy
    // button's row and the names switch has the row above; wide, a row each.
    eng::Ref link_button, link_names;
    jie_tu_over* share = nullptr;
    std::string_view kind() const override { return "share_card_layout"; }
    // Running each frame lets the card follow a resized or rotated screen and a changed text.
    void late_update() override { apply(); }

    void apply() {
        auto* root = game_object().get<ui::RectTransform>();
        const auto e = root ? ui::element_of(game_object(), ui::context().screen) : std::nullopt;
        if (!e) return;
        const glm::vec2 area = e->rect.size;
        // The picture's shape is the screen's.
        const float shot = share && share_img_aspect() > 0.0f ? share_img_aspect() : area.x / std::max(area.y, 1.0f);
        const bool wide = area.x > area.y;
        // The card keeps a margin of 40 on both sides up to its cap: an upright area 1080 wide
        // gives 1000, and an inner width of 936.
        const float w = std::min(area.x - 2.0f * kScreenMargin, wide ? 2240.0f : 1000.0f);
        const float inner_w = w - 2.0f * kGap;
        const bool link = eng::get(link_button) != nullptr;
        // Three actions take three rows. Upright, the link adds only the names switch's row; wide,
        // it adds two.
        const int rows = link ? (wide ? 5 : 4) : 3;
        const float buttons_h = static_cast<float>(rows) * kButtonH + static_cast<float>(rows - 1) * kGap;
        // Rows count upwards from the card's bottom edge, with row 0 one gap above it.
        const auto row = [](int r) { return kGap + static_cast<float>(r) * (kButtonH + kGap); };
        float h = 0.0f;
        if (!wide) {
            float text_h = px(ui::style::kBody) * 4.5f;
            float room = area.y - 2.0f * kScreenMargin - (kGap + kTitleH + kGap + text_h + kGap + buttons_h + kGap);
            // A short screen takes the picture's half of the width from the text (which scrolls).
            const float least = 0.5f * w / shot;
            if (room < least) {
                // The text gives up only what the picture lacks, and at most two body sizes of
                // height (4.5 down to 2.5). With a room of 900 and a least of 1000, it gives 100
                // if that limit allows.
                const float take = std::clamp(least - room, 0.0f, text_h - px(ui::style::kBody) * 2.5f);
                text_h -= take;
                room += take;
            }
            // The picture is fitted by width first, then by height if that is too tall. An inner
            // width of 936 at aspect 0.5 gives 936x1872; a room of 1200 turns that into 600x1200.
            glm::vec2 pic{inner_w, inner_w / shot};
            if (pic.y > room) pic = {room * shot, room};
            // On a very short screen the room can be negative, and this keeps the size positive.
            pic = glm::max(pic, glm::vec2(1.0f));
            h = kGap + kTitleH + kGap + pic.y + kGap + text_h + kGap + buttons_h + kGap;
            place(title, ui::RectLayout::top_strip(kTitleH, kGap, kGap));
            place(preview, ui::RectLayout::top_strip(pic.y, kGap + kTitleH + kGap, kGap));
            set_size(text_preview(), pic);
            place(text_view, ui::RectLayout::top_strip(text_h, kGap + kTitleH + kGap + pic.y + kGap, kGap));
            const float half = (inner_w - kGap) * 0.5f;
            // Button 0 takes the top row of the three. With a link it keeps the left half: for an
            // inner width of 936, half is 452, and a right inset of 32 + 452 + 32 = 516 leaves
            // exactly that. The link button uses the same inset on its left.
            for (int i = 0; i < 3; ++i)
                place(buttons[static_cast<std::size_t>(i)],
                      ui::RectLayout::bottom_strip(kButtonH, row(2 - i), kGap, i == 0 && link ? kGap + half + kGap : kGap));
            place(link_button, ui::RectLayout::bottom_strip(kButtonH, row(2), kGap + half + kGap, kGap));
            place(link_names, ui::RectLayout::bottom_strip(kButtonH, row(3), kGap));
        } else {
            const float room = area.y - 2.0f * kScreenMargin - (kGap + kTitleH + kGap + kGap);
            // Beside the text, the picture starts from 55% of the inner width and shrinks when the
            // height is short; the side column gets what remains.
            glm::vec2 pic{inner_w * 0.55f, inner_w * 0.55f / shot};
            if (pic.y > room) pic = {room * shot, room};
            pic = glm::max(pic, glm::vec2(1.0f));
            const float side = inner_w - pic.x - kGap;
            // A flat picture must not squeeze the column beside it, so the body is at least as
            // tall as the buttons plus three body sizes for the text.
            const float body = std::max(pic.y, buttons_h + px(ui::style::kBody) * 3.0f);
            h = kGap + kTitleH + kGap + body + kGap;
            place(title, ui::RectLayout::top_strip(kTitleH, kGap, kGap));
            // The right inset covers the side column and its gaps, which leaves the ground exactly
            // pic.x wide. It is as tall as the body, with the picture centred in it.
            ui::RectLayout pic_at = ui::RectLayout::top_strip(body, kGap + kTitleH + kGap, kGap, kGap + side + kGap);
            place(preview, pic_at);
            set_size(text_preview(), pic);
            place(text_view, ui::RectLayout::fill({kGap + pic.x + kGap, kGap + buttons_h + kGap, kGap, kGap + kTitleH + kGap}));
            const float left = kGap + pic.x + kGap;
            for (int i = 0; i < 3; ++i)
                place(buttons[static_cast<std::size_t>(i)], ui::RectLayout::bottom_strip(kButtonH, row(2 - i), left, kGap));
            place(link_button, ui::RectLayout::bottom_strip(kButtonH, row(3), left, kGap));
            place(link_names, ui::RectLayout::bottom_strip(kButtonH, row(4), left, kGap));
        }
        if (auto* c = rect_of(eng::get(card))) c->size_delta = {w, h};
        // The text's own height, so a long one scrolls in its place.
        if (auto* t = eng::get(text)) {
            auto* tt = t->get<ui::Text>();
            auto* view = rect_of(eng::get(text_view));
            // The view is measured after place() has moved it, so the text is wrapped to the new
            // width and not to the last pass's.
            const auto ve = view ? ui::element_of(*eng::get(text_view), ui::context().screen) : std::nullopt;
            if (tt && ve && ui::context().text) {
                auto* c = ui::root_canvas_of(*t);
                const float ppu = c ? c->text_pixels_per_unit(ui::context().screen) : 1.0f;
                gfx::TextRequest r = tt->request(ppu, {ve->rect.size.x, 0.0f});
                // The measured height is in pixels and the layout works in canvas units: 600
                // pixels at 2 per unit become 300. The max() below makes a short text at least
                // fill the view.
                const float need = static_cast<float>(ui::context().text->measure(r).height) / ppu;
                if (auto* tr = t->get<ui::RectTransform>())
                    tr->set_fixed({0.5f, 1.0f}, {ve->rect.size.x, std::max(need, ve->rect.size.y)});
            }
        }
    }

private:
    static ui::RectTransform* rect_of(eng::GameObject* g) { return g ? g->get<ui::RectTransform>() : nullptr; }
    static void place(eng::Ref& r, const ui::RectLayout& l) {
        // Assigning through the base type replaces only the layout values and leaves the rest of
        // the RectTransform alone.
        if (auto* t = rect_of(eng::get(r))) static_cast<ui::RectLayout&>(*t) = l;
    }
    float share_img_aspect() const {
        // Zero means there is no usable capture, and apply() then takes the shape of the chooser's
        // own area.
        if (!jie_tu_over::share_img || jie_tu_over::share_img->height() <= 0) return 0.0f;
        return static_cast<float>(jie_tu_over::share_img->width()) / static_cast<float>(jie_tu_over::share_img->height());
    }
    // This is the picture's own object, a child of the preview ground, so it is sized apart from
    // it.
    eng::GameObject* text_preview() const { return share && share->share_tu_tip ? &share->share_tu_tip->game_object() : nullptr; }
    static void set_size(eng::GameObject* g, glm::vec2 size) {
        if (auto* r = rect_of(g)) r->set_fixed({0.5f, 0.5f}, size);
    }
};

}  // namespace

void lay_out_chooser(eng::GameObject& chooser) {
    // A chooser without the layout component is left as it is.
    if (auto* lay = chooser.get<share_card_layout>()) lay->apply();
}

// The component goes on the given root while the chooser gets a canvas of its own, linked back
// through share_ui so that on_destroy() can remove it. The returned reference belongs to the root
// object.
jie_tu_over& build_share(eng::Scene& s, eng::GameObject& root, eng::Ref names_panel, const std::string& name) {
    using namespace ui;
    auto& sh = root.add<jie_tu_over>();
    sh.ui_sound = click_sound_prefab();
    sh.cha_name_ui = names_panel;

    auto& canvas = screen_canvas(s, name);
    if (auto* c = canvas.get<Canvas>()) c->sort_order = 900;
    auto& dim = node(s, "dim", &canvas, RectLayout::fill());
    dim.add<Image>().color = style::kDim;
    auto& lay = canvas.add<share_card_layout>();
    lay.share = &sh;
    // The sizes given here and to the parts below are only starting values; share_card_layout
    // replaces them on its first pass.
    auto& box = node(s, "share_card", &canvas, RectLayout::centered({px(460.0f), px(820.0f)}));
    card(box, style::kCard);
    lay.card = box.ref();
    auto& inner = node(s, "inner", &box, RectLayout::fill());
    auto& title = label(s, "share_title", &inner, RectLayout::top_strip(kTitleH), txt("share_title"), px(style::kTitle),
                        style::kInk);
    title.bold = true;
    title.best_fit = true;
    title.min_font_size = px(style::kLeastReadable);
    lay.title = title.game_object().ref();
    // The picture on a soft ground, so its edges show on the white card.
    auto& pic_row = node(s, "preview", &inner, RectLayout::top_strip(px(140.0f), kTitleH));
    card(pic_row, style::kNeutral, false, px(12.0f)).raycast_target = false;
    lay.preview = pic_row.ref();
    auto& pic = node(s, "share_tu_tip", &pic_row, RectLayout::centered({px(136.0f), px(136.0f)})).add<Image>();
    pic.raycast_target = false;
    sh.share_tu_tip = &pic;
    // What will be copied, as it will be: a long text scrolls.
    auto& view = node(s, "share_txt_view", &inner, RectLayout::fill());
    view.add<Image>().color = glm::vec4(0.0f);
    view.add<RectMask>();
    lay.text_view = view.ref();
    auto& text = label(s, "share_txt_tip", &view, RectLayout::centered({10.0f, 10.0f}), "", px(style::kBody), style::kInk,
                       TextAnchor::UpperCenter);
    text.rich_text = false;  // names show as typed
    text.wrap = true;
    view.add<ScrollView>().set_content(*text.game_object().get<RectTransform>());
    sh.share_txt_tip = &text;
    lay.text = text.game_object().ref();
    // The button callbacks hold this plain pointer, so the chooser must not outlive the component;
    // on_destroy() sees to that by destroying the chooser.
    auto* p = &sh;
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
    // The order of the table matters: index 0 becomes copy_btn, which the capture enables or
    // disables, and apply() places the buttons from top to bottom by the same index.
    for (int i = 0; i < 3; ++i) {
        auto& a = actions[i];
        auto& b = button(s, a.name, &inner, RectLayout::bottom_strip(kButtonH), txt(a.label), a.look, a.run);
        lay.buttons[static_cast<std::size_t>(i)] = b.game_object().ref();
        if (i == 0) sh.copy_btn = &b;
    }
    build_link_share(s, inner, sh);
    // These can be read only after build_link_share() has run, and either may still be null, in
    // which case its layout slot stays empty.
    if (sh.link_btn) lay.link_button = sh.link_btn->game_object().ref();
    if (sh.link_names_tog) lay.link_names = sh.link_names_tog->game_object().ref();
    // The chooser stays hidden until a capture activates it through share_ui.
    canvas.set_active(false);
    sh.share_ui = canvas.ref();
    return sh;
}

}  // namespace plk
