/*
 * Puts the replay link's button and its names switch into the share chooser, and hands both back
 * through the chooser's fields.
 */
#include "results/link_share.hpp"

#include "engine/core/scene.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/style.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "results/board_parts.hpp"
#include "results/jie_tu_over.hpp"
#include "settings/texts/texts.hpp"

namespace plk {

void build_link_share(eng::Scene& s, eng::GameObject& inner, jie_tu_over& share) {
    using namespace ui;
    // The press callback runs long after this call returns, so it keeps a pointer to the chooser,
    // which has to live as long as its button.
    auto* sh = &share;
    const RectLayout row = RectLayout::bottom_strip(style::px(style::kMinTouch + style::grid(1)));
    auto& b = button(s, "an_share_link", &inner, row, txt("share_link"), share_look(), [sh] { sh->an_share_link(); });
    if (auto* l = b.game_object().find("label"))
        if (auto* t = l->get<Text>()) t->best_fit = true;
    share.link_btn = &b;
    // Off each time the chooser is made: names go only where the sharer says.
    share.link_names_tog = &build_board_switch(s, "link_names_tog", &inner, row, txt("share_link_names"));
}

}  // namespace plk
