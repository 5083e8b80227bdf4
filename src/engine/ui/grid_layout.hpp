#pragma once
// Places the active children of its object in rows of equal cells, from the
// top-left corner: left to right, then down. The object's height is set to fit
// every row, so a scroll view over it scrolls exactly as far as the grid goes
// (give the object a fixed height, i.e. anchor_min.y == anchor_max.y, and a
// top pivot so it grows downwards). Lays out every update, or at once with
// apply().
#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/ui/rect_transform.hpp"

namespace ui {

class GridLayout : public eng::Component {
public:
    glm::vec2 cell_size{100.0f};
    glm::vec2 spacing{0.0f};
    Insets padding;
    // 0: as many columns as fit the object's width (at least one).
    int columns = 0;
    // Set the object's height to fit the rows.
    bool fit_height = true;

    std::string_view kind() const override { return "GridLayout"; }
    void awake() override;
    void update() override;

    // Lays out now; `screen` sizes overlay canvases (needed when the column
    // count follows the width).
    void apply(glm::vec2 screen);
    int column_count(glm::vec2 screen) const;
    int row_count() const { return rows_; }
    // Height the rows need, padding included.
    float content_height() const { return height_; }

private:
    int rows_ = 0;
    float height_ = 0.0f;
};

}  // namespace ui
