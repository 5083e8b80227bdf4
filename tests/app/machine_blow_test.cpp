// Blow impulses: their cadence within each blow, and the burst/pull alternation
// that runs on across picks, glasses and draws.
#include "machine_helpers.hpp"

using namespace machine_tests;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kEps = 1e-3;

// The machine as seen at the end of one frame.
struct Sample {
    double at;  // game seconds
    std::string state;
    int force_time;
    float jg_time;
    float time;
};

// One blow: the frames from entering BLOOM to leaving it, with the frame before.
struct Blow {
    Sample before;
    std::vector<Sample> frames;
};

std::vector<Blow> blows_of(const std::vector<Sample>& log) {
    std::vector<Blow> out;
    for (std::size_t i = 1; i < log.size(); ++i) {
        if (log[i].state != "BLOOM") continue;
        if (log[i - 1].state != "BLOOM") out.push_back({log[i - 1], {}});
        out.back().frames.push_back(log[i]);
    }
    return out;
}

}  // namespace

TEST(MachineBlow, ImpulsesKeepTheirCadenceAndAlternateAcrossPicksGlassesAndDraws) {
    // Each glass's first blow starts from the filling; a further pick's blow starts
    // from the flash's physics step when drawn balls stay (glass 1) and from the
    // leaving routine when they pop (glass 2).
    HeadlessApp app(config_for({"1*10*2*1_1*10*2*1", "", "", "1*0"}));
    std::vector<Sample> log;
    auto sample = [&] {
        auto& b = bloom(app);
        log.push_back({eng::time().time, app.state(), b.force_time, b.jg_time, plk::ball_bloom::time});
    };
    sample();
    EXPECT_EQ(bloom(app).force_time, 0);
    {
        FrameWatch watch(app, sample);
        for (int draw = 0; draw < 2; ++draw) {
            ASSERT_TRUE(draw_to_board(app)) << "draw " << draw;
            ASSERT_TRUE(close_board(app));
        }
    }

    auto blows = blows_of(log);
    ASSERT_EQ(blows.size(), 8u) << "four blows in each of two draws";
    EXPECT_EQ(blows[0].frames[0].force_time, 1) << "the machine's first impulse is a burst";

    int impulses = 0;
    for (std::size_t k = 0; k < blows.size(); ++k) {
        SCOPED_TRACE("blow " + std::to_string(k));
        const Blow& b = blows[k];
        const Sample& first = b.frames[0];
        // The first impulse comes at once: the kind flips in the frame the blow begins.
        EXPECT_NE(first.force_time, b.before.force_time);
        EXPECT_GE(first.time, 1.0f - kFrame - kEps) << "the blow timer restarts at the glass's blow time";
        EXPECT_LE(first.jg_time, 0.18f + kEps);
        EXPECT_GE(first.jg_time, 0.1f - kFrame - kEps);

        double last_impulse = first.at;
        int kind = first.force_time;
        bool second = true;
        double ran_out = -1.0;
        for (std::size_t i = 1; i < b.frames.size(); ++i) {
            const Sample& prev = b.frames[i - 1];
            const Sample& s = b.frames[i];
            const bool impulse = s.jg_time > prev.jg_time;
            if (s.time <= 0.0f && ran_out < 0.0) ran_out = s.at;
            if (prev.time <= 0.0f) {
                EXPECT_FALSE(impulse) << "no impulse once the blow time is over, at " << s.at;
                EXPECT_EQ(s.force_time, prev.force_time);
                continue;
            }
            EXPECT_EQ(s.force_time != prev.force_time, impulse) << "at " << s.at;
            if (!impulse) continue;
            ++impulses;
            const double gap = s.at - last_impulse;
            // A wait counts down in whole frames, so a gap may overrun its draw by up to two.
            if (second) {
                EXPECT_GE(gap, 0.1 - kEps) << "second impulse at " << s.at;
                EXPECT_LE(gap, 0.18 + 2 * kFrame + kEps) << "second impulse at " << s.at;
            } else {
                EXPECT_GE(gap, 0.16 - kEps) << "impulse at " << s.at;
                EXPECT_LE(gap, 0.28 + 2 * kFrame + kEps) << "impulse at " << s.at;
            }
            EXPECT_GE(s.jg_time, 0.16f - kEps);
            EXPECT_LE(s.jg_time, 0.28f + kEps);
            EXPECT_NE(s.force_time, kind) << "bursts and pulls alternate";
            kind = s.force_time;
            last_impulse = s.at;
            second = false;
        }
        ASSERT_GT(ran_out, 0.0) << "the blow time ran out inside the blow";
        EXPECT_LE(ran_out - last_impulse, 0.28 + 2 * kFrame + kEps) << "impulses go on while the blow time lasts";
    }
    EXPECT_GE(impulses, static_cast<int>(blows.size()) * 3) << "each one-second blow has several impulses";
}
