// The drawn ball's flash: to the flash tint, back to the frozen tint, to the flash
// tint again, then it leaves (or stays); a paused flash stands still.
#include "engine/scene/mesh_renderer.hpp"
#include "machine/ball_color_sz.hpp"
#include "machine_helpers.hpp"

using namespace machine_tests;

namespace {

// The drawn ball as seen at the end of one frame.
struct Look {
    glm::vec4 tint;
    int phase;
    bool visible;
    std::string state;
};

eng::GameObject* drawn_ball(HeadlessApp& app) { return eng::get(bloom(app).get_ball_ti); }

Look look_of(HeadlessApp& app, eng::GameObject& ball) {
    auto* c = ball.get<plk::ball_color_sz>();
    return {c->tint(), c->out_ball_shu, ball.get<eng::MeshRenderer>()->enabled(), app.state()};
}

}  // namespace

struct FlashCase {
    const char* name;
    const char* pops;
    bool ball_stays;
    friend void PrintTo(const FlashCase& c, std::ostream* os) { *os << c.name; }
};

class MachineFlash : public ::testing::TestWithParam<FlashCase> {};

TEST_P(MachineFlash, FlashesThreePhasesThenLeavesOrStays) {
    HeadlessApp app(config_for({"1*10*2*1", ball_range(1, 10), "", GetParam().pops}));
    ASSERT_TRUE(app.press("create_balls"));
    ASSERT_TRUE(app.run_until_state("OUT_BALL"));
    eng::GameObject* ball = drawn_ball(app);
    ASSERT_NE(ball, nullptr);
    auto ref = ball->ref();
    const std::string name = ball->name;
    auto* colours = ball->get<plk::ball_color_sz>();
    const glm::vec4 lock_c = colours->lock_c, flash_c = colours->out_ball_c, free_c = colours->unlock_c;
    EXPECT_EQ(colours->tint(), lock_c) << "the flash starts from the frozen tint";

    // The exact tints the ball passes through, in order, until its flash has ended.
    std::vector<std::string> marks;
    auto mark = [&](const glm::vec4& t) {
        const char* m = t == flash_c ? "flash" : t == lock_c ? "frozen" : nullptr;
        if (m && (marks.empty() || marks.back() != m)) marks.push_back(m);
    };
    mark(colours->tint());
    std::vector<Look> looks;
    ASSERT_TRUE(app.run_until([&] {
        if (!eng::get(ref)) return true;
        looks.push_back(look_of(app, *eng::get(ref)));
        mark(looks.back().tint);
        return app.state() != "OUT_BALL";
    }, 60 * 5));
    for (auto& l : looks) EXPECT_LE(l.phase, 2);

    if (GetParam().ball_stays) {
        // Left in the machine at once: the next blow begins in the frame the flash
        // ends and fades the ball back to the free tint.
        EXPECT_EQ(marks, (std::vector<std::string>{"frozen", "flash", "frozen"}));
        ASSERT_NE(eng::get(ref), nullptr);
        EXPECT_EQ(app.state(), "BLOOM");
        EXPECT_TRUE(looks.back().visible);
        EXPECT_EQ(balls(app).size(), 10u);
        ASSERT_TRUE(app.run_until([&] { return !eng::get(ref) || colours->tint() == free_c; }, 60));
        ASSERT_NE(eng::get(ref), nullptr);
    } else {
        // Hidden as its flash ends, gone 0.3 seconds later, and the next blow begins then.
        EXPECT_EQ(marks, (std::vector<std::string>{"frozen", "flash", "frozen", "flash"}));
        ASSERT_FALSE(looks.empty());
        std::size_t hidden_at = 0;
        while (hidden_at < looks.size() && looks[hidden_at].visible) ++hidden_at;
        ASSERT_LT(hidden_at, looks.size()) << "hidden before it went";
        EXPECT_EQ(looks[hidden_at].tint, flash_c);
        const std::size_t hidden_frames = looks.size() - hidden_at;
        EXPECT_NEAR(static_cast<double>(hidden_frames), 0.3 * 60.0, 1.5);
        EXPECT_EQ(eng::get(ref), nullptr);
        EXPECT_EQ(app.state(), "BLOOM");
        EXPECT_EQ(balls(app).size(), 9u);
    }
    EXPECT_EQ(plk::camera_0::jg_shu, name) << "the drawn ball is the one that flashed";
}

INSTANTIATE_TEST_SUITE_P(MachinePops, MachineFlash,
                         ::testing::Values(FlashCase{"PoppingGlass", "0", false}, FlashCase{"StayingGlass", "1", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MachineFlash, StandsStillWhilePaused) {
    HeadlessApp app(config_for({"1*10*1*1", ball_range(1, 10), "", ""}));
    ASSERT_TRUE(app.press("create_balls"));
    ASSERT_TRUE(app.run_until_state("OUT_BALL"));
    app.frames(6);
    ASSERT_TRUE(app.press("pause_time"));
    eng::GameObject* ball = drawn_ball(app);
    ASSERT_NE(ball, nullptr);
    const Look held = look_of(app, *ball);
    const glm::quat held_turn = ball->rotation();
    ASSERT_NE(held.tint, ball->get<plk::ball_color_sz>()->lock_c) << "caught mid-flash";
    app.frames(120);
    ASSERT_NE(drawn_ball(app), nullptr) << "a paused ball does not leave";
    const Look now = look_of(app, *ball);
    EXPECT_EQ(now.tint, held.tint);
    EXPECT_EQ(now.phase, held.phase);
    EXPECT_EQ(ball->rotation(), held_turn) << "nor does it turn its face to the viewer";
    EXPECT_EQ(now.state, "OUT_BALL");

    ASSERT_TRUE(app.press("play_time"));
    EXPECT_TRUE(app.run_until([&] { return app.state() != "OUT_BALL"; }, 60 * 3)) << "the flash goes on once resumed";
}
