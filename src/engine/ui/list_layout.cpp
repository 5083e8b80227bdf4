#include "engine/ui/list_layout.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/layout_children.hpp"

namespace ui {

void ListLayout::apply() {
    const bool vertical = direction == ListDirection::Vertical;
    const int along = vertical ? 1 : 0, across = 1 - along;
    // Start edge of the stack: the top for lists, the left for rows.
    const float start = vertical ? padding.top : padding.left;
    const float lo = vertical ? padding.left : padding.bottom;   // across-axis insets
    const float hi = vertical ? padding.right : padding.top;
    float at = start;
    bool first = true;
    for (RectTransform* rt : laid_out_children(game_object())) {
        if (!first) at += spacing;
        first = false;
        const float length = rt->size_delta[along];
        // Along: pinned to the start edge at `at`.
        rt->anchor_min[along] = rt->anchor_max[along] = rt->pivot[along] = vertical ? 1.0f : 0.0f;
        rt->anchored_position[along] = vertical ? -at : at;
        if (stretch_across) {
            rt->anchor_min[across] = 0.0f;
            rt->anchor_max[across] = 1.0f;
            rt->size_delta[across] = -(lo + hi);
            // Rect min = parent min + position + pivot * (lo + hi); put it at lo.
            rt->anchored_position[across] = lo - rt->pivot[across] * (lo + hi);
        }
        at += length;
    }
    length_ = at + (vertical ? padding.bottom : padding.right);
    if (fit_length) set_fixed_length(game_object(), along, length_);
}

}  // namespace ui
