// Scroll view over a grid, driven through real SDL mouse events in a headless runtime.
#include <cmath>
#include <vector>

#include "kit_fixture.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/grid_layout.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/scroll_view.hpp"

namespace {

// A 200x300 viewport at (100, 100) over a grid of 152 cells, 8 to a row of
// 40x40 cells 5 apart, padding 10 all round: 19 rows, 870 tall, so the
// content scrolls from offset 0 (top) to 570 (bottom).
class KitScroll : public KitTest {
protected:
    ui::ScrollView* view = nullptr;
    ui::RectTransform* content = nullptr;
    std::vector<eng::GameObject*> items;

    void SetUp() override {
        KitTest::SetUp();
        auto& vp = box("viewport", {100, 100}, {200, 300});
        vp.add<ui::RectMask>();
        auto& c = scene().create("Content", &vp);
        content = &c.add<ui::RectTransform>();
        static_cast<ui::RectLayout&>(*content) = ui::RectLayout::top_strip(0.0f);
        auto& grid = c.add<ui::GridLayout>();
        grid.cell_size = {20.0f, 40.0f};
        grid.spacing = {2.5f, 5.0f};
        grid.padding = ui::Insets::all(10.0f);
        grid.columns = 8;
        for (int i = 0; i < 152; ++i) items.push_back(&box("ball" + std::to_string(i), {0, 0}, {1, 1}, &c));
        view = &vp.add<ui::ScrollView>();
        view->set_content(*content);
        frame();
    }
    float offset() const { return content->anchored_position.y; }
    // Frames until the view is still; false if it never settles.
    bool settle(int max_frames = 600) {
        for (int i = 0; i < max_frames; ++i) {
            if (view->velocity() == glm::vec2(0.0f) && !view->dragging()) {
                float before = offset();
                frame();
                if (offset() == before) return true;
            }
            frame();
        }
        return false;
    }
};

TEST_F(KitScroll, ContentSizeAndRangeFollowTheGrid) {
    EXPECT_FLOAT_EQ(content->size_delta.y, 870.0f);
    auto r = view->range();
    ASSERT_TRUE(r);
    EXPECT_FLOAT_EQ(r->lo.y, 0.0f);
    EXPECT_FLOAT_EQ(r->hi.y, 570.0f);
    EXPECT_EQ(view->normalized_position(), glm::vec2(0.0f, 1.0f));
}

TEST_F(KitScroll, OverscrollAtEitherEndSpringsBackToTheEdge) {
    // Pulled down past the top: the content follows less than the finger.
    drag({200, 300}, {200, 200}, 10);
    EXPECT_LT(offset(), 0.0f);
    EXPECT_GT(offset(), -100.0f);
    ASSERT_TRUE(settle());
    EXPECT_FLOAT_EQ(offset(), 0.0f);

    // Pushed up past the bottom end.
    view->set_normalized_position({0.0f, 0.0f});
    EXPECT_FLOAT_EQ(offset(), 570.0f);
    drag({200, 200}, {200, 350}, 10);
    EXPECT_GT(offset(), 570.0f);
    EXPECT_LT(offset(), 570.0f + 150.0f);
    ASSERT_TRUE(settle());
    EXPECT_FLOAT_EQ(offset(), 570.0f);

    // Without elasticity it stops at the edge even while dragging.
    view->elastic = false;
    drag({200, 200}, {200, 350}, 10);
    EXPECT_FLOAT_EQ(offset(), 570.0f);
}

TEST_F(KitScroll, AFlingCoastsSlowsAndStops) {
    // A quick flick up of 60 points in 3 frames.
    drag({200, 150}, {200, 210}, 3);
    const float at_release = offset();
    EXPECT_GT(at_release, 0.0f);
    EXPECT_GT(view->velocity().y, 0.0f);
    frame(5);
    const float coasting = offset();
    EXPECT_GT(coasting, at_release);  // carried on after the finger left
    ASSERT_TRUE(settle());
    EXPECT_GT(offset(), coasting);
    EXPECT_LT(offset(), 570.0f);
    EXPECT_EQ(view->velocity(), glm::vec2(0.0f));

    // A hard fling runs into the far end and comes to rest on it.
    view->set_velocity({0.0f, 20000.0f});
    ASSERT_TRUE(settle());
    EXPECT_FLOAT_EQ(offset(), 570.0f);
    view->set_velocity({0.0f, -20000.0f});
    ASSERT_TRUE(settle());
    EXPECT_FLOAT_EQ(offset(), 0.0f);
}

TEST_F(KitScroll, CoastingIsTheSameAtAnyFrameRate) {
    view->set_normalized_position({0.0f, 1.0f});
    struct Run {
        int steps;
        float dt;
    };
    std::vector<float> ends;
    for (Run run : {Run{60, 1.0f / 60.0f}, Run{30, 1.0f / 30.0f}, Run{144, 1.0f / 144.0f}}) {
        content->anchored_position.y = 100.0f;
        view->set_velocity({0.0f, 300.0f});
        for (int i = 0; i < run.steps; ++i) view->step(run.dt);
        ends.push_back(offset());
    }
    // 300 (1 - 0.135) / ln(1 / 0.135) after one second.
    const float expected = 100.0f + 300.0f * (1.0f - 0.135f) / std::log(1.0f / 0.135f);
    for (float e : ends) EXPECT_NEAR(e, expected, 0.05f);
}

TEST_F(KitScroll, DragOverAButtonScrollsWithoutClickingButATapClicks) {
    auto& button_obj = *items[9];  // second row, second cell
    auto& button = button_obj.add<ui::Button>();
    int clicks = 0;
    button.on_click.add_listener([&] { ++clicks; });
    auto at = rt().events().screen_point_of(button_obj);
    ASSERT_TRUE(at);

    // Dragged 40 up, held still a moment, let go there: no click and no fling.
    press(*at);
    for (int i = 1; i <= 8; ++i) move(*at + glm::vec2(0, 5 * i));
    EXPECT_FALSE(button.is_pressed());
    frame(20);
    release(*at + glm::vec2(0, 40));
    EXPECT_EQ(clicks, 0);
    ASSERT_TRUE(settle());
    EXPECT_NEAR(offset(), 30.0f, 1.0f);  // the drag starts at the 10-pixel threshold, without a jump

    // A small wobble under the threshold is still a tap.
    at = rt().events().screen_point_of(button_obj);
    press(*at);
    move(*at + glm::vec2(3, 2));
    release(*at + glm::vec2(3, 2));
    EXPECT_EQ(clicks, 1);
}

TEST_F(KitScroll, ScrollToBringsAnItemIntoViewAndMaskedItemsTakeNoTaps) {
    auto& below = *items[56];  // row 7, first cell: 325..365 below the content's top
    auto& button = below.add<ui::Button>();
    int clicks = 0;
    button.on_click.add_listener([&] { ++clicks; });
    // On screen but under the viewport's bottom edge (y 100): masked away.
    const glm::vec2 hidden{120.0f, 400.0f - 345.0f};
    EXPECT_EQ(rt().events().object_under(scene(), hidden), nullptr);
    tap(hidden);
    EXPECT_EQ(clicks, 0);

    view->scroll_to(below, 5.0f);
    EXPECT_FLOAT_EQ(offset(), 365.0f + 5.0f - 300.0f);  // its bottom 5 above the view's bottom
    frame();
    tap(*rt().events().screen_point_of(below));
    EXPECT_EQ(clicks, 1);

    view->scroll_to(*items[0]);  // back up, the least way: the first row's top at the view's top
    EXPECT_FLOAT_EQ(offset(), 10.0f);
    view->set_normalized_position({0.0f, 0.5f});
    EXPECT_FLOAT_EQ(offset(), 285.0f);
    EXPECT_FLOAT_EQ(view->normalized_position().y, 0.5f);
}

}  // namespace
