// The drawn balls on the result board as a user sees them, read from the
// screen's pixels: large on an upright phone and white where the ball is white
// (over the board's dim layer, not under it), and in the big view large enough
// to read across a room on a projector.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/gfx/image.hpp"
#include "engine/scene/camera.hpp"
#include "machine_helpers.hpp"
#include "platform/platform.hpp"

using namespace machine_tests;

namespace {

// One glass after another, each drawing `picks` of its own ten balls.
Plan glasses_of(int glasses, int picks) {
    Plan p;
    for (int g = 0; g < glasses; ++g) {
        const std::string sep = g ? "_" : "";
        p.glasses += sep + "1*10*" + std::to_string(picks) + "*1";
        std::string set;
        for (int k = 0; k < 10; ++k) set += (k ? "*" : "") + std::to_string(g * 10 + k);
        p.sets += sep + set;
        p.links += sep + "0";
        p.pops += std::string(g ? "*" : "") + "0";
    }
    return p;
}

struct Box {
    glm::vec2 lo, hi;  // window pixels, top-left origin
    glm::vec2 centre() const { return (lo + hi) * 0.5f; }
};

// Where each drawn ball of the board is on the screen: its sphere (of
// diameter 1 in its own units) through the camera that draws it.
std::vector<Box> ball_boxes(HeadlessApp& app) {
    std::vector<Box> out;
    auto* rows = app.scene().find_any("/UI_S_over(Clone)/over_balls/Content");
    auto* eye = app.scene().find_any("/zhou_y/zhou_x/over_Camera");
    if (!rows || !eye) return out;
    const auto* cam = eye->get<eng::Camera>();
    const glm::vec2 screen = app.rt().screen_size();
    const glm::vec3 right = eye->rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    for (auto& row : rows->children())
        for (auto& place : row->children()) {
            auto* sphere = place->find("Sphere");
            if (!sphere || !sphere->active_in_hierarchy()) continue;
            const glm::vec3 at = sphere->position();
            const float radius = 0.5f * sphere->lossy_scale().x;
            const glm::vec3 c = cam->world_to_screen(at, screen);
            const glm::vec3 side = cam->world_to_screen(at + right * radius, screen);
            const float r = glm::length(glm::vec2(side - c));
            const glm::vec2 centre{c.x, screen.y - c.y};
            out.push_back({centre - r, centre + r});
        }
    return out;
}

float luma(gfx::Rgba8 c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

struct Seen {
    float bright = 0;   // the lightest tenth of its face (off the label) is at least this light
    float label_h = 0;  // rows holding its label's dark strokes
};

// What the screen shows inside the ball in `b` (its middle, off the rim).
Seen look_at(const gfx::Image& shot, const Box& b) {
    Seen s;
    const glm::vec2 c = b.centre();
    const float r = (b.hi.x - b.lo.x) * 0.5f * 0.8f;
    std::vector<float> lights;
    int top = 1 << 30, bottom = -1;
    for (int y = static_cast<int>(c.y - r); y <= static_cast<int>(c.y + r); ++y)
        for (int x = static_cast<int>(c.x - r); x <= static_cast<int>(c.x + r); ++x) {
            const float dx = static_cast<float>(x) - c.x, dy = static_cast<float>(y) - c.y;
            if (dx * dx + dy * dy > r * r || x < 0 || y < 0 || x >= shot.width() || y >= shot.height()) continue;
            const float l = luma(shot.at(x, y));
            lights.push_back(l);
            if (l < 120.0f) top = std::min(top, y), bottom = std::max(bottom, y);
        }
    std::sort(lights.begin(), lights.end());
    if (!lights.empty()) s.bright = lights[lights.size() * 9 / 10];
    if (bottom >= top) s.label_h = static_cast<float>(bottom - top + 1);
    return s;
}

HeadlessApp board_app(glm::ivec2 size, const Plan& plan) {
    AppConfig c = config_for(plan, 5);
    c.width = size.x;
    c.height = size.y;
    return HeadlessApp(c);
}

}  // namespace

// On an upright phone, three glasses of eight: each ball at least a tenth of
// the screen's width across (half again what the board drew before, 7 %), and
// a white ball white where it faces the light.
TEST(BoardView, UprightPhoneShowsLargeWhiteBalls) {
    const struct {
        glm::ivec2 size;
        int glasses;
    } cases[] = {{{360, 640}, 3}, {{430, 932}, 3}, {{390, 844}, 1}};
    for (const auto& [size, glasses] : cases) {
        {
            SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y) + ", glasses " + std::to_string(glasses));
            auto app = board_app(size, glasses_of(glasses, 8));
            ASSERT_TRUE(draw_to_board(app, kDrawFrames * 4));
            app.frames(90);
            const auto boxes = ball_boxes(app);
            ASSERT_EQ(boxes.size(), static_cast<std::size_t>(glasses * 8));
            const gfx::Image shot = app.rt().capture_screen();
            for (const Box& b : boxes) {
                const Seen s = look_at(shot, b);
                EXPECT_GE(b.hi.x - b.lo.x, 0.106f * static_cast<float>(size.x)) << "at " << b.centre().x << "," << b.centre().y;
                EXPECT_GE(s.bright, 235.0f) << "at " << b.centre().x << "," << b.centre().y;
                EXPECT_TRUE(b.lo.x >= 0 && b.hi.x <= static_cast<float>(size.x)) << "on the screen";
            }
        }
    }
}

// The big view of one glass on a projector's 1920x1080: every label at least
// 8 % of the screen's height; its × and Escape both lead back to the board.
TEST(BoardView, BigViewLabelsReadAcrossARoom) {
    for (int picks : {1, 5, 8}) {
        SCOPED_TRACE("picks " + std::to_string(picks));
        auto app = board_app({1920, 1080}, glasses_of(1, picks));
        ASSERT_TRUE(draw_to_board(app));
        app.frames(60);
        for (const char* leave : {"big_view_close", "Escape"}) {
            SCOPED_TRACE(leave);
            ASSERT_TRUE(press_when_shown(app, "big_view"));
            app.frames(3);
            const auto boxes = ball_boxes(app);
            ASSERT_EQ(boxes.size(), static_cast<std::size_t>(picks));
            const gfx::Image shot = app.rt().capture_screen();
            for (const Box& b : boxes) {
                const Seen s = look_at(shot, b);
                EXPECT_GE(s.label_h, 0.08f * 1080.0f) << "at " << b.centre().x;
                EXPECT_GE(s.bright, 235.0f);
                EXPECT_TRUE(b.lo.x >= 0 && b.hi.x <= 1920.0f && b.lo.y >= 0 && b.hi.y <= 1080.0f);
            }
            EXPECT_FALSE(app.press("close_over")) << "the board's buttons are not on the big view";
            if (std::string(leave) == "Escape") {
                ASSERT_TRUE(app.rt().platform().inject().key_tap("Escape"));
                app.frames(3);
            } else {
                ASSERT_TRUE(app.press(leave));
                app.frames(3);
            }
            EXPECT_TRUE(press_when_shown(app, "pai_xv_tog")) << "back on the board";
        }
    }
}
