/*
 * Positions the active children of an object as a grid and records how tall the result is. Both
 * the awake and the update hook fetch the runtime's screen size and, if there is one, run the same
 * pass: settle the column count, pin each child to the top-left corner, then derive rows and
 * height from the number of children. The row count and content height read elsewhere are those of
 * the last pass.
 */
#include "engine/ui/grid_layout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/ui/layout_children.hpp"

namespace ui {

void GridLayout::awake() {
    if (auto s = layout_screen()) apply(*s);
}

void GridLayout::update() {
    if (auto s = layout_screen()) apply(*s);
}

int GridLayout::column_count(glm::vec2 screen) const {
    if (columns > 0) return columns;
    auto size = rect_size_of(game_object(), screen);
    if (!size) return 1;
    // N cells have only N - 1 gaps, so one spacing is added before dividing by the step: width 320
    // with cells of 100 and spacing 10 gives 330 / 110 = 3 columns.
    const float room = size->x - padding.left - padding.right + spacing.x;
    const float step = cell_size.x + spacing.x;
    if (step <= 0.0f) return 1;
    return std::max(1, static_cast<int>(std::floor(room / step + 1e-4f)));
}

void GridLayout::apply(glm::vec2 screen) {
    const int cols = column_count(screen);
    auto children = laid_out_children(game_object());
    const int n = static_cast<int>(children.size());
    for (int i = 0; i < n; ++i) {
        RectTransform& rt = *children[static_cast<std::size_t>(i)];
        const int col = i % cols, row = i / cols;
        rt.set_fixed({0.0f, 1.0f}, cell_size,
                     {padding.left + static_cast<float>(col) * (cell_size.x + spacing.x),
                      -(padding.top + static_cast<float>(row) * (cell_size.y + spacing.y))});
    }
    // Rounds up: 7 children in 3 columns give 9 / 3 = 3 rows, and no children give 0.
    rows_ = (n + cols - 1) / cols;
    height_ = padding.top + padding.bottom;
    if (rows_ > 0) height_ += static_cast<float>(rows_) * cell_size.y + static_cast<float>(rows_ - 1) * spacing.y;
    if (fit_height) set_fixed_length(game_object(), 1, height_);
}

}  // namespace ui
