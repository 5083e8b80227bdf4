// Grid and list layouts and the named RectLayout placements.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/grid_layout.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/list_layout.hpp"
#include "engine/ui/rect_transform.hpp"

namespace {

// Canvas rect relative to the screen's top-left corner, y down, so rows read naturally.
struct Box {
    // top is the distance from the canvas's upper edge down to the box's upper edge.
    float x, top, w, h;
};

// An overlay canvas at scale 1 on a 400x600 screen; `content` hangs from its
// top edge, full width, and grows downwards.
class KitLayout : public ::testing::Test {
protected:
    const glm::vec2 screen{400.0f, 600.0f};
    // The references below are initialised from each other in declaration order: scene, then the
    // canvas object, then its child. Reordering these members would use one before it exists.
    eng::Scene scene{"layout"};
    eng::GameObject& canvas_obj = scene.create("canvas");
    ui::Canvas& canvas = canvas_obj.add<ui::Canvas>();
    eng::GameObject& content = scene.create("content", &canvas_obj);
    ui::RectTransform& content_rt = content.add<ui::RectTransform>();

    // Assigns just the RectLayout part of the transform. The strip starts with no height, so the
    // height checked later has to come from the layout under test.
    void SetUp() override { static_cast<ui::RectLayout&>(content_rt) = ui::RectLayout::top_strip(0.0f); }

