// The lookup list's pages and the fixed run of name-editor ball buttons, on
// a bare runtime with one canvas.
#include <string>
#include <vector>

#include "engine/kit_fixture.hpp"

#include "appearance/ball_colors.hpp"
#include "appearance/ball_face.hpp"
#include "appearance/ball_names.hpp"
#include "appearance/cha_name.hpp"
#include "appearance/sz_ball_name.hpp"
#include "core/ball_numbers.hpp"
#include "engine/prefs/store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

namespace {

// Fixture for the list tests: a lookup list on the canvas, with one ball already named and one
// already coloured, so that both stored and default rows can be looked up.
class Lookup : public KitTest {
protected:
    plk::cha_name* list = nullptr;
    void SetUp() override {
        KitTest::SetUp();
        auto& p = rt().prefs();
        // Both records are stored before the list is built. Ball -41 carries the label "O": the
        // lowercase letters run from -1 (a) to -26 (z), the capitals from -27 (A), and 27 + 14 =
        // 41.
        p.set_string(plk::names_record_key(), plk::with_ball_name(plk::empty_names_record(), -41, "Oscar"));
        // One entry is three RRGGBBAA lines, in the order disc, label, outline; here green, red
        // and blue.
        p.set_string(plk::colors_record_key(),
                     plk::with_ball_entry(plk::empty_colors_record(), 80, "00FF00FF\nFF0000FF\n0000FFFF"));
        list = &plk::build_cha_name(scene(), *canvas_obj, ui::RectLayout::fill());
        frame(2);
    }
    eng::GameObject& row(int i) { return *eng::get(list->name_s[static_cast<std::size_t>(i)]); }
    // The label is the text on the disc, the name the text beside it; a ball without a stored name
    // shows the same text in both.
    std::string label(int i) { return row(i).find("ball_bg/ball/Text")->get<ui::Text>()->text; }
    std::string name(int i) { return row(i).find("txt_bg/Text")->get<ui::Text>()->text; }
};

TEST_F(Lookup, PagesRunNumbersThenSmallThenCapitalLettersAndClampAtBothEnds) {
    ASSERT_EQ(list->name_s.size(), 10u);
    EXPECT_EQ(list->hua_tiao->min_value(), 1.0f);
    EXPECT_EQ(list->hua_tiao->max_value(), 16.0f);  // ceiling of 152 / 10
    struct Case {
        int asked, page;
        const char* first;
        const char* last_shown;
        int shown;
        bool prev, next;
    } cases[] = {
        {9, 9, "80", "89", 10, true, true},   {11, 11, "a", "j", 10, true, true},
        {16, 16, "Y", "Z", 2, true, false},   {0, 1, "0", "9", 10, false, true},
        {17, 16, "Y", "Z", 2, true, false},   {-3, 1, "0", "9", 10, false, true},
        {1, 1, "0", "9", 10, false, true},    {13, 13, "u", "D", 10, true, true},
    };
    // The cases share one list, so their order matters: page 16 hides eight of the ten rows, and
    // the page asked for next has to show them again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        list->sz_list(c.asked);
        EXPECT_EQ(list->ye_shu, c.page);
        EXPECT_EQ(label(0), c.first);
        EXPECT_EQ(label(c.shown - 1), c.last_shown);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(row(i).active_self(), i < c.shown) << i;
            // Hidden rows are renamed too: on page 16 the rows are called 150 to 159, though only
            // 150 and 151 are shown.
            EXPECT_EQ(row(i).name, std::to_string(i + 10 * (c.page - 1)));
        }
        EXPECT_EQ(list->jian_btn->interactable, c.prev);
        EXPECT_EQ(list->jia_btn->interactable, c.next);
        EXPECT_EQ(list->ye_shu_txt->text, std::to_string(c.page));
        EXPECT_EQ(list->ye_shu_tip->text, std::to_string(c.page) + "/16");
    }
}

