#include "results/link_share.hpp"

#include "engine/core/scene.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/orientation.hpp"
#include "engine/ui/toggle.hpp"
#include "results/board_parts.hpp"
#include "results/jie_tu_over.hpp"
#include "settings/texts/texts.hpp"

namespace plk {

namespace {

// The left (0) or right (1) half of a full-width row.
ui::RectLayout half_of(ui::RectLayout row, int side, float gap) {
    row.anchor_min.x = 0.5f * static_cast<float>(side);
    row.anchor_max.x = row.anchor_min.x + 0.5f;
    row.size_delta.x = -gap * 0.5f;
    row.anchored_position.x = side ? gap * 0.25f : -gap * 0.25f;
    return row;
}

}  // namespace

void build_link_share(eng::Scene& s, eng::GameObject& inner, jie_tu_over& share, const link_share_places& at) {
    using namespace ui;
    auto* sh = &share;
    if (auto* copy = inner.find("an_share_txt"))
        if (auto* r = copy->get<RectTransform>()) static_cast<RectLayout&>(*r) = half_of(at.copy_row, 0, at.gap);
    auto& b = button(s, "an_share_link", &inner, half_of(at.copy_row, 1, at.gap), txt("share_link"), share_look(),
                     [sh] { sh->an_share_link(); });
    b.game_object().add<OrientedRect>().landscape = at.button_wide;
    share.link_btn = &b;
    // Off each time the chooser is made: names go only where the sharer says.
    auto& names = build_board_switch(s, "link_names_tog", &inner, at.names_row, txt("share_link_names"));
    names.game_object().add<OrientedRect>().landscape = at.names_wide;
    share.link_names_tog = &names;
}

}  // namespace plk