    std::vector<eng::GameObject*> add_children(int n, glm::vec2 size = {10.0f, 10.0f}) {
        std::vector<eng::GameObject*> out;
        for (int i = 0; i < n; ++i) {
            auto& g = scene.create("item" + std::to_string(i), &content);
            g.add<ui::RectTransform>().size_delta = size;
            out.push_back(&g);
        }
        return out;
    }
    Box box_of(eng::GameObject& g) {
        ui::Rect r = ui::element_of(g, screen)->canvas_bounds();
        ui::Rect root = canvas.root_rect(screen);
        // Flips the y axis: with the canvas's upper edge at 600, a rect whose upper edge is at 592
        // gets top 8.
        return {r.min.x - root.min.x, root.max().y - r.max().y, r.size.x, r.size.y};
    }
};

void expect_box(Box b, float x, float top, float w, float h, const std::string& what) {
    EXPECT_NEAR(b.x, x, 1e-3f) << what;
    EXPECT_NEAR(b.top, top, 1e-3f) << what;
    EXPECT_NEAR(b.w, w, 1e-3f) << what;
    EXPECT_NEAR(b.h, h, 1e-3f) << what;
}

TEST_F(KitLayout, GridOf152BallsFillsRowsFromTheTopLeft) {
    auto items = add_children(152);
    items[3]->set_active(false);  // inactive children take no cell
    auto& grid = content.add<ui::GridLayout>();
    grid.cell_size = {40.0f, 40.0f};
    grid.spacing = {5.0f, 5.0f};
    grid.padding = {.left = 10.0f, .bottom = 12.0f, .right = 10.0f, .top = 8.0f};

    struct Case {
        // Zero asks for as many columns as fit, while ten is used as given even though it
        // overflows: the last cell of a row starts at 10 + 9 * 45 = 415, past the 400 wide
        // content.
        int columns;        // asked
        int used_columns;   // resulting
    } cases[] = {
        {0, 8},   // as many as fit: (400 - 20 + 5) / 45 = 8.5
        {10, 10},
    };
    for (auto c : cases) {
        grid.columns = c.columns;
        grid.apply(screen);
        const std::string what = "columns " + std::to_string(c.columns);
        const int cols = c.used_columns;
        const int shown = 151;
        // Rounds up: 151 cells make 158 / 8 = 19 rows in eight columns and 160 / 10 = 16 in ten.
        const int rows = (shown + cols - 1) / cols;
        EXPECT_EQ(grid.column_count(screen), cols) << what;
        EXPECT_EQ(grid.row_count(), rows) << what;
        // Active children in order: item3 is skipped, so item4 takes the fourth cell.
        std::vector<eng::GameObject*> active;
        for (auto* g : items)
            if (g->active_self()) active.push_back(g);
        auto cell = [&](int i) { return box_of(*active[static_cast<std::size_t>(i)]); };
        expect_box(cell(0), 10, 8, 40, 40, what + " first");
        expect_box(cell(3), 10 + 3 * 45, 8, 40, 40, what + " item4 moves up");
        expect_box(cell(cols - 1), 10 + (cols - 1) * 45.0f, 8, 40, 40, what + " end of the first row");
        expect_box(cell(cols), 10, 8 + 45, 40, 40, what + " second row starts");
        const int last = shown - 1;
        expect_box(cell(last), 10 + (last % cols) * 45.0f, 8 + (last / cols) * 45.0f, 40, 40, what + " last");
        // The content is exactly as tall as its rows.
        const float height = 8 + 12 + rows * 40.0f + (rows - 1) * 5.0f;
        // Gaps lie only between rows, hence rows - 1. In eight columns 19 rows give 20 + 760 + 90
        // = 870, which is the last cell's top at 818 plus its height of 40 and the bottom padding
        // of 12.
        EXPECT_FLOAT_EQ(grid.content_height(), height) << what;
        expect_box(box_of(content), 0, 0, 400, height, what + " content");
    }
}

TEST_F(KitLayout, EmptyGridIsJustItsPadding) {
    auto& grid = content.add<ui::GridLayout>();
    grid.padding = {.bottom = 6.0f, .top = 4.0f};
    grid.apply(screen);
    // With no rows there must be no gap counted either, so the height is 4 + 6 = 10.
    EXPECT_EQ(grid.row_count(), 0);
    EXPECT_FLOAT_EQ(content_rt.size_delta.y, 10.0f);
}

TEST_F(KitLayout, ListsStackChildrenOfTheirOwnLength) {
    struct Case {
        ui::ListDirection dir;
        // Each position is the previous one plus that child's length and the spacing. Vertically
        // that is 3, 3 + 30 + 10 = 43 and 43 + 50 + 10 = 103, and the length ends at 103 + 20 + 7
        // = 130. Horizontally the paddings are 5 and 15, giving 140.
        float first_pos, second_pos, third_pos, length;
    };
    // Lengths 30, 50, 20; spacing 10; padding left 5, bottom 7, right 15, top 3.
    const Case cases[] = {
        {ui::ListDirection::Vertical, 3, 43, 103, 130},
        {ui::ListDirection::Horizontal, 5, 45, 105, 140},
    };
    for (const auto& c : cases) {
        // Walks a copy, because destroying children may change the list being walked.
        for (auto& ch : std::vector(content.children()))
            scene.destroy(*ch);
        // The old children must be gone before the next row, or they would be stacked along with
        // the new ones.
        scene.run_destroys();
        auto* lp = content.get<ui::ListLayout>();
        if (!lp) lp = &content.add<ui::ListLayout>();
        auto& list = *lp;
        const bool vertical = c.dir == ui::ListDirection::Vertical;
        // The content must be free to grow along the list's axis: a strip spans the width and gets
        // its height from the list, a column the reverse.
        static_cast<ui::RectLayout&>(content_rt) =
            vertical ? ui::RectLayout::top_strip(0.0f) : ui::RectLayout::left_column(0.0f);
        list.direction = c.dir;
        list.spacing = 10.0f;
        list.padding = {.left = 5.0f, .bottom = 7.0f, .right = 15.0f, .top = 3.0f};
        std::vector<eng::GameObject*> kids;
        // The 999 lies across the list and must be replaced by the stretched size, 400 - 5 - 15 =
        // 380 or 600 - 7 - 3 = 590.
        for (float len : {30.0f, 50.0f, 20.0f}) {
            kids.push_back(add_children(1, vertical ? glm::vec2(999, len) : glm::vec2(len, 999)).front());
            kids.back()->name = "k" + std::to_string(kids.size());
        }
        list.apply();
        const float pos[] = {c.first_pos, c.second_pos, c.third_pos};
        const float lens[] = {30, 50, 20};
        for (int i = 0; i < 3; ++i) {
            Box b = box_of(*kids[static_cast<std::size_t>(i)]);
            if (vertical)
                expect_box(b, 5, pos[i], 400 - 20, lens[i], "vertical child " + std::to_string(i));
            else
                expect_box(b, pos[i], 3, lens[i], 600 - 10, "horizontal child " + std::to_string(i));
        }
        EXPECT_FLOAT_EQ(list.content_length(), c.length);
        Box cb = box_of(content);
        EXPECT_FLOAT_EQ(vertical ? cb.h : cb.w, c.length);
    }
}

TEST(KitRectLayout, NamedPlacementsLandWhereTheySay) {
    // Here y points up and a Rect is its lower left corner and size, so a strip 50 high and 10
    // below the top starts at 300 - 10 - 50 = 240.
    const ui::Rect parent{{0.0f, 0.0f}, {400.0f, 300.0f}};
    struct Case {
        const char* name;
        // column_of counts from zero and takes half the gap off both sides of the column: the
        // middle third starts at 133.33 + 15 = 148.33 and is 133.33 - 30 = 103.33 wide.
        ui::RectLayout layout;
        ui::Rect expected;
    } cases[] = {
        {"top strip", ui::RectLayout::top_strip(50, 10, 20), {{20, 240}, {360, 50}}},
        {"top strip, uneven sides", ui::RectLayout::top_strip(50, 0, 40, 220), {{40, 250}, {140, 50}}},
        {"bottom strip", ui::RectLayout::bottom_strip(60, 40, 40), {{40, 40}, {320, 60}}},
        {"left column", ui::RectLayout::left_column(80, 10, 20, 30), {{10, 30}, {80, 250}}},
        {"right column", ui::RectLayout::right_column(80, 10, 20, 30), {{310, 30}, {80, 250}}},
        {"middle of three columns", ui::RectLayout::column_of(1, 3, 30), {{148.3333f, 0}, {103.3333f, 300}}},
        {"centred box", ui::RectLayout::centered({100, 60}, {0, 20}), {{150, 140}, {100, 60}}},
        {"fill with margins", ui::RectLayout::fill({.left = 1, .bottom = 2, .right = 3, .top = 4}),
         {{1, 2}, {396, 294}}},
    };
    for (const auto& c : cases) {
        ui::Rect r = c.layout.rect_in(parent);
        EXPECT_NEAR(r.min.x, c.expected.min.x, 1e-3f) << c.name;
        EXPECT_NEAR(r.min.y, c.expected.min.y, 1e-3f) << c.name;
        EXPECT_NEAR(r.size.x, c.expected.size.x, 1e-3f) << c.name;
        EXPECT_NEAR(r.size.y, c.expected.size.y, 1e-3f) << c.name;
    }
}

}  // namespace
