// A glass of all 152 balls: filling one per frame, pausing while it fills and while
// it blows, and eight picks to the end.
#include <numeric>
#include <set>

#include "engine/scene/mesh_renderer.hpp"
#include "machine_helpers.hpp"

using namespace machine_tests;

namespace {

std::vector<glm::vec3> positions(HeadlessApp& app) {
    std::vector<glm::vec3> out;
    for (auto* b : balls(app)) out.push_back(b->position());
    return out;
}

// Balls on the glass's limit are put back onto it every frame, which may move them by
// a rounding step; anything more is motion.
float largest_move(const std::vector<glm::vec3>& from, const std::vector<glm::vec3>& to) {
    float most = 0.0f;
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) most = std::max(most, glm::distance(from[i], to[i]));
    return most;
}

}  // namespace

TEST(MachineFullGlass, FillsOnePerFramePausesAndDrawsEight) {
    HeadlessApp app(config_for({"1*152*8*1", ball_range(-52, 99), "", ""}));
    std::vector<std::size_t> counts;  // balls at the end of each filling frame
    {
        FrameWatch watch(app, [&] {
            if (app.state() == "CREATE") counts.push_back(balls(app).size());
        });
        ASSERT_TRUE(app.press("create_balls"));
        ASSERT_TRUE(app.run_until([&] { return balls(app).size() >= 40; }, 60 * 5));

        // Paused while filling: balls still enter, one per frame, and hang where they are.
        ASSERT_TRUE(app.press("pause_time"));
        auto held = positions(app);
        const std::size_t made = held.size();
        app.frames(20);
        EXPECT_EQ(balls(app).size(), made + 20);
        EXPECT_LT(largest_move(held, positions(app)), 1e-5f);
        ASSERT_TRUE(app.press("play_time"));
        ASSERT_TRUE(app.run_until_state("BLOOM", 60 * 5));
    }
    std::vector<std::size_t> one_per_frame(152);
    std::iota(one_per_frame.begin(), one_per_frame.end(), 1u);
    EXPECT_EQ(counts, one_per_frame) << "balls at the end of each filling frame";

    // Every ball once, with its own picture and the size for 152 balls.
    auto& b = bloom(app);
    std::multiset<int> want;
    for (int n = -52; n <= 99; ++n) want.insert(n);
    EXPECT_EQ(ball_numbers(app), want);
    const float size = b.ball_size_qu_xian.evaluate(152.0f);
    for (auto* ball : balls(app)) {
        int n = plk::parse_int(ball->name);
        auto want_tex = n >= 0 ? b.qiu_tu_all[static_cast<std::size_t>(n)] : b.zi_mu_tu_all[static_cast<std::size_t>(-n - 1)];
        EXPECT_EQ(ball->get<eng::MeshRenderer>()->texture, want_tex) << n;
        EXPECT_EQ(ball->get<plk::ball_cs>()->ball_size, size) << n;
    }

    // Paused mid-blow: the blow timer, its cadence and the balls stand still.
    ASSERT_TRUE(app.run_until([] { return plk::ball_bloom::time < 0.6f; }));
    ASSERT_TRUE(app.press("pause_time"));
    const float time_held = plk::ball_bloom::time;
    const float jg_held = b.jg_time;
    const int kind_held = b.force_time;
    auto held = positions(app);
    app.frames(90);
    EXPECT_EQ(app.state(), "BLOOM");
    EXPECT_EQ(plk::ball_bloom::time, time_held);
    EXPECT_EQ(b.jg_time, jg_held);
    EXPECT_EQ(b.force_time, kind_held);
    EXPECT_LT(largest_move(held, positions(app)), 1e-5f);

    // Resumed: the same blow goes on from where it stood.
    ASSERT_TRUE(app.press("play_time"));
    app.frames(3);
    EXPECT_LT(plk::ball_bloom::time, time_held);
    EXPECT_GT(plk::ball_bloom::time, time_held - 6.0f / 60.0f);
    EXPECT_GT(largest_move(held, positions(app)), 1e-3f);

    ASSERT_TRUE(app.run_until([&] { return board(app) != nullptr; }, 60 * 60)) << "stuck in " << app.state();
    auto drawn = numbers_of(plk::camera_0::jg_shu);
    ASSERT_EQ(drawn.size(), 8u) << plk::camera_0::jg_shu;
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), 8u) << "drawn balls pop, so none comes twice";
    for (int n : drawn) EXPECT_TRUE(n >= -52 && n <= 99) << n;
    EXPECT_TRUE(balls(app).empty());
}
