// Collision sounds: at most three of each kind alive at once, their counters in step
// with the live sound objects, and silence while the frozen cluster turns and picks.
#include <algorithm>

#include "machine_helpers.hpp"

using namespace machine_tests;

namespace {

struct SoundKind {
    const char* name;
    int& counter;
    std::vector<std::shared_ptr<eng::GameObject>> alive;  // as of the last frame
    int most = 0;
    int made = 0;
    int made_while_frozen = 0;
};

std::vector<std::shared_ptr<eng::GameObject>> live_objects(HeadlessApp& app, const char* name) {
    std::vector<std::shared_ptr<eng::GameObject>> out;
    for (auto* g : app.scene().find_all_named(name)) out.push_back(g->shared_from_this());
    return out;
}

bool frozen(const std::string& s) { return s == "GET_BALL" || s == "OUT_BALL"; }

}  // namespace

TEST(MachineSound, AtMostThreeOfEachKindAndNoneWhileFrozen) {
    // A lively glass: 60 balls, two picks, two seconds of blowing before each.
    HeadlessApp app(config_for({"1*60*2*2", ball_range(0, 59), "", ""}));
    SoundKind kinds[] = {{"ball_peng_sound", plk::ball_cs::sound_shu, {}},
                         {"ball_ke_sound", plk::ball_bloom::ball_peng_sound_shu, {}}};
    std::string prev = app.state();
    bool in_step = true;
    {
        FrameWatch watch(app, [&] {
            const std::string s = app.state();
            for (auto& k : kinds) {
                auto now = live_objects(app, k.name);
                int fresh = 0;
                for (auto& o : now)
                    if (std::find(k.alive.begin(), k.alive.end(), o) == k.alive.end()) ++fresh;
                k.made += fresh;
                // A collision is heard in the physics step at the start of a frame, so
                // the frame counts as frozen only when it began and ended frozen.
                if (frozen(prev) && frozen(s)) k.made_while_frozen += fresh;
                k.most = std::max(k.most, static_cast<int>(now.size()));
                in_step = in_step && k.counter == static_cast<int>(now.size());
                k.alive = std::move(now);
            }
            prev = s;
        });
        ASSERT_TRUE(draw_to_board(app));
        ASSERT_TRUE(close_board(app));
        app.frames(30);  // the last sounds end
    }
    EXPECT_TRUE(in_step) << "each counter matches its live sound objects at the end of every frame";
    for (auto& k : kinds) {
        SCOPED_TRACE(k.name);
        EXPECT_GT(k.made, 3) << "the blow was lively enough to reach the limit";
        EXPECT_EQ(k.most, 3);
        EXPECT_EQ(k.made_while_frozen, 0);
        EXPECT_EQ(k.counter, 0) << "every place is freed when its sound goes";
        EXPECT_EQ(live_named(app, k.name), 0u);
    }
}
