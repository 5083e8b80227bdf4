// The machine's still parts (body, stand, band, cap) drawn from the pixels kept from
// an earlier frame must give the same picture as drawing everything, through a draw,
// an orbit drag, a resize and a new background colour.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/gfx/image.hpp"
#include "engine/runtime/render_system.hpp"
#include "engine/scene/camera.hpp"
#include "machine_helpers.hpp"
#include "platform/platform.hpp"

using namespace machine_tests;

namespace {

int max_difference(const gfx::Image& a, const gfx::Image& b) {
    if (a.width() != b.width() || a.height() != b.height()) return 256;
    int worst = 0;
    for (std::size_t i = 0; i < a.byte_size(); ++i)
        worst = std::max(worst, std::abs(int(a.data()[i]) - int(b.data()[i])));
    return worst;
}

struct Drawn {
    gfx::Image kept, full;
    bool reused = false;
};

// The same moment drawn with the keep on, then in full.
Drawn draw_both(HeadlessApp& app) {
    eng::RenderSystem& r = app.rt().renderer();
    Drawn d;
    d.kept = app.rt().capture_screen();
    d.reused = r.reused_still();
    r.set_keep_still(false);
    d.full = app.rt().capture_screen();
    r.set_keep_still(true);
    return d;
}

// Draws twice at this moment so the still parts are kept, then lets the balls move on.
void settle(HeadlessApp& app) {
    app.rt().capture_screen();
    app.rt().capture_screen();
    app.frames(3);
}

// Draws the same moment until the keeps hold it (they take two equal frames).
void settle_keeps(HeadlessApp& app) {
    for (int i = 0; i < 3; ++i) app.rt().capture_screen();
}

}  // namespace

TEST(MachineDrawStill, KeptPixelsMatchAFullDrawThroughChanges) {
    AppConfig c = config_for({"1*20*1*3", "", "", ""});
    c.width = 270;
    c.height = 585;
    HeadlessApp app(c);
    eng::Camera& cam = *app.scene().find_any("/zhou_y/zhou_x/Main Camera")->get<eng::Camera>();
    app.frames(2);

    struct Change {
        const char* what;
        std::function<void()> apply;
        bool settles = true;  // false: still changing frame by frame, so never kept
    };
    const Change changes[] = {
        {"the draw starts (the glass grows)", [&] {
             ASSERT_TRUE(app.press("create_balls"));
             app.frames(4);
         },
         false},
        {"blowing, camera still", [&] { ASSERT_TRUE(app.run_until_state("BLOOM")); app.frames(20); }},
        {"orbit drag", [&] { app.drag({60, 200}, {110, 230}, 4); }},
        {"resize", [&] {
             const glm::vec2 before = app.rt().screen_size();
             app.rt().platform().window().set_size(300, 560);
             app.frames(2);
             ASSERT_NE(app.rt().screen_size(), before);
         }},
        {"background colour", [&] {
             cam.clear_color = {0.55f, 0.2f, 0.35f, 1.0f};
             app.frames(1);
         }},
    };
    for (const Change& ch : changes) {
        SCOPED_TRACE(ch.what);
        settle(app);
        ch.apply();
        if (HasFatalFailure()) return;
        // The first frame after the change, drawn from whatever was kept before it.
        Drawn first = draw_both(app);
        EXPECT_LE(max_difference(first.kept, first.full), 1);
        // And once the keep holds the new picture, with the balls moved on since.
        settle(app);
        Drawn later = draw_both(app);
        EXPECT_EQ(later.reused, ch.settles);
        EXPECT_LE(max_difference(later.kept, later.full), 1);
    }
}

// The UI cameras clear only depth and usually draw no mesh; their clears are put off.
// Every moment must look the same to the bit as with each clear done where it comes:
// the editor, blowing, the result board (whose camera draws meshes again) and the
// screen turned (the machine's camera no longer covers the screen).
TEST(MachineDrawStill, PutOffDepthClearsChangeNoPixel) {
    AppConfig c = config_for({"1*12*1*3", "", "", ""});
    c.width = 270;
    c.height = 585;
    HeadlessApp app(c);
    eng::RenderSystem& r = app.rt().renderer();
    auto same_both_ways = [&](const char* moment) {
        SCOPED_TRACE(moment);
        settle_keeps(app);  // so that no keep starts between the frames compared
        const gfx::Image put_off = app.rt().capture_screen();
        r.set_put_off_depth_clears(false);
        const gfx::Image in_place = app.rt().capture_screen();
        r.set_put_off_depth_clears(true);
        // Again after the in-place frame, so a clear left over from it cannot hide a fault.
        const gfx::Image put_off_again = app.rt().capture_screen();
        EXPECT_EQ(max_difference(put_off, in_place), 0);
        EXPECT_EQ(max_difference(put_off_again, in_place), 0);
    };
    app.frames(2);
    same_both_ways("editor");
    ASSERT_TRUE(app.press("create_balls"));
    ASSERT_TRUE(app.run_until_state("BLOOM"));
    app.frames(10);
    same_both_ways("blowing");
    ASSERT_TRUE(app.run_until([&] { return board(app) != nullptr; }, kDrawFrames));
    app.frames(30);
    same_both_ways("result board");
    app.rt().platform().window().set_size(585, 270);
    app.frames(3);
    same_both_ways("result board, landscape");
    ASSERT_TRUE(close_board(app));
    app.frames(2);
    same_both_ways("editor, landscape");
}
