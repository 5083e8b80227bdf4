// The ball list on its own: built under a canvas of the real play scene from
// the stored colours, its buttons named by ball, in three grids, pressed like a user.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appearance/ball_colors.hpp"
#include "appearance/ball_face.hpp"
#include "appearance/sz_ball_list_balls.hpp"
#include "core/ball_numbers.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/grid_layout.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "headless_app.hpp"

using testing_app::AppConfig;
using testing_app::HeadlessApp;

namespace {

// Collects the children in order but skips those marked destroyed, which may still sit in the
// child list. The pointers are borrowed, so they are to be used before a later rebuild or
// clearing.
std::vector<eng::GameObject*> live_children(eng::GameObject& g) {
    std::vector<eng::GameObject*> out;
    for (auto& c : g.children())
        if (!c->destroyed()) out.push_back(c.get());
    return out;
}

// Each test gets a fresh app whose stored record colours just two balls, 7 and -27. All others
// must fall back to the defaults.
class BallList : public ::testing::Test {
protected:
    std::unique_ptr<HeadlessApp> app;
    plk::sz_ball_list_balls* list = nullptr;

    void SetUp() override {
        AppConfig c;
        std::string record = plk::empty_colors_record();
        // The three lines of an entry are ball, label and outline colour, each as hex red, green,
        // blue and alpha.
        record = plk::with_ball_entry(record, 7, "FF0000FF\nFFFFFFFF\n000000FF");
        record = plk::with_ball_entry(record, -27, "0000FFFF");  // one part: grey label, black outline
        c.prefs = {{"save_date_colors_-1", record}};
        app = std::make_unique<HeadlessApp>(c);
        app->frames(2);
        auto* canvas = app->scene().find("/UI_S");
        ASSERT_NE(canvas, nullptr);
        list = &plk::build_ball_list(app->scene(), *canvas, ui::RectLayout::fill());
        list->sz_ball_list_ui();
        // Gives the new buttons frames to be laid out before a test reads or presses them.
        app->frames(2);
    }
    eng::GameObject& pa(const eng::Ref& r) { return *eng::get(r); }
};

TEST_F(BallList, ButtonsNamedByBallInTheirContainersAndGridRows) {
    // Ball i of a container is first + step * i. For zm_da_pa the last one is -27 - 25 = -52, and
    // 26 balls at ten to a row need 3 rows (10, 10 and 6).
    struct Case {
        const eng::Ref* container;
        int first, step, count, rows;
    } cases[] = {{&list->all_balls_pa, 0, 1, 100, 10}, {&list->zm_da_pa, -27, -1, 26, 3},
                 {&list->zm_xiao_pa, -1, -1, 26, 3}};
    // Both letter containers share one page, so whatever is not the number grid needs the letters
    // shown.
    for (auto& c : cases) {
        // A grid lays out while its page is shown.
        list->show_letters(c.container != &list->all_balls_pa);
        app->frames(1);
        auto& g = pa(*c.container);
        auto kids = live_children(g);
        // This has to stop the test on a mismatch, because the loop below indexes up to the
        // expected count.
        ASSERT_EQ(static_cast<int>(kids.size()), c.count) << g.name;
        for (int i = 0; i < c.count; ++i) {
            const int n = c.first + c.step * i;
            EXPECT_EQ(kids[static_cast<std::size_t>(i)]->name, std::to_string(n));
            EXPECT_EQ(plk::sz_ball_list_balls::ball_of(*kids[static_cast<std::size_t>(i)]), n);
            auto* f = kids[static_cast<std::size_t>(i)]->get<plk::ball_face>();
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->text(), plk::ball_label(n));
        }
        EXPECT_EQ(g.get<ui::GridLayout>()->row_count(), c.rows) << g.name;
    }
    // Lower case reads a..z, upper case A..Z.
    EXPECT_EQ(live_children(pa(list->zm_xiao_pa)).back()->get<plk::ball_face>()->text(), "z");
    EXPECT_EQ(live_children(pa(list->zm_da_pa)).front()->get<plk::ball_face>()->text(), "A");
    // Ten to a row, the second row starting under the first.
    list->show_letters(false);
    app->frames(1);
    auto numbers = live_children(pa(list->all_balls_pa));
    auto* r0 = numbers[0]->get<ui::RectTransform>();
    auto* r10 = numbers[10]->get<ui::RectTransform>();
    EXPECT_EQ(r0->anchored_position.x, r10->anchored_position.x);
    // Anchored y grows upward, so the lower row has the smaller value.
    EXPECT_LT(r10->anchored_position.y, r0->anchored_position.y);
}

// Compares colours exactly. That works because the stored channels are 00 or FF, which become 0
// and 1 without rounding.
TEST_F(BallList, ButtonsWearTheStoredColours) {
    const plk::ball_colors unset{};
    const plk::ball_colors red{{1, 0, 0, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}};
    // The entry for -27 has a ball colour only, so label and outline must come from the defaults.
    const plk::ball_colors blue{{0, 0, 1, 1}, plk::kDefaultLabelColor, plk::kDefaultOutlineColor};
    for (auto* b : live_children(pa(list->all_balls_pa))) {
        const int n = plk::sz_ball_list_balls::ball_of(*b);
        EXPECT_EQ(b->get<plk::ball_face>()->painted(), n == 7 ? red : unset) << n;
    }
    // Index 0 is -27, the coloured one; its neighbour -28 shows that the entry does not spill
    // over.
    auto upper = live_children(pa(list->zm_da_pa));
    EXPECT_EQ(upper[0]->get<plk::ball_face>()->painted(), blue);
    EXPECT_EQ(upper[1]->get<plk::ball_face>()->painted(), unset);
    EXPECT_EQ(unset.text, glm::vec4(128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f));
}

TEST_F(BallList, RebuildingReplacesAndEmptyingClears) {
    // SetUp has already filled the list once, so a second fill that merely appended would give 200
    // numbers and 52 letters per container.
    list->sz_ball_list_ui();
    app->frames(1);
    EXPECT_EQ(live_children(pa(list->all_balls_pa)).size(), 100u);
    EXPECT_EQ(live_children(pa(list->zm_xiao_pa)).size(), 26u);
    list->shan_list_balls();
    app->frames(1);
    EXPECT_TRUE(live_children(pa(list->all_balls_pa)).empty());
    EXPECT_TRUE(live_children(pa(list->zm_da_pa)).empty());
    EXPECT_TRUE(live_children(pa(list->zm_xiao_pa)).empty());
}

TEST_F(BallList, TapsReachTheHookWithTheBallNumber) {
    std::vector<int> tapped;
    // The hook is set after the buttons were built, so they have to read it at the tap and not
    // copy it when they are created.
    list->on_ball = [&](int n, eng::GameObject& b) {
        EXPECT_EQ(b.name, std::to_string(n));
        tapped.push_back(n);
    };
    ASSERT_TRUE(app->press("/UI_S/ball_list/shu_zi_view/all_balls_pa/7"));
    // The letter buttons can be pressed only once their page is shown; the number page is the one
    // up at the start.
    list->show_letters(true);
    app->frames(2);
    ASSERT_TRUE(app->press("/UI_S/ball_list/zi_mu_view/Content/zm_da_pa/-27"));
    ASSERT_TRUE(app->press("/UI_S/ball_list/zi_mu_view/Content/zm_xiao_pa/-3"));
    EXPECT_EQ(tapped, (std::vector<int>{7, -27, -3}));
}

}  // namespace
