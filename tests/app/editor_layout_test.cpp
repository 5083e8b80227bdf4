// The editor card fits and stays usable with one thumb on phone-shaped portrait
// screens and in a landscape window: every control on screen, inside the card,
// at least a touch target big, and none over another.
#include "editor_helpers.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/style.hpp"

using namespace editor_tests;

namespace {

// Canvas-space box of an object on "/UI_S".
ui::Rect box(HeadlessApp& app, const std::string& path) {
    auto* g = object(app, path);
    if (!g) throw std::runtime_error("no object " + path);
    auto e = ui::element_of(*g, app.rt().screen_size());
    if (!e) throw std::runtime_error("not under a canvas: " + path);
    return e->canvas_bounds();
}

bool inside(const ui::Rect& inner, const ui::Rect& outer) {
    return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f &&
           inner.max().x <= outer.max().x + 0.5f && inner.max().y <= outer.max().y + 0.5f;
}

bool overlap(const ui::Rect& a, const ui::Rect& b) {
    return a.min.x < b.max().x - 0.5f && b.min.x < a.max().x - 0.5f && a.min.y < b.max().y - 0.5f &&
           b.min.y < a.max().y - 0.5f;
}

}  // namespace

TEST(EditorLayout, FitsPortraitPhonesAndTheRightOfALandscapeWindow) {
    struct Size {
        int w, h;
    } sizes[] = {{540, 1170}, {1080, 2400}, {1280, 720}, {1170, 540}, {844, 390}, {768, 1024}, {1024, 768}, {1920, 1080}};
    // Seven glasses, so every tab shows.
    const std::string seven = "1*10*1*10_1*10*1*10_1*10*1*10_1*10*1*10_1*10*1*10_1*10*1*10_1*10*1*10";
    for (const Size& sz : sizes) {
        SCOPED_TRACE(std::to_string(sz.w) + "x" + std::to_string(sz.h));
        AppConfig c;
        c.width = sz.w;
        c.height = sz.h;
        c.prefs = {{"date_-1", seven}, {"is_use_last_glass_ball_-1", "0_1_0_0_1_1_0"}};
        HeadlessApp app(c);
        app.frames(2);
        ASSERT_TRUE(app.press(tab(3)));  // a head: every action offered but insert
        const ui::Rect screen = box(app, "/UI_S");
        const ui::Rect card = box(app, kEditor);
        EXPECT_TRUE(inside(card, screen));
        std::vector<std::string> controls;
        for (int i = 0; i < 7; ++i) controls.push_back(tab(i));
        for (int k = 1; k <= 8; ++k) controls.push_back(pick_button(k));
        for (const char* p : {"/time_row/kai_bloom_time", "/time_row/is_shan_tog", "/ball_row/sz_add_ball_btn",
                              "/actions/jia_copy_btn", "/actions/jian_obj", "/create_balls"})
            controls.push_back(kEditor + p);
        const float touch = ui::style::px(ui::style::kMinTouch);
        std::vector<ui::Rect> boxes;
        for (const auto& p : controls) {
            SCOPED_TRACE(p);
            ASSERT_TRUE(shown(app, p));
            const ui::Rect r = box(app, p);
            EXPECT_TRUE(inside(r, card));
            EXPECT_GE(r.size.x, touch);
            EXPECT_GE(r.size.y, touch);
            for (std::size_t j = 0; j < boxes.size(); ++j) EXPECT_FALSE(overlap(r, boxes[j])) << controls[j];
            boxes.push_back(r);
        }
        // The captions lie clear of every control (a card too narrow for time
        // and pop on one row gives the pop its own row).
        for (const char* p : {"/time_row/time_title", "/time_row/pop_label"})
            for (std::size_t j = 0; j < boxes.size(); ++j) {
                const ui::Rect r = box(app, kEditor + p);
                EXPECT_TRUE(inside(r, card)) << p;
                EXPECT_FALSE(overlap(r, boxes[j])) << p << " over " << controls[j];
            }
        // Start sits at the bottom of the card, under the thumb.
        EXPECT_LT(box(app, kEditor + "/create_balls").min.y - card.min.y, card.size.y * 0.2f);
        if (sz.w > sz.h) {
            EXPECT_GT(card.min.x - screen.min.x, screen.size.x * 0.5f) << "landscape: the card is on the right";
        }
        // The chooser and the keypad open over the card and fit in it; the
        // chooser shows six tabs at most (a seventh glass cannot be added).
        ASSERT_TRUE(app.press(tab(6)));
        ASSERT_TRUE(app.press("jian_obj"));
        ASSERT_TRUE(app.press("jian_ke"));
        ASSERT_TRUE(app.press(tab(0)));
        ASSERT_TRUE(app.press("jia_copy_btn"));
        ASSERT_TRUE(shown(app, kChooserTabs + "ke_use_last_xuan"));
        EXPECT_TRUE(inside(box(app, kChooserTabs + "ke_use_last_xuan"), card));
        for (int i = 0; i < 6; ++i) {
            if (shown(app, marker_after(i))) {
                EXPECT_TRUE(inside(box(app, marker_after(i)), card)) << i;
            }
        }
        ASSERT_TRUE(app.press("jia_xuan_close"));
        ASSERT_TRUE(app.press("kai_bloom_time"));
        for (const char* k : {"key_1", "key_0", "key_ok", "key_back", "keypad_close"})
            EXPECT_TRUE(inside(box(app, kEditor + "/input_int_only_ui/" + (std::string(k) == "keypad_close" ? "" : "keys/") + k), card)) << k;
        ASSERT_TRUE(app.press("keypad_close"));
    }
}
