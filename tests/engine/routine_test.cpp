// Timed routines: the first step runs at once, a frame wait always ends in the
// next frame wherever it began, second waits follow game time, and stopping the
// object stops its routines.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"

namespace {

struct Stepper : eng::Component {
    std::vector<long> steps;  // frame of each step
    std::string_view kind() const override { return "Stepper"; }
    eng::Routine frames(int n) {
        for (int i = 0; i < n; ++i) {
            steps.push_back(eng::time().frame);
            co_await eng::next_frame();
        }
        steps.push_back(eng::time().frame);
    }
    eng::Routine seconds(float s) {
        steps.push_back(eng::time().frame);
        co_await eng::wait_seconds(s);
        steps.push_back(eng::time().frame);
    }
};

struct RoutineFixture : ::testing::Test {
    eng::Scene scene{"test"};
    Stepper* st = nullptr;
    void SetUp() override {
        eng::time() = eng::Time{};
        eng::time().delta = 0.1f;
        st = &scene.create("obj").add<Stepper>();
    }
    // One frame's routine phases, as the runtime runs them.
    void frame() {
        scene.run_routines(eng::WaitKind::Frame);
        scene.run_routines(eng::WaitKind::Seconds);
        scene.run_routines(eng::WaitKind::EndOfFrame);
        ++eng::time().frame;
    }
};

TEST_F(RoutineFixture, FrameWaitsStepOncePerFrameFromWhereverTheyStart) {
    // Started "during an update" of frame 0, before the routine phase.
    st->start_routine(st->frames(3));
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(st->steps, (std::vector<long>{0, 1, 2, 3}));
}

TEST_F(RoutineFixture, SecondsFollowScaledTimeAndStopAtScaleZero) {
    st->start_routine(st->seconds(0.25f));
    eng::time().delta = 0.0f;  // paused
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(st->steps.size(), 1u);
    eng::time().delta = 0.1f;
    for (int i = 0; i < 5; ++i) frame();
    ASSERT_EQ(st->steps.size(), 2u);
    EXPECT_EQ(st->steps[1], 12) << "three frames of 0.1 s after the pause";
}

TEST_F(RoutineFixture, DeactivatingTheObjectStopsItsRoutines) {
    st->start_routine(st->frames(10));
    frame();
    frame();
    st->game_object().set_active(false);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(st->steps.size(), 2u);
    EXPECT_EQ(st->routine_count(), 0u);
}

}  // namespace
