// The pager strip as a user meets it: the thumb dragged along the track picks
// whole pages and stops at the first and last, the arrows step the owner's
// page, and every part carries the strip's prefix.
#include <algorithm>

#include "kit_fixture.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/page_slider.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

namespace {

// A pager owner of the usual shape.
struct Owner {
    ui::Button* jian_btn = nullptr;
    ui::Button* jia_btn = nullptr;
    ui::Slider* hua_tiao = nullptr;
    ui::Text* ye_shu_txt = nullptr;
    ui::Text* ye_shu_tip = nullptr;
    std::vector<int> steps;
    void jia_jian_ye_shu(int i) { steps.push_back(i); }
};

class KitPageSlider : public KitTest {
protected:
    ui::PageSlider p;
    Owner owner;
    std::vector<float> heard;

    void SetUp() override {
        KitTest::SetUp();
        // The strip at its phone size (1000 units), shown at 0.4 on the 400-point screen.
        auto& wide = scene().create("wide", canvas_obj);
        wide.add<ui::RectTransform>().set_fixed({0.5f, 0.5f}, {1000.0f, 200.0f});
        wide.local_scale = glm::vec3(0.4f);
        p = ui::build_page_slider(scene(), wide, "t_", ui::RectLayout::fill(), {.pages = 5});
        p.slider->on_value_changed.add_listener([&](float v) { heard.push_back(v); });
        ui::attach_page_slider(p, owner);
        frame();
    }
    glm::vec2 at(eng::GameObject& g) { return rt().events().screen_point_of(g).value_or(glm::vec2(-1.0f)); }
    // Screen length of the thumb's path: from its place on the first page to the last.
    float span() {
        const float first = at(p.thumb->game_object()).x;
        p.slider->set_value_without_notify(5.0f);
        frame();
        const float last = at(p.thumb->game_object()).x;
        p.slider->set_value_without_notify(1.0f);
        frame();
        return last - first;
    }
};

TEST_F(KitPageSlider, DraggingTheThumbPicksWholePagesAndStopsAtTheEnds) {
    for (const char* path : {"t_jian_btn", "t_jia_btn", "t_ye_shu_tip", "t_hua_tiao",
                             "t_hua_tiao/Handle Slide Area/Handle/t_ye_shu_txt"})
        EXPECT_NE(scene().find_any(std::string("/canvas/wide/t_pager/") + path), nullptr) << path;
    EXPECT_FLOAT_EQ(p.slider->min_value(), 1.0f);
    EXPECT_FLOAT_EQ(p.slider->max_value(), 5.0f);
    EXPECT_FLOAT_EQ(p.slider->value(), 1.0f);
    const float w = span();
    ASSERT_GT(w, 40.0f);
    auto& thumb = p.thumb->game_object();
    const glm::vec2 start = at(thumb);

    struct Step {
        float to;  // along the path, in path lengths from page 1
        float page;
    } steps[] = {{0.74f, 4.0f}, {0.5f, 3.0f}, {3.0f, 5.0f}, {-2.0f, 1.0f}};
    glm::vec2 from = start;
    for (const auto& s : steps) {
        const glm::vec2 to = start + glm::vec2(s.to * w, 0.0f);
        drag(from, to, 4);
        EXPECT_FLOAT_EQ(p.slider->value(), s.page) << "dragged to " << s.to;
        from = at(thumb);  // the thumb sits on its page, clamped ends included
        EXPECT_NEAR(from.x, start.x + (s.page - 1.0f) / 4.0f * w, 0.5f) << s.to;
    }
    EXPECT_EQ(heard.back(), 1.0f);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), 5.0f), 1) << "past the end it stays on the last page";

    tap(at(p.next->game_object()));
    tap(at(p.prev->game_object()));
    tap(at(p.prev->game_object()));
    EXPECT_EQ(owner.steps, (std::vector<int>{1, -1, -1}));
    EXPECT_EQ(owner.hua_tiao, p.slider);
    EXPECT_EQ(owner.ye_shu_txt, p.thumb);
    EXPECT_EQ(owner.ye_shu_tip, p.tip);
}

}  // namespace

// Showing a page clamps it into the range, opens each arrow only towards a page that way and
// counts the thumb and the tip from the offset the owner numbers by.
TEST_F(KitPageSlider, ShownPagesStayInTheirRangeAndOpenOnlyRealWays) {
    struct Case {
        int asked;
        ui::PageRange range;
        int offset;
        int page;
        bool prev, next;
        const char* tip;
    };
    const Case cases[] = {
        {0, {1, 5}, 0, 1, false, true, "1/5"},   {9, {1, 5}, 0, 5, true, false, "5/5"},
        {3, {1, 5}, 0, 3, true, true, "3/5"},    {4, {1, 1}, 0, 1, false, false, "1/1"},
        {-2, {0, 6}, 1, 0, false, true, "1/7"},  {2, {3, 1}, 0, 3, false, false, "3/3"},
    };
    for (const Case& c : cases) {
        const int page = ui::show_page(p, c.asked, c.range, c.offset);
        EXPECT_EQ(page, c.page) << c.asked;
        EXPECT_EQ(p.prev->interactable, c.prev) << c.asked;
        EXPECT_EQ(p.next->interactable, c.next) << c.asked;
        EXPECT_EQ(p.tip->text, c.tip) << c.asked;
        EXPECT_EQ(p.thumb->text, std::to_string(c.page + c.offset)) << c.asked;
    }
}
