// The kit's switch as a user meets it: a tap anywhere on it flips it, the
// knob goes to the on side and the track takes the on colour; a switch that
// cannot be switched ignores taps and shows dimmed.
#include "kit_fixture.hpp"

#include "engine/ui/image.hpp"
#include "engine/ui/switch.hpp"
#include "engine/ui/toggle.hpp"

namespace {

class KitSwitch : public KitTest {
protected:
    ui::Toggle* tog = nullptr;
    eng::GameObject* obj = nullptr;

    void SetUp() override {
        KitTest::SetUp();
        obj = &scene().create("sw", canvas_obj);
        obj->add<ui::RectTransform>().set_fixed({0.5f, 0.5f}, {124.0f, 110.0f});
        tog = &ui::build_switch(scene(), *obj, ui::style::kPrimary);
        frame();
    }
    glm::vec2 at(eng::GameObject& g) { return rt().events().screen_point_of(g).value_or(glm::vec2(-1.0f)); }
    eng::GameObject& knob() { return *scene().find_any("/canvas/sw/track/knob"); }
    glm::vec4 track_colour() { return obj->get<ui::SwitchLook>()->track->color; }
};

TEST_F(KitSwitch, ATapFlipsItAndTheKnobAndTrackFollow) {
    const glm::vec2 centre = at(*obj);
    const float off_x = at(knob()).x;
    EXPECT_LT(off_x, centre.x);
    EXPECT_NE(track_colour(), ui::style::kPrimary);

    tap(centre + glm::vec2(0.0f, 20.0f));  // above the track, still on the switch
    EXPECT_TRUE(tog->is_on());
    frame();
    EXPECT_GT(at(knob()).x, centre.x);
    EXPECT_EQ(track_colour(), ui::style::kPrimary);

    tap(centre);
    EXPECT_FALSE(tog->is_on());
    frame();
    EXPECT_FLOAT_EQ(at(knob()).x, off_x);
}

TEST_F(KitSwitch, OneThatCannotBeSwitchedIgnoresTapsAndShowsDimmed) {
    tog->interactable = false;
    tap(at(*obj));
    frame();
    EXPECT_FALSE(tog->is_on());
    EXPECT_FLOAT_EQ(track_colour().a, ui::style::kDisabledAlpha);
}

}  // namespace
