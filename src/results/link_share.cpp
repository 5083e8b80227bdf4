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

void build_link_share(eng::Scene& s, eng::GameObject& inner, jie_tu_over& share,
                      const std::function<std::pair<ui::RectLayout, ui::RectLayout>(int row)>& place) {
    using namespace ui;
    auto* sh = &share;
    const auto [button_at, button_wide] = place(kLinkButtonRow);
    auto& b = button(s, "an_share_link", &inner, button_at, txt("share_link"), share_look(),
                     [sh] { sh->an_share_link(); });
    b.game_object().add<OrientedRect>().landscape = button_wide;
    share.link_btn = &b;
    const auto [names_at, names_wide] = place(kLinkNamesRow);
    // Off each time the chooser is made: names go only where the sharer says.
    auto& names = build_board_switch(s, "link_names_tog", &inner, names_at, txt("share_link_names"));
    names.game_object().add<OrientedRect>().landscape = names_wide;
    share.link_names_tog = &names;
}

}  // namespace plk
