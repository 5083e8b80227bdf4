// Animator: parameters switch states, clip ends send their event once, and a
// transition without a parameter is taken when its clip has ended.
#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"

namespace {

// Listens on the animated object: each clip-end message raises one count, so a message sent twice
// or not at all shows up as a wrong number.
struct Counter : eng::Component {
    int grown = 0, shrunk = 0;
    std::string_view kind() const override { return "Counter"; }
    void awake() override {
        on_message("grown", [this] { ++grown; });
        on_message("shrunk", [this] { ++shrunk; });
    }
};

struct AnimatorFixture : ::testing::Test {
    eng::Scene scene{"test"};
    eng::GameObject* obj = nullptr;
    eng::Animator* anim = nullptr;
    Counter* counter = nullptr;
    void SetUp() override {
        // The clock is global to the process, so it is reset before the step is set; at 0.1 s a
        // frame, a 0.5 s clip needs about five updates.
        eng::time() = eng::Time{};
        eng::time().delta = 0.1f;
        obj = &scene.create("machine");
        counter = &obj->add<Counter>();
        anim = &obj->add<eng::Animator>();
        auto scale = [](float from, float to) {
            // Captures by copy, since from and to are gone by the time a state plays; t = 0 gives
            // from and t = 1 gives to.
            return [=](eng::GameObject& g, float t) { g.local_scale = glm::vec3(from + (to - from) * t); };
        };
        anim->add_state({"rest", 0.0f, false, scale(0.5f, 0.5f), ""});
        anim->add_state({"grow", 0.5f, false, scale(0.5f, 1.0f), "grown"});
        anim->add_state({"grown", 0.0f, false, scale(1.0f, 1.0f), ""});
        anim->add_state({"shrink", 0.5f, false, scale(1.0f, 0.5f), "shrunk"});
        anim->set_default("rest");
        anim->add_transition({"rest", "grow", "big", true});
        anim->add_transition({"grow", "grown", "", true, false, true});
        anim->add_transition({"grown", "shrink", "big", false});
        // A second way out of "grow": when "big" goes false the clip is cut short instead of
        // running to its end.
        anim->add_transition({"grow", "shrink", "big", false});
        anim->add_transition({"shrink", "rest", "", true, false, true});
        anim->start();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) anim->update();
    }
};

TEST_F(AnimatorFixture, GrowAndShrinkRoundTripsAndRepeats) {
    for (int round = 1; round <= 2; ++round) {
        anim->set_bool("big", true);
        // Eight updates are 0.8 s, enough for the 0.5 s clip and the parameterless transition
        // after it.
        frames(8);
        EXPECT_EQ(anim->state(), "grown");
        EXPECT_FLOAT_EQ(obj->local_scale.x, 1.0f);
        EXPECT_EQ(counter->grown, round) << "the grow end fires once per grow";
        anim->set_bool("big", false);
        frames(8);
        EXPECT_EQ(anim->state(), "rest");
        EXPECT_FLOAT_EQ(obj->local_scale.x, 0.5f);
        EXPECT_EQ(counter->shrunk, round);
    }
}

TEST_F(AnimatorFixture, TimeScaleZeroHoldsTheClip) {
    anim->set_bool("big", true);
    frames(2);
    float held = obj->local_scale.x;
    eng::time().delta = 0.0f;
    // No time passes in these updates, so a clip that advanced by a fixed amount per call would
    // move or end here.
    frames(20);
    EXPECT_FLOAT_EQ(obj->local_scale.x, held);
    EXPECT_EQ(counter->grown, 0);
}

TEST_F(AnimatorFixture, TriggerIsConsumedByItsTransition) {
    anim->add_transition({"rest", "shrink", "poke", true, true});
    anim->set_trigger("poke");
    frames(1);
    EXPECT_EQ(anim->state(), "shrink");
    frames(10);
    EXPECT_EQ(anim->state(), "rest");
    // Three updates are 0.3 s, less than the shrink clip lasts, so a second shrink would still be
    // running and be caught.
    frames(3);
    EXPECT_EQ(anim->state(), "rest") << "a used trigger does not fire again";
}

}  // namespace
