// Portrait first, landscape as well: turned on its side the home screen puts the
// machine on the left and the panels on the right, and a user can still start
// and stop a draw there.
#include "engine/scene/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/layout.hpp"
#include "machine_helpers.hpp"

using namespace machine_tests;

namespace {

// The object's box in screen pixels (bottom-left origin) on the overlay canvas "UI_S".
ui::Rect screen_rect(HeadlessApp& app, const char* path) {
    auto* g = app.scene().find_any(path);
    if (!g) throw std::runtime_error(std::string("no object ") + path);
    const glm::vec2 screen = app.rt().screen_size();
    auto e = ui::element_of(*g, screen);
    if (!e) throw std::runtime_error(std::string("not under a canvas: ") + path);
    const auto& canvas = *app.scene().find_any("/UI_S")->get<ui::Canvas>();
    const float k = canvas.scale_factor(screen);
    const ui::Rect root = ui::root_element(canvas, screen).canvas_bounds();
    const ui::Rect r = e->canvas_bounds();
    return {(r.min - root.min) * k, r.size * k};
}

}  // namespace

TEST(Orientation, LandscapePutsTheMachineLeftAndThePanelsRight) {
    struct Case {
        int w, h;
        bool landscape;
    } cases[] = {{540, 1170, false}, {1170, 540, true}, {1920, 1080, true}};
    for (auto& c : cases) {
        AppConfig cfg;
        cfg.width = c.w;
        cfg.height = c.h;
        HeadlessApp app(cfg);
        app.frames(2);
        const float w = static_cast<float>(c.w), h = static_cast<float>(c.h);
        ui::Rect editor = screen_rect(app, "/UI_S/bian_ji_ui");
        ui::Rect lock = screen_rect(app, "/UI_S/sz_tog_date");
        auto* cam = app.scene().find_any("/zhou_y/zhou_x/Main Camera")->get<eng::Camera>();
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // Every panel stays on screen and the editor keeps a readable size.
        for (const ui::Rect& r : {editor, lock}) {
            EXPECT_GE(r.min.x, 0.0f);
            EXPECT_GE(r.min.y, 0.0f);
            EXPECT_LE(r.max().x, w + 0.5f);
            EXPECT_LE(r.max().y, h + 0.5f);
        }
        if (c.landscape) {
            EXPECT_GT(editor.min.x, w * 0.5f) << "the editor card is on the right";
            EXPECT_GT(editor.size.y, h * 0.8f) << "and runs the height of the screen";
            EXPECT_LT(lock.max().x, w * 0.5f) << "the padlock stays over the machine";
            EXPECT_LT(cam->rect.w, 0.6f) << "the machine draws in the left part";
        } else {
            EXPECT_LT(editor.min.y, h * 0.1f) << "the editor card is at the bottom";
            EXPECT_NEAR(editor.size.x, w - 40.0f, 2.0f);
            EXPECT_FLOAT_EQ(cam->rect.w, 1.0f);
        }
    }
}

TEST(Orientation, ADrawRunsAndStopsInLandscape) {
    AppConfig cfg = config_for(Plan{"1*10*1*3", "", "", ""});
    cfg.width = 1170;
    cfg.height = 540;
    HeadlessApp app(cfg);
    ASSERT_TRUE(app.press("create_balls"));
    ASSERT_TRUE(app.run_until_state("BLOOM", 60 * 5));
    ASSERT_TRUE(app.press("stop_balls"));
    EXPECT_TRUE(app.run_until_state("BIAN_JI", 60 * 5));
}
