// The glass holds every ball: after each frame's late updates no ball's centre lies
// beyond the glass radius less its own half size, whatever the state.
#include <map>

#include "machine_helpers.hpp"

using namespace machine_tests;

TEST(MachineRadius, NoBallEverLeavesTheGlass) {
    // Few big balls, then many small ones; the second glass keeps its drawn ball.
    HeadlessApp app(config_for({"1*5*2*1_1*100*2*1", "1*2*3*4*5_" + ball_range(0, 99), "", "0*1"}));
    std::map<std::string, int> frames_in;  // frames checked per state
    int worst_frame = -1;
    float worst_over = -1.0f;
    {
        FrameWatch watch(app, [&] {
            const auto all = balls(app);
            if (all.empty()) return;
            ++frames_in[app.state()];
            for (auto* b : all) {
                auto* cs = b->get<plk::ball_cs>();
                const float limit = 3.52f - cs->ball_size * 0.5f;  // ball_size is the diameter
                const float over = std::max(glm::length(b->position()), glm::length(b->get<eng::RigidBody>()->position())) - limit;
                if (over > worst_over) {
                    worst_over = over;
                    worst_frame = static_cast<int>(eng::time().frame);
                }
            }
        });
        ASSERT_TRUE(draw_to_board(app));
    }
    EXPECT_LE(worst_over, 1e-3f) << "frame " << worst_frame;
    EXPECT_GT(worst_over, -0.01f) << "balls were pressed against the glass";
    for (const char* s : {"CREATE", "BLOOM", "GET_BALL", "OUT_BALL", "SHAN_BALL"})
        EXPECT_GT(frames_in[s], 0) << "balls were checked in " << s;
}
