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
