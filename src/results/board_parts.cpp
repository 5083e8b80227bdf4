/*
 * Builds the result board's reusable pieces from the shared UI helpers. The switch is built at
 * once in the given scene, while the row and ball templates are returned as prefabs whose
 * functions fill an object when one is made from them. Those functions capture their sizes by
 * value, since they run after the call that made them has returned.
 */
#include "results/board_parts.hpp"

#include "engine/core/scene.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/switch.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/gfx/sprites.hpp"
#include "engine/ui/ui_context.hpp"
#include "machine/ball_over_set.hpp"

namespace plk {

namespace {

using ui::style::px;

constexpr float kTrackW = 104.0f;
constexpr float kTrackH = 60.0f;

ui::Sprite circle_sprite() {
    gfx::UiSprites* sp = ui::context().sprites;
    // Without loaded UI sprites the result is an empty sprite, so callers need no check of their
    // own.
    return sp ? ui::Sprite::borrow(sp->circle) : ui::Sprite{};
}

}  // namespace

ui::Toggle& build_board_switch(eng::Scene& s, const std::string& name, eng::GameObject* parent,
                               const ui::RectLayout& layout, const std::string& caption) {
    using namespace ui;
    auto& g = node(s, name, parent, layout);
    auto& bg = card(g, style::kNeutral, false, px(22.0f));
    auto& tog = g.add<Toggle>();
    tog.set_target_graphic(bg);
    // The right inset of 104 + 52 = 156 leaves room for the track, which takes 28 to 132 from the
    // right edge, plus a gap of 24.
    auto& t = label(s, "label", &g, RectLayout::fill({36.0f, 4.0f, kTrackW + 52.0f, 4.0f}), caption,
                    px(style::kBody) * 0.85f, style::kInk, TextAnchor::MiddleLeft);
    t.bold = true;
    t.best_fit = true;
    t.min_font_size = px(style::kCaption) * 0.8f;
    RectLayout at;
    at.set_fixed({1.0f, 0.5f}, {kTrackW, kTrackH}, {-28.0f, 0.0f});  // its right end, clear of the caption's room
    build_switch_look(s, node(s, "switch", &g, at), tog, style::kPrimary);
    return tog;
}

eng::Prefab board_row_prefab(float caption, float place, bool caption_above) {
    return {"xuan_ball", [caption, place, caption_above](eng::GameObject& row) {
                using namespace ui;
                auto& s = row.scene();
                row.add<RectTransform>();
                // Just left of the row's first ball (of an empty row: of its dash),
                // or just over it, nearer its own row than the one above.
                RectLayout cap;
                cap.anchor_min = cap.anchor_max = {0.0f, 0.5f};
                cap.size_delta = glm::vec2(caption * 0.82f);
                // The offset 0.41 is half the disc's width of 0.82. With caption 100 and place 200
                // the disc is 82 wide and sits at (41, 145) from the row's left middle, or at
                // (-70, 0) when beside it.
                cap.anchored_position = caption_above ? glm::vec2{caption * 0.41f, place * 0.5f + caption * 0.45f}
                                                      : glm::vec2{-caption * 0.7f, 0.0f};
                auto& disc = node(s, "glass_txt", &row, cap);
                auto& img = disc.add<Image>();
                img.sprite = circle_sprite();
                img.color = style::kNeutral;
                img.raycast_target = false;
                auto& t = label(s, "Text", &disc, RectLayout::fill(), "", px(style::kCaption) * 1.1f, style::kMuted);
                t.bold = true;
                t.rich_text = false;
                auto& none = label(s, "none", &row, RectLayout::centered({place * 2.0f, place}), "\u2013",
                                   px(style::kTitle), style::kMuted);
                none.rich_text = false;
                // The dash starts hidden, so whoever fills the row must activate it for an empty
                // one.
                none.game_object().set_active(false);
            }};
}

eng::Prefab board_ball_prefab(float size) {
    return {"ball", [size](eng::GameObject& place) {
                dress_ball_place(place, size);
            }};
}

}  // namespace plk
