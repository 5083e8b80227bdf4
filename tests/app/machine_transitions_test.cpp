// The machine state's transition table, and how a refused change behaves.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "machine/camera_0.hpp"
#include "app/shared_values.hpp"

namespace {

using plk::camera_0;
using Z = plk::zhuangtai;

// Checks the machine's transition rules against a hand-written set of allowed pairs, first by
// asking zt_allowed and then by really moving with set_zt. Both tests go through all 100 pairs of
// these ten states, so an extra transition fails just as a missing one does. The current state is
// static in camera_0 and outlives a test, which is why the fixture resets it on both sides and the
// second test resets it for each pair. A state added to the machine has to be added here as well,
// or its pairs go unchecked.
const std::vector<Z> kAll = {Z::BIAN_JI, Z::CREATE,  Z::BLOOM,   Z::GET_BALL,     Z::OUT_BALL,
                             Z::SHAN_BALL, Z::OVER,  Z::STOPING, Z::STOPING_OVER, Z::PAUSE};

// Every change a draw may make; anything else is refused.
const std::set<std::pair<Z, Z>> kAllowed = {
    {Z::BIAN_JI, Z::CREATE},
    {Z::CREATE, Z::BLOOM},
    {Z::CREATE, Z::SHAN_BALL},  // a linked glass whose balls were all drawn before
    {Z::BLOOM, Z::GET_BALL},
    {Z::GET_BALL, Z::OUT_BALL},
    {Z::GET_BALL, Z::SHAN_BALL},  // no ball left within reach of the pick point
    {Z::OUT_BALL, Z::BLOOM},
    {Z::OUT_BALL, Z::SHAN_BALL},
    {Z::SHAN_BALL, Z::CREATE},
    {Z::SHAN_BALL, Z::OVER},
    {Z::OVER, Z::BIAN_JI},
    {Z::STOPING, Z::STOPING_OVER},
    {Z::STOPING_OVER, Z::BIAN_JI},
    {Z::CREATE, Z::STOPING},
    {Z::BLOOM, Z::STOPING},
    {Z::GET_BALL, Z::STOPING},
    {Z::OUT_BALL, Z::STOPING},
    {Z::SHAN_BALL, Z::STOPING},
    {Z::OVER, Z::STOPING},
    {Z::STOPING_OVER, Z::STOPING},
    {Z::PAUSE, Z::STOPING},
};

// A way from editing to each state a draw can reach.
std::vector<Z> path_to(Z z) {
    // The start, BIAN_JI, is not part of a path, so its own path is empty. Each step must itself
    // be an allowed change, since the caller takes them through set_zt.
    switch (z) {
        case Z::BIAN_JI: return {};
        case Z::CREATE: return {Z::CREATE};
        case Z::BLOOM: return {Z::CREATE, Z::BLOOM};
        case Z::GET_BALL: return {Z::CREATE, Z::BLOOM, Z::GET_BALL};
        case Z::OUT_BALL: return {Z::CREATE, Z::BLOOM, Z::GET_BALL, Z::OUT_BALL};
        case Z::SHAN_BALL: return {Z::CREATE, Z::BLOOM, Z::GET_BALL, Z::OUT_BALL, Z::SHAN_BALL};
        case Z::OVER: return {Z::CREATE, Z::BLOOM, Z::GET_BALL, Z::OUT_BALL, Z::SHAN_BALL, Z::OVER};
        case Z::STOPING: return {Z::CREATE, Z::STOPING};
        case Z::STOPING_OVER: return {Z::CREATE, Z::STOPING, Z::STOPING_OVER};
        // PAUSE has no path and falls through to the empty one, which would leave the machine in
        // BIAN_JI; callers must skip it.
        case Z::PAUSE: break;
    }
    return {};
}

class MachineTransitions : public ::testing::Test {
protected:
    void SetUp() override { plk::reset_shared_values(); }
    void TearDown() override { plk::reset_shared_values(); }
};

}  // namespace

TEST_F(MachineTransitions, TableAllowsExactlyTheDrawsChanges) {
    // Nothing moves here, so PAUSE is covered as a starting state too, which the walk in the next
    // test cannot do.
    for (Z from : kAll)
        for (Z to : kAll)
            EXPECT_EQ(camera_0::zt_allowed(from, to), kAllowed.count({from, to}) == 1)
                << camera_0::state_name(from) << " -> " << camera_0::state_name(to);
}

TEST_F(MachineTransitions, SetZtMovesOnlyAlongTheTable) {
    for (Z from : kAll) {
        if (from == Z::PAUSE) continue;  // nothing enters it
        for (Z to : kAll) {
            SCOPED_TRACE(std::string(camera_0::state_name(from)) + " -> " + camera_0::state_name(to));
            camera_0::reset_zt();
            // A step that fails ends the test at once, so no pair is judged from the wrong state.
            // For STOPING_OVER the walk is CREATE, STOPING, STOPING_OVER.
            for (Z step : path_to(from)) ASSERT_TRUE(camera_0::set_zt(step));
            ASSERT_EQ(camera_0::zt_ti, from);
            // No state is paired with itself in the set, so a change to the current state counts
            // as refused.
            const bool allowed = kAllowed.count({from, to}) == 1;
            EXPECT_EQ(camera_0::set_zt(to), allowed);
            EXPECT_EQ(camera_0::zt_ti, allowed ? to : from) << "a refused change leaves the state";
        }
    }
}

TEST_F(MachineTransitions, ARefusedChangeIsReportedOncePerKind) {
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(camera_0::set_zt(Z::OUT_BALL));
    // The repeat prints nothing but is still counted: four refusals in this test, three lines of
    // output. From CREATE the same target is a new kind and is printed again.
    EXPECT_FALSE(camera_0::set_zt(Z::OUT_BALL));
    EXPECT_FALSE(camera_0::set_zt(Z::PAUSE));
    ASSERT_TRUE(camera_0::set_zt(Z::CREATE));
    EXPECT_FALSE(camera_0::set_zt(Z::OUT_BALL));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err,
              "machine: refused state change BIAN_JI -> OUT_BALL\n"
              "machine: refused state change BIAN_JI -> PAUSE\n"
              "machine: refused state change CREATE -> OUT_BALL\n");
    EXPECT_EQ(camera_0::refused_zt_count(), 4);
    EXPECT_EQ(camera_0::zt_ti, Z::CREATE);

    // A fresh start of the app reports again.
    plk::reset_shared_values();
    // The reset clears the count and also the memory of what was reported, so the first refusal
    // prints its line once more.
    EXPECT_EQ(camera_0::refused_zt_count(), 0);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(camera_0::set_zt(Z::OUT_BALL));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "machine: refused state change BIAN_JI -> OUT_BALL\n");
}
