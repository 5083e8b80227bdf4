/*
 * Builds the overlay of a running draw as prefabs: a card about the current glass, and a ball tray
 * laid over the card's lower part. Card and tray are siblings under one root, so each gets its own
 * rectangle, one for portrait and one for landscape, worked out from the same constants; moving
 * one means moving the other. The build functions create the nodes and hand pointers to the texts
 * and images to the components that use them. Animators do the motion: one on the root for the
 * change of glass and the closing fade, one on each slot for the ball's pop.
 */
#include "machine/draw_overlay.hpp"

#include "appearance/ball_face.hpp"
#include "core/layers.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/tween.hpp"
#include "engine/core/scene.hpp"
#include "engine/gfx/sprites.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/camera_canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/grid_layout.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/orientation.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_context.hpp"
#include "machine/messages.hpp"
#include "machine/xuan_balls.hpp"
#include "machine/xuan_balls_date.hpp"

namespace plk {

namespace {

namespace st = ui::style;

// The card, in canvas units. Portrait: across the top, clear of the lock
// button on the right. Landscape: across the top of the right part.
constexpr float kCardTop = 56.0f;
constexpr float kCardTopLandscape = 40.0f;
constexpr float kPortraitLeft = 40.0f, kPortraitRight = 220.0f;
constexpr float kLandscapeMargin = 40.0f;
constexpr float kPad = 22.0f;
constexpr float kHeader = 120.0f;
constexpr float kGap = 14.0f;
constexpr float kTrayWidth = kTrayRowWidth * kTrayUnit;
constexpr float kTrayHeight = kTrayRowPitch * kTrayUnit;
// From the top: padding 22, header 120, gap 14, the tray, then 18 below it, so the card is 174
// units taller than the tray. tray_at adds up the first three again to find the tray's top; a new
// part above the tray has to go into both sums.
constexpr float kCardHeight = kPad + kHeader + kGap + kTrayHeight + 18.0f;
constexpr float kBadge = 104.0f;
// An empty slot waits as a faint disc.
constexpr glm::vec4 kEmptySlot = st::rgb(0xDCE2F0);

// Anchored to both sides of the canvas, so size_delta is what the width loses: 40 + 220 = 260. On
// a canvas 1080 wide the card is 820 wide and runs from x = 40 to x = 860.
ui::RectLayout card_portrait() {
    ui::RectLayout l;
    l.anchor_min = {0.0f, 1.0f};
    l.anchor_max = {1.0f, 1.0f};
    l.pivot = {0.0f, 1.0f};
    l.size_delta = {-(kPortraitLeft + kPortraitRight), kCardHeight};
    l.anchored_position = {kPortraitLeft, -kCardTop};
    return l;
}

// The same stretch, but from the landscape split to the right edge, with equal margins: the width
// loses 80 and the card stays centred in that part.
ui::RectLayout card_landscape() {
    ui::RectLayout l;
    l.anchor_min = {ui::kLandscapeSplit, 1.0f};
    l.anchor_max = {1.0f, 1.0f};
    l.pivot = {0.0f, 1.0f};
    l.size_delta = {-2.0f * kLandscapeMargin, kCardHeight};
    l.anchored_position = {kLandscapeMargin, -kCardTopLandscape};
    return l;
}

// The tray over the card's lower part, centred across it.
ui::RectLayout tray_at(float card_centre_anchor, float card_centre_offset, float card_top) {
    ui::RectLayout l;
    // The tray's top lies 22 + 120 + 14 = 156 units under the card's top: 212 below the canvas top
    // in portrait (card at 56), 196 in landscape (card at 40).
    l.set_fixed({card_centre_anchor, 1.0f}, {kTrayWidth, kTrayHeight},
                {card_centre_offset, -(card_top + kPad + kHeader + kGap)});
    // With the pivot at the top centre, the offset above gives the middle of the tray's upper
    // edge, whatever the tray's width.
    l.pivot = {0.5f, 1.0f};
    return l;
}

// The node starts with the portrait rectangle; OrientedRect holds the landscape one. Both are
// fixed when the node is built.
eng::GameObject& placed(eng::Scene& s, const char* name, eng::GameObject* parent, const ui::RectLayout& portrait,
                        const ui::RectLayout& landscape) {
    auto& g = ui::node(s, name, parent, portrait);
    g.add<ui::OrientedRect>().landscape = landscape;
    return g;
}

// Fills the panel with one node holding the whole header, and returns the component on it. The
// component keeps plain pointers to the texts and the bar made below; these sit under its own
// node, so taking one of them out of the tree alone would leave a dangling pointer.
xuan_balls_nei_rong& build_glass_content(eng::Scene& s, eng::GameObject& panel) {
    using namespace ui;
    auto& c = node(s, "nei_rong", &panel, RectLayout::fill());
    auto& nr = c.add<xuan_balls_nei_rong>();
    // Can be null: each use below checks it, and the images then stay without a sprite but keep
    // their colour.
    gfx::UiSprites* sp = context().sprites;

    // The glass number on a round badge at the left of the header.
    RectLayout badge;
    // The 104 unit badge is centred in the 120 unit header, 8 units free above and below, so its
    // offset from the top is 22 + 8 = 30.
    badge.set_fixed({0.0f, 1.0f}, {kBadge, kBadge}, {kPad + 6.0f, -(kPad + (kHeader - kBadge) * 0.5f)});
    auto& b = node(s, "ci_shu", &c, badge);
    auto& disc = b.add<Image>();
    if (sp) disc.sprite = Sprite::borrow(sp->circle);
    disc.color = st::kNeutral;
    disc.raycast_target = false;
    auto& num = label(s, "ci_shu_txt", &b, RectLayout::fill(), "", st::px(st::kBigNumber) * 0.8f, st::kInk);
    num.rich_text = false;
    num.bold = true;
    num.wrap = false;
    num.best_fit = true;
    num.outline_color = st::kWarm;
    num.outline_width = 4.0f;
    nr.ci_shu_txt = &num;

    // To its right: picks and blow time, the ball-set summary and the time bar.
    const float left = kPad + 6.0f + kBadge + 22.0f;
    // The line of picks and time as tall as its type needs (the least that
    // reads), the summary under it.
    RectLayout info = RectLayout::top_strip(52.0f, kPad - 6.0f, left, kPad);
    // The three strips start at x = 22 + 6 + 104 + 22 = 154, right of the badge. Measured from the
    // card's top they take 16 to 68, 66 to 124 and, for the bar, 128 to 140, with the header
    // ending at 142: a taller strip has to take its room from a neighbour.
    auto& xinxi = label(s, "xinxi_txt", &c, info, "", st::px(st::kLeastReadable), st::kMuted, TextAnchor::MiddleLeft);
    xinxi.best_fit = true;
    xinxi.wrap = false;
    nr.xinxi_txt = &xinxi;
    RectLayout range = RectLayout::top_strip(58.0f, kPad + 44.0f, left, kPad);
    auto& fan = label(s, "fan_wei_txt", &c, range, "", st::px(st::kBody), st::kInk, TextAnchor::MiddleLeft);
    fan.bold = true;
    fan.best_fit = true;
    fan.min_font_size = st::px(st::kCaption) * 0.6f;
    nr.fan_wei_txt = &fan;

    RectLayout bar = RectLayout::top_strip(12.0f, kPad + kHeader - 14.0f, left, kPad);
    auto& track = node(s, "time_bar", &c, bar);
    auto& track_img = track.add<Image>();
    if (sp) {
        track_img.sprite = Sprite::borrow(sp->rounded_rect, sp->rounded_rect_border);
        track_img.type = ImageType::Sliced;
        track_img.border_scale = 6.0f / 24.0f;
    }
    track_img.color = st::kNeutral;
    track_img.raycast_target = false;
    auto& fill_obj = node(s, "time_left", &track, RectLayout::fill());
    auto& fill = fill_obj.add<Image>();
    // The fill covers the whole track, and the time left shows through fill_amount, full at 1; the
    // rectangle itself is not resized.
    fill.type = ImageType::Filled;
    fill.fill_method = FillMethod::Horizontal;
    fill.fill_amount = 1.0f;
    fill.color = st::kPrimary;
    fill.raycast_target = false;
    nr.time_left = &fill;
    return nr;
}

// Nests the scroll parts: the view, a viewport that clips, and the content that the tray component
// sits on. The view hangs on the root and not on the panel, so the panel's content can vanish and
// return while the tray stays in sight.
void build_tray(eng::Scene& s, eng::GameObject& root) {
    using namespace ui;
    // Portrait card centre: half-way between its two edges.
    const float portrait_centre = (kPortraitLeft - kPortraitRight) * 0.5f;
    // The middle of the right part. The landscape card has equal margins, so no further offset is
    // needed, while in portrait the uneven edges give (40 - 220) / 2 = -90.
    const float landscape_anchor = (kLandscapeSplit + 1.0f) * 0.5f;
    auto& view = placed(s, "xuan_balls", &root, tray_at(0.5f, portrait_centre, kCardTop),
                        tray_at(landscape_anchor, 0.0f, kCardTopLandscape));
    auto& sv = view.add<ScrollView>();
    sv.inertia = false;
    auto& vp = node(s, "Viewport", &view, RectLayout::fill());
    vp.add<RectMask>();
    RectLayout top;
    top.anchor_min = {0.0f, 1.0f};
    top.anchor_max = {1.0f, 1.0f};
    top.pivot = {0.5f, 1.0f};
    top.size_delta = {0.0f, kTrayHeight};
    auto& content = node(s, "Content", &vp, top);
    sv.set_content(*content.get<RectTransform>());
    auto& tray = content.add<xuan_balls>();
    // Only the templates are set here; no row or slot exists yet.
    tray.xuan_ball = tray_row_prefab();
    tray.ball = tray_slot_prefab();
}

}  // namespace

eng::Prefab tray_row_prefab() {
    return {"xuan_ball", [](eng::GameObject& g) {
                using namespace ui;
                auto& r = g.add<RectTransform>();
                // A row is exactly as large as the tray's window, so one row fills it.
                r.set_fixed({0.0f, 1.0f}, {kTrayWidth, kTrayHeight});
                // The row is the tray's floor: a soft rounded strip.
                auto& img = g.add<Image>();
                if (auto* sp = context().sprites) {
                    img.sprite = Sprite::borrow(sp->rounded_rect, sp->rounded_rect_border);
                    img.type = ImageType::Sliced;
                    img.border_scale = (kTrayHeight * 0.5f) / 24.0f * 0.5f;
                }
                img.color = st::rgb(0xF3F5FB);
                img.raycast_target = false;
                auto& grid = g.add<GridLayout>();
                grid.fit_height = false;
            }};
}

eng::Prefab tray_slot_prefab() {
    return {"ball", [](eng::GameObject& g) {
                g.add<ui::RectTransform>();
                auto& face = dress_ball_face(g, kTrayLabelSize * kTrayUnit);
                // Coloured as an empty slot from the start, before any ball is shown in it.
                face.image->color = kEmptySlot;
                auto& anim = g.add<eng::Animator>();
                anim.add_state({"idle", 0.0f, false, nullptr, ""});
                anim.add_state({"pop", 0.35f, false,
                                [](eng::GameObject& o, float k) {
                                    // The face is looked up by name, and without a child called
                                    // "face" nothing moves. Its scale runs from 0.2 at k = 0 to 1
                                    // at k = 1, going past 1 on the way because out_back
                                    // overshoots.
                                    if (auto* f = o.find("face"))
                                        f->local_scale = glm::vec3(0.2f + 0.8f * eng::ease::out_back(k, 2.2f));
                                },
                                ""});
                anim.add_transition({"", "pop", msg::pop, true, true});
                anim.add_transition({"pop", "idle", "", true, false, true});
            }};
}

eng::Prefab draw_overlay_prefab() {
    return {"ball_txt_obj", [](eng::GameObject& root) {
                using namespace ui;
                auto& s = root.scene();
                world_canvas(root, kUiLayer);
                root.add<eng::CameraCanvas>();
                auto& group = root.add<CanvasGroup>();
                // The overlay lies over the glass, so it must let the pointer through for taps to
                // reach what is behind it.
                group.blocks_raycasts = false;

                auto& panel = placed(s, "date_txt", &root, card_portrait(), card_landscape());
                card(panel, st::kCard);
                auto& date = panel.add<xuan_balls_date>();
                // nr_cs points into the panel's own subtree, so the two live and go together.
                date.nr_cs = &build_glass_content(s, panel);
                build_tray(s, root);

                auto& anim = root.add<eng::Animator>();
                anim.add_state({"shown", 0.0f, false, nullptr, ""});
                // The panel's content goes and comes back with the next glass: coming
                // back it fills itself again.
                anim.add_state({"pop_date", 0.4f, false,
                                [](eng::GameObject& g, float k) {
                                    // The path starts at the root and has to match the node names
                                    // given in this prefab and in build_glass_content.
                                    auto* c = g.find("date_txt/nei_rong");
                                    if (!c) return;
                                    constexpr float kHidden = 0.25f;
                                    c->set_active(k >= kHidden);
                                    // Rescales the rest of the state to 0 to 1: the content is off
                                    // for the first quarter (0.1 s of 0.4 s), and at k = 0.625 t
                                    // is 0.5. It comes back at scale 0.85 and ends at 1.
                                    const float t = k < kHidden ? 0.0f : (k - kHidden) / (1.0f - kHidden);
                                    c->local_scale = glm::vec3(0.85f + 0.15f * eng::ease::out_back(t));
                                },
                                ""});
                anim.add_state({"closing", 0.35f, false,
                                [](eng::GameObject& g, float k) {
                                    // The group is on the root, so card and tray fade as one. Most
                                    // of the fade comes early: half-way through, alpha is already
                                    // 0.125.
                                    if (auto* cg = g.get<CanvasGroup>()) cg->alpha = 1.0f - eng::ease::out_cubic(k);
                                },
                                ""});
                // An empty source state lets "end" close the overlay from the middle of a pop too.
                // No transition leads out of "closing", so the overlay stays faded out.
                anim.add_transition({"", "closing", "end", true, true});
                anim.add_transition({"shown", "pop_date", msg::pop_date, true, true});
                anim.add_transition({"pop_date", "shown", "", true, false, true});
            }};
}

}  // namespace plk