TEST_F(Lookup, RowsShowStoredColoursAndNamesOrTheLabel) {
    list->sz_list(9);
    auto* disc = row(0).find("ball_bg/ball")->get<ui::Image>();
    auto* text = row(0).find("ball_bg/ball/Text")->get<ui::Text>();
    EXPECT_EQ(disc->color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(text->color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(text->outline_color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(name(0), "80");  // unnamed
    // An unset ball: white with the default label colours.
    EXPECT_EQ(row(1).find("ball_bg/ball")->get<ui::Image>()->color, plk::kDefaultBallColor);
    EXPECT_EQ(row(1).find("ball_bg/ball/Text")->get<ui::Text>()->color, plk::kDefaultLabelColor);
    // Page 15 starts at position 140. Positions 0 to 99 are numbers, 100 to 125 a to z, and 126
    // onwards the capitals, so 140 is the fifteenth capital.
    list->sz_list(15);
    EXPECT_EQ(label(0), "O");
    EXPECT_EQ(name(0), "Oscar");
    // No record at all reads as empty: every row shows its label.
    rt().prefs().delete_key(plk::names_record_key());
    // The page number stays the same, so this holds only if asking for the current page fills its
    // rows again from the store.
    list->sz_list(15);
    EXPECT_EQ(name(0), "O");
}

TEST_F(Lookup, SliderActsOnlyWhileTheGuardIsSetAndButtonsMoveItSilently) {
    // Counts the slider's change events, not the pages the list fills. The slider takes four new
    // values below: 2, 6, 4 and 1.
    int pages_filled = 0;
    list->hua_tiao->on_value_changed.add_listener([&](float) { ++pages_filled; });
    list->jia_jian_ye_shu(1);
    EXPECT_EQ(list->ye_shu, 2);
    EXPECT_EQ(list->hua_tiao->value(), 2.0f);
    // The guard has to be set again after a button step, or later drags of the slider would be
    // ignored.
    EXPECT_TRUE(list->is_sz);
    list->is_sz = false;
    list->hua_tiao->set_value(6.0f);
    EXPECT_EQ(list->ye_shu, 2) << "guard clear: the change is ignored";
    list->is_sz = true;
    list->hua_tiao->set_value(4.0f);
    EXPECT_EQ(list->ye_shu, 4);
    // 4 - 10 gives -6, which the slider's range turns into 1; the page follows the clamped value.
    list->jia_jian_ye_shu(-10);  // the slider clamps itself
    EXPECT_EQ(list->ye_shu, 1);
    EXPECT_EQ(list->hua_tiao->value(), 1.0f);
    list->da_kai_ui();
    EXPECT_EQ(list->ye_shu, 1);
    EXPECT_EQ(pages_filled, 4);
}

TEST_F(Lookup, NextAndPreviousArePressedLikeAUser) {
    auto press_btn = [&](ui::Button* b) { tap(*rt().events().screen_point_of(b->game_object())); };
    // Fifteen presses go from page 1 to 16; the last two land on a disabled button and must change
    // nothing.
    for (int i = 0; i < 17; ++i) press_btn(list->jia_btn);
    EXPECT_EQ(list->ye_shu, 16);
    EXPECT_FALSE(list->jia_btn->interactable);
    press_btn(list->jian_btn);
    EXPECT_EQ(list->ye_shu, 15);
    EXPECT_EQ(list->hua_tiao->value(), 15.0f);
}

class FixedRun : public KitTest {};

TEST_F(FixedRun, BuildsItsRunNamedAndLabelledAndNothingForNoLength) {
    struct Case {
        int first, length;
        std::vector<std::string> names, labels;
    } cases[] = {
        {-28, 3, {"-28", "-27", "-26"}, {"B", "A", "z"}},
        {98, 2, {"98", "99"}, {"98", "99"}},
        {5, 0, {}, {}},
        {5, -2, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        auto& ed_obj = scene().create("editor", canvas_obj);
        ed_obj.add<plk::sz_ball_name>();
        auto& run = scene().create("run", canvas_obj);
        // The run stays inactive until its template, first number, length and editor are set,
        // because activating it is what builds the balls.
        run.set_active(false);
        auto& b = run.add<plk::sz_ball_name_sz_balls>();
        b.ball_ti = {"ball", [](eng::GameObject& g) {
                         g.add<ui::RectTransform>();
                         plk::dress_ball_face(g, 20.0f);
                     }};
        b.kai_shi_shu = c.first;
        b.chang_du = c.length;
        b.editor = ed_obj.ref();
        run.set_active(true);
        // This has to stop the test on a mismatch, since the loop below indexes the children by
        // the expected count.
        ASSERT_EQ(run.child_count(), c.names.size());
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            auto* ball = run.child(i);
            EXPECT_EQ(ball->name, c.names[i]);
            EXPECT_EQ(ball->get<plk::ball_face>()->text(), c.labels[i]);
            auto* tap = ball->get<plk::sz_ball_name_balls>();
            ASSERT_NE(tap, nullptr);
            EXPECT_EQ(eng::get(tap->sz_name_cs), &ed_obj);
        }
        scene().destroy(run);
        scene().destroy(ed_obj);
        frame();
    }
}

}  // namespace

namespace {

TEST_F(Lookup, ASinglePageOpensNeitherWay) {
    // The last page comes from the slider's range, not from the number of balls: with the range
    // cut to 1..1, asking for page 2 still gives page 1.
    list->hua_tiao->set_range(1.0f, 1.0f);
    for (int asked : {0, 1, 2}) {
        list->sz_list(asked);
        EXPECT_EQ(list->ye_shu, 1);
        EXPECT_FALSE(list->jia_btn->interactable) << asked;
        EXPECT_FALSE(list->jian_btn->interactable) << asked;
    }
}

}  // namespace
