// What a watcher can check of the machine from the scene, frame by frame: a label moves
// only as its ball flies (or as the frozen cluster turns), balls do not sink into each
// other, the glass holds them without any pulled back in, a blow spreads them over the
// whole glass, a heap at rest keeps still, and the scene dump shows all of it.
#include <map>

#include "app/motion_stats.hpp"
#include "engine/automation/scene_dump.hpp"
#include "engine/scene/mesh_renderer.hpp"
#include "machine_helpers.hpp"

using namespace machine_tests;

namespace {

// One physics step a frame at most, at the world's top speed: no free ball goes farther.
constexpr double kFlight = 0.7;
// A frozen ball goes where the cluster's turn takes it, to rounding.
constexpr double kRigid = 1e-3;

struct MotionCase {
    const char* name;
    Plan plan;
    int taps_per_blow;  // a storm of taps in each blow's first frames
    friend void PrintTo(const MotionCase& c, std::ostream* os) { *os << c.name; }
};

class MachineMotion : public ::testing::TestWithParam<MotionCase> {};

struct Seen {
    std::string label;
    const void* picture;
    glm::vec3 at;
};

}  // namespace

TEST_P(MachineMotion, BallsMoveOnlyAsSolidBodiesFlyAndTurn) {
    const MotionCase& c = GetParam();
    HeadlessApp app(config_for(c.plan, 5));
    std::map<const eng::GameObject*, Seen> last;
    glm::quat turn_before(1, 0, 0, 0);
    std::string state_before;
    double worst_flight = 0.0, worst_rigid = 0.0, worst_pull = 0.0;
    std::vector<double> overlaps;
    long blow_frames = 0, crowded = 0, relabels = 0, taps = 0;
    double rest_move = 0.0;  // the largest move of a ball at rest on the heap
    long rest_frames = 0;    // ball-frames at rest seen
    std::map<const eng::GameObject*, bool> was_resting;
    long blow_frame = 0;
    {
        FrameWatch watch(app, [&] {
            auto& container = ball_container(app);
            const std::string state = app.state();
            const bool frozen = state == "GET_BALL" || state == "OUT_BALL";
            const bool was_frozen = state_before == "GET_BALL" || state_before == "OUT_BALL";
            const glm::quat turn = container.rotation() * glm::inverse(turn_before);
            std::vector<motion::BallView> view;
            std::map<const eng::GameObject*, Seen> now;
            const bool settling = state == "BLOOM" && plk::ball_bloom::time <= 0.0f && state_before == "BLOOM";
            std::map<const eng::GameObject*, bool> resting;
            for (auto* b : balls(app)) {
                auto* ren = b->get<eng::MeshRenderer>();
                if (ren && !ren->enabled()) continue;  // a drawn ball that pops is hidden, then goes
                auto* rb = b->get<eng::RigidBody>();
                view.push_back({b->name, b->position(), rb->world_radius()});
                resting[b] = settling && glm::length(rb->velocity()) < 0.2f;
                now[b] = {b->name, ren ? ren->texture.get() : nullptr, b->position()};
                worst_pull = std::max(worst_pull, static_cast<double>(b->get<plk::ball_cs>()->pulled_in));
                auto was = last.find(b);
                if (was == last.end()) continue;
                relabels += was->second.label != b->name || was->second.picture != now[b].picture;
                if (frozen && was_frozen) {
                    worst_rigid = std::max(worst_rigid, static_cast<double>(glm::distance(b->position(), turn * was->second.at)));
                } else {
                    const double d = glm::distance(b->position(), was->second.at);
                    worst_flight = std::max(worst_flight, d);
                    // Slow now and a frame ago, a ball lies on the heap: it must keep still
                    // (a push handed in by frame came twice in the step after a frame without one).
                    if (resting[b] && was_resting[b]) {
                        ++rest_frames;
                        rest_move = std::max(rest_move, d);
                    }
                }
            }
            if (!view.empty() && state != "SHAN_BALL" && state != "STOPING") overlaps.push_back(motion::deepest_overlap(view));
            const bool blowing = state == "BLOOM" && plk::ball_bloom::time > 0.0f;
            if (blowing) {
                ++blow_frames;
                crowded += motion::one_half_share(view, motion::Glass{}) >= 0.9;
                if (blow_frame < 2 * c.taps_per_blow && blow_frame % 2 == 0) {
                    bloom(app).sz_dian_ke_dian(glm::normalize(glm::vec3(0.3f, -0.5f, -0.8f)) * 3.52f);
                    ++taps;
                }
                ++blow_frame;
            } else {
                blow_frame = 0;
            }
            last = std::move(now);
            was_resting = std::move(resting);
            turn_before = container.rotation();
            state_before = state;
        });
        ASSERT_TRUE(draw_to_board(app));
    }
    EXPECT_EQ(relabels, 0) << "a ball showed another label or picture";
    EXPECT_LE(worst_flight, kFlight) << "a free ball moved farther than it can fly in a frame";
    EXPECT_LE(worst_rigid, kRigid) << "a frozen ball left the turning cluster";
    // The step sets a ball back inside when it ends a hair past the wall.
    EXPECT_LE(worst_pull, 0.005) << "a ball got through the glass";
    EXPECT_LE(motion::quantile(overlaps, 1.0), 0.10) << "deepest overlap, share of a diameter";
    EXPECT_LE(motion::quantile(overlaps, 0.99), 0.03) << "overlap in 99 % of the frames";
    ASSERT_GT(blow_frames, 0);
    EXPECT_LE(static_cast<double>(crowded) / static_cast<double>(blow_frames), 0.2)
        << "blow frames with nine tenths of the balls in one half";
    EXPECT_GT(rest_frames, 0) << "balls came to rest on the heap";
    // A heap that twitched moved its balls about 0.1 a frame; a settling ball that a
    // neighbour nudges moves a hundredth or so.
    EXPECT_LE(rest_move, 0.02) << "a ball at rest on the heap moved";
    if (c.taps_per_blow > 0) {
        EXPECT_GT(taps, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Glasses, MachineMotion,
    ::testing::Values(MotionCase{"TenBallsThatStay", {"1*10*3*2", "", "", "1"}, 0},
                      MotionCase{"FullGlassThatPops", {"1*152*2*2", ball_range(-52, 99), "", "0"}, 0},
                      MotionCase{"FiftyBallsUnderAStormOfTaps", {"1*50*2*2", ball_range(0, 49), "", "0"}, 20}),
    [](const auto& info) { return std::string(info.param.name); });

// The dump shows each object's place, each ball's radius and the glass's centre and radius,
// enough to check all of the above from outside.
TEST(MachineMotion, SceneDumpShowsPlacesAndRadii) {
    HeadlessApp app(config_for({"1*10*1*2", "", "", ""}));
    ASSERT_TRUE(press_when_shown(app, "create_balls"));
    ASSERT_TRUE(app.run_until_state("BLOOM", 60 * 10));
    app.frames(30);
    const std::string dump = eng::dump_scene_json(app.scene());
    EXPECT_NE(dump.find(R"("kind":"ShellCollider","centre":[0,0,0],"radius":3.52)"), std::string::npos);
    auto* ball = balls(app).front();
    char want[160];
    const glm::vec3 p = ball->position();
    std::snprintf(want, sizeof want, R"("name":"%s","active":true,"tag":"ball","position":[%.6g,%.6g,%.6g])",
                  ball->name.c_str(), static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z));
    EXPECT_NE(dump.find(want), std::string::npos) << want;
    char radius[64];
    std::snprintf(radius, sizeof radius, R"("kind":"RigidBody","radius":%.6g)",
                  static_cast<double>(ball->get<eng::RigidBody>()->world_radius()));
    EXPECT_NE(dump.find(radius), std::string::npos) << radius;
}
