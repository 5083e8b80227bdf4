/*
 * Runs sliding sheets and builds their object tree. open and close only switch state and fire
 * signals; update then moves shown_ between 0 and 1, and place turns it into opacity, input
 * blocking and the panel's offset. One file-wide pointer records the open sheet, which is how
 * opening one closes another. build_sheet leaves the whole tree inactive until open is called.
 */
#include "engine/ui/sheet.hpp"

#include <algorithm>

#include "engine/anim/tween.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/gfx/sprites.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/orientation.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/style.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_context.hpp"

namespace ui {

namespace {
// Does not own the sheet; close and on_destroy clear it so that it never outlives the object it
// points to.
Sheet* g_current = nullptr;
constexpr float kTopGap = 120.0f;  // the sky shows above an open sheet
}  // namespace

Sheet* Sheet::current() { return g_current; }

void Sheet::open() {
    if (open_) return;
    // Done before g_current is taken over, so the old sheet's on_closed listeners run before this
    // one counts as current.
    if (g_current && g_current != this) g_current->close();
    g_current = this;
    open_ = true;
    game_object().set_active(true);
    if (content) content->set_active(true);
    // Applies the current shown_ before listeners run, so the first frame does not show a stale
    // position or opacity.
    place();
    on_opened.invoke();
}

void Sheet::close() {
    if (!open_) return;
    // The objects stay active here so that the slide out can be seen; update deactivates them once
    // shown_ reaches 0.
    open_ = false;
    if (g_current == this) g_current = nullptr;
    on_closed.invoke();
}

void Sheet::on_destroy() {
    // A sheet destroyed while open leaves without on_closed being fired.
    if (g_current == this) g_current = nullptr;
}

void Sheet::update() {
    // With slide_seconds 0.25 and a 0.05 s frame, step is 0.2 and the slide takes five frames; a
    // duration of zero or less finishes in one.
    const float step = slide_seconds > 0.0f ? eng::time().unscaled_delta / slide_seconds : 1.0f;
    // Reopening or closing halfway carries on from the present shown_, so the motion turns round
    // without a jump.
    shown_ = std::clamp(shown_ + (open_ ? step : -step), 0.0f, 1.0f);
    place();
    if (!open_ && shown_ <= 0.0f) {
        if (content) content->set_active(false);
        game_object().set_active(false);
    }
}

void Sheet::place() {
    if (auto* g = game_object().get<CanvasGroup>()) {
        // Full opacity is reached at half the slide, while input follows open_ and so stops as
        // soon as close is called.
        g->alpha = std::min(1.0f, shown_ * 2.0f);
        g->blocks_raycasts = open_;
        g->interactable = open_;
    }
    if (!panel) return;
    auto* r = panel->get<RectTransform>();
    if (!r) return;
    // Slides up from below the screen's bottom edge.
    const float h = 2340.0f;
    const float k = eng::ease::out_cubic(shown_);
    r->anchored_position.y = -(1.0f - k) * h;
}

SheetParts build_sheet(eng::Scene& s, eng::GameObject& canvas, const std::string& name, const std::string& title,
                       gfx::Icon close_icon) {
    using style::px;
    SheetParts parts;
    auto& root = node(s, name, &canvas, RectLayout::fill());
    root.add<CanvasGroup>();
    auto& dim = node(s, "backdrop", &root, RectLayout::fill());
    dim.add<Image>().color = style::kDim;

    // Portrait: the full width under a strip of sky. Landscape: the right part.
    auto& panel = node(s, "panel", &root, RectLayout::fill({0.0f, 0.0f, 0.0f, kTopGap}));
    RectLayout side = RectLayout::fill({0.0f, 0.0f, 0.0f, 0.0f});
    // The zero insets leave size_delta at zero, so moving the left anchor is enough to make the
    // panel run from the split to the right edge.
    side.anchor_min = {kLandscapeSplit, 0.0f};
    panel.add<OrientedRect>().landscape = side;
    card(panel, style::kCard, true);

    // Sets the title's height and side insets and also the content's top inset, so changing it
    // moves all of them together.
    const float head = px(style::kMinTouch + style::grid(3));
    // As far in from both sides as the close button reaches, and a gap more.
    auto& t = label(s, "title", &panel, RectLayout::top_strip(head, px(style::grid(2)), head + px(style::grid(5))), title,
                    px(style::kTitle), style::kInk);
    t.bold = true;
    t.best_fit = true;
    t.min_font_size = px(style::kCaption);
    t.rich_text = false;

    auto& sheet = root.add<Sheet>();
    // The close button's callback keeps this pointer. The component sits on root, an ancestor of
    // the button, and has to live as long as the button can be clicked.
    auto* sh = &sheet;
    RectLayout close_at;
    close_at.set_fixed({0.0f, 1.0f}, {px(style::kMinTouch + style::grid(1)), px(style::kMinTouch + style::grid(1))},
                       {px(style::grid(3)) + px(style::kMinTouch) * 0.5f, -px(style::grid(2)) - px(style::kMinTouch) * 0.5f});
    auto& close = icon_button(s, name + "_close", &panel, close_at, close_icon, [sh] { sh->close(); });
    close.get<Button>()->clicks = true;

    auto& content = node(s, name + "_content", &panel, RectLayout::fill({px(style::grid(3)), px(style::grid(3)),
                                                                          px(style::grid(3)), head + px(style::grid(3))}));
    // Has its own inactive flag besides root's, so the content starts only when open activates it,
    // after the root.
    content.set_active(false);
    sheet.panel = &panel;
    sheet.content = &content;
    root.set_active(false);
    parts.sheet = &sheet;
    parts.root = &root;
    parts.content = &content;
    parts.title = &t;
    return parts;
}

eng::GameObject& icon_button(eng::Scene& s, const std::string& name, eng::GameObject* parent, const RectLayout& layout,
                             gfx::Icon icon, std::function<void()> on_click) {
    auto& g = node(s, name, parent, layout);
    auto& bg = g.add<Image>();
    // The context may have no sprites; the button is then built without pictures but still works.
    if (auto* sp = context().sprites) bg.sprite = Sprite::borrow(sp->circle);
    bg.color = {1.0f, 1.0f, 1.0f, 0.92f};
    auto& btn = g.add<Button>();
    // Tints the background alone, so the icon keeps its colour through hover and press.
    btn.set_target_graphic(bg);
    btn.on_click.add_listener(std::move(on_click));
    RectLayout inner = RectLayout::fill({0.0f, 0.0f, 0.0f, 0.0f});
    // Anchors as fractions make the icon scale with the button: 100 units wide gives a 60 wide
    // icon with 20 on each side.
    inner.anchor_min = {0.2f, 0.2f};
    inner.anchor_max = {0.8f, 0.8f};
    auto& pic = node(s, "icon", &g, inner).add<Image>();
    if (auto* sp = context().sprites) pic.sprite = Sprite::borrow(sp->icon(icon));
    pic.color = style::kInk;
    // Leaves pointer hits to the background on the button's own object.
    pic.raycast_target = false;
    return g;
}

}  // namespace ui
