/*
 * Builds full-height sheets out of nodes, images and buttons, and runs their opening, closing and
 * sliding. The builder leaves a sheet inactive with its parts linked; opening it makes it current
 * and activates it, and from then on the per-frame update moves one progress value towards open or
 * closed and places the card from it. Closing only turns that motion round, so the objects go
 * inactive at the end of the slide. A file-wide pointer to the current sheet links all sheets, and
 * opening one closes the one before through it.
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
Sheet* g_current = nullptr;
constexpr float kTopGap = 120.0f;  // the sky shows above an open sheet
}  // namespace

Sheet* Sheet::current() { return g_current; }

// The previous sheet is closed first, so its on_closed listeners run before this one counts as
// open. shown_ is kept, so a sheet reopened halfway through its slide out turns back from where it
// is. on_opened comes last, when the content is already active and placed.
void Sheet::open() {
    if (open_) return;
    if (g_current && g_current != this) g_current->close();
    g_current = this;
    open_ = true;
    game_object().set_active(true);
    if (content) content->set_active(true);
    place();
    on_opened.invoke();
}

// on_closed runs at the start of the slide out, while root and content are still active; update
// deactivates them later.
void Sheet::close() {
    if (!open_) return;
    open_ = false;
    if (g_current == this) g_current = nullptr;
    on_closed.invoke();
}

// Without this, current() and the next open() would use a pointer to a destroyed sheet. on_closed
// is not invoked here.
void Sheet::on_destroy() {
    if (g_current == this) g_current = nullptr;
}

void Sheet::update() {
    // Share of the slide covered this frame: with 0.25 s and a 0.05 s frame it is 0.2, so five
    // frames. A duration of zero or less finishes in one update.
    const float step = slide_seconds > 0.0f ? eng::time().unscaled_delta / slide_seconds : 1.0f;
    shown_ = std::clamp(shown_ + (open_ ? step : -step), 0.0f, 1.0f);
    place();
    if (!open_ && shown_ <= 0.0f) {
        if (content) content->set_active(false);
        game_object().set_active(false);
    }
}

void Sheet::set_full_width(bool full) {
    // Two asks and one release leave 1, so the card stays wide. A release too many stops at 0 and
    // cannot cancel a later ask. The count changes even when there is no panel to lay out.
    full_width_ = std::max(0, full_width_ + (full ? 1 : -1));
    full = full_width_ > 0;
    auto* o = panel ? panel->get<OrientedRect>() : nullptr;
    if (!o) return;
    RectLayout side = RectLayout::fill();
    side.anchor_min = {full ? 0.0f : kLandscapeSplit, 0.0f};
    o->landscape = side;
    o->refresh();
}

void Sheet::place() {
    if (auto* g = game_object().get<CanvasGroup>()) {
        // Fully opaque from half of the slide on; pointers are let go as soon as closing starts,
        // not when the card is gone.
        g->alpha = std::min(1.0f, shown_ * 2.0f);
        g->blocks_raycasts = open_;
        g->interactable = open_;
    }
    if (!panel) return;
    auto* r = panel->get<RectTransform>();
    if (!r) return;
    // Slides up from below the screen's bottom edge.
    const float h = 2340.0f;
    // At k = 0 the card sits 2340 units down, at k = 0.875 it is 292.5 down, at 1 in place. Only y
    // is written, so x stays with the layout.
    const float k = eng::ease::out_cubic(shown_);
    r->anchored_position.y = -(1.0f - k) * h;
}

namespace {

// The title in the lower head of a phone on its side, over `share` of the width.
RectLayout wide_title(float share) {
    using style::px;
    RectLayout l;
    l.anchor_min = {0.0f, 1.0f};
    l.anchor_max = {share, 1.0f};
    l.pivot = {0.5f, 1.0f};
    const float close_size = px(style::kMinTouch + style::grid(1));
    // Left keeps free the side margin, the close button and a gap: 48 + 104 + 32 = 184; right is
    // 32. With the centred pivot the width shrinks by 216 and the centre shifts by (184 - 32) / 2
    // = 76, which gives exactly those two insets.
    const float left = px(style::grid(3)) + close_size + px(style::grid(2)), right = px(style::grid(2));
    l.size_delta = {-(left + right), kSheetHeadWide};
    l.anchored_position = {(left - right) * 0.5f, -px(style::grid(1))};
    return l;
}

}  // namespace

void share_sheet_head(const SheetParts& parts) {
    if (!parts.title) return;
    if (auto* o = parts.title->game_object().get<OrientedRect>()) o->phone_wide = wide_title(kSheetTitleShare);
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
    side.anchor_min = {kLandscapeSplit, 0.0f};
    panel.add<OrientedRect>().landscape = side;
    card(panel, style::kCard, true);

    // (44 + 24) points, so 136 units; the content below starts at 136 + 48 = 184.
    const float head = px(style::kMinTouch + style::grid(3));
    // As far in from both sides as the close button reaches, and a gap more.
    auto& t = label(s, "title", &panel, RectLayout::top_strip(head, px(style::grid(2)), head + px(style::grid(5))), title,
                    px(style::kTitle), style::kInk);
    t.bold = true;
    t.best_fit = true;
    t.min_font_size = px(style::kBody) * 0.75f;
    t.rich_text = false;
    // A phone on its side has little height: a lower head (a panel may take
    // its right part for its own top controls, see share_sheet_head).
    {
        auto& o = t.game_object().add<OrientedRect>();
        o.landscape = RectLayout::top_strip(head, px(style::grid(2)), head + px(style::grid(5)));
        o.phone_wide = wide_title(1.0f);
    }

    // Added before the close button, whose callback needs the pointer. The button lives under the
    // same root as the sheet.
    auto& sheet = root.add<Sheet>();
    auto* sh = &sheet;
    auto& close = head_button(s, panel, name + "_close", close_icon, [sh] { sh->close(); });
    close.get<Button>()->clicks = true;

    auto& content = node(s, name + "_content", &panel, RectLayout::fill({px(style::grid(3)), px(style::grid(3)),
                                                                          px(style::grid(3)), head + px(style::grid(3))}));
    {
        auto& o = content.add<OrientedRect>();
        o.landscape = RectLayout::fill({px(style::grid(3)), px(style::grid(3)), px(style::grid(3)), head + px(style::grid(3))});
        o.phone_wide = RectLayout::fill({px(style::grid(3)), px(style::grid(2)), px(style::grid(3)), kSheetContentTopWide});
    }
    // Inactive until open(), so widgets added to the content afterwards are first enabled when the
    // sheet opens.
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

eng::GameObject& head_button(eng::Scene& s, eng::GameObject& panel, const std::string& name, gfx::Icon icon,
                             std::function<void()> on_click) {
    using style::px;
    RectLayout at;
    const float size = px(style::kMinTouch + style::grid(1));
    at.set_fixed({0.0f, 1.0f}, {size, size},
                 {px(style::grid(3)) + px(style::kMinTouch) * 0.5f, -px(style::grid(2)) - px(style::kMinTouch) * 0.5f});
    auto& b = icon_button(s, name, &panel, at, icon, std::move(on_click));
    // Its top-left corner: on a phone on its side at the side margin, in the middle of the lower head.
    RectLayout wide = at;
    // Centres the 104 unit button in the 112 unit head, which starts 16 down: y = -(16 + 4) = -20.
    wide.anchored_position = {px(style::grid(3)), -(px(style::grid(1)) + (kSheetHeadWide - size) * 0.5f)};
    auto& o = b.add<OrientedRect>();
    o.landscape = at;
    o.phone_wide = wide;
    return b;
}

RectLayout sheet_head_strip(float height) {
    RectLayout l;
    l.anchor_min = {kSheetTitleShare, 1.0f};
    l.anchor_max = {1.0f, 1.0f};
    l.pivot = {0.5f, 1.0f};
    l.size_delta = {0.0f, height};
    // Centred in the head row, which ends this far above the content.
    const float head_mid = kSheetContentTopWide - style::px(style::grid(1)) - kSheetHeadWide * 0.5f;
    l.anchored_position = {0.0f, head_mid + height * 0.5f};
    return l;
}

eng::GameObject& icon_button(eng::Scene& s, const std::string& name, eng::GameObject* parent, const RectLayout& layout,
                             gfx::Icon icon, std::function<void()> on_click) {
    auto& g = node(s, name, parent, layout);
    auto& bg = g.add<Image>();
    if (auto* sp = context().sprites) bg.sprite = Sprite::borrow(sp->circle);
    bg.color = {1.0f, 1.0f, 1.0f, 0.92f};
    auto& btn = g.add<Button>();
    // The press and hover tint goes to the disc; the icon keeps its own colour.
    btn.set_target_graphic(bg);
    btn.on_click.add_listener(std::move(on_click));
    RectLayout inner = RectLayout::fill({0.0f, 0.0f, 0.0f, 0.0f});
    // The icon takes the middle 60 % of each side, whatever the button's size.
    inner.anchor_min = {0.2f, 0.2f};
    inner.anchor_max = {0.8f, 0.8f};
    auto& pic = node(s, "icon", &g, inner).add<Image>();
    if (auto* sp = context().sprites) pic.sprite = Sprite::borrow(sp->icon(icon));
    pic.color = style::kInk;
    // Leaves presses on the icon to the disc behind it, the button's own graphic.
    pic.raycast_target = false;
    return g;
}

}  // namespace ui
