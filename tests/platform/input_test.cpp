/*
 * Sends made-up mouse, touch, key and text events through SDL and checks what the input object
 * reports for each frame. Injected events wait in SDL's queue until frame() polls them, so each
 * test injects, calls frame() and then reads. Edges, typed text, key lists and pointer events last
 * for that one frame, while held buttons, fingers and an unfinished composition carry over to the
 * next. The last two tests skip the queue and hand events straight to the input object, to set a
 * pixel scale and event sources of their own.
 */
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input.hpp"
#include "platform/input_injector.hpp"
#include "platform/window.hpp"

namespace {

using plat::MouseButton;
using plat::TouchPhase;

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.open({.headless = true})) << window.error();
        frame();  // drop the window's own start-up events
    }
    void frame() { input.poll(window); }
    // A missing finger fails the test but still returns a phase, so the caller goes on without
    // reading through a null pointer.
    TouchPhase phase(std::int64_t id) {
        const plat::Touch* t = input.find_touch(id);
        EXPECT_NE(t, nullptr) << "finger " << id;
        return t ? t->phase : TouchPhase::Ended;
    }

    plat::Window window;
    plat::Input input;
    plat::InputInjector inject{window};
};

TEST_F(InputTest, MouseButtonEdgesLastOneFrame) {
    const glm::vec2 at{120.0f, 300.0f};
    ASSERT_TRUE(inject.mouse_button(MouseButton::Left, true, at));
    frame();
    EXPECT_TRUE(input.mouse_down(MouseButton::Left));
    EXPECT_TRUE(input.mouse_held(MouseButton::Left));
    EXPECT_FALSE(input.mouse_up(MouseButton::Left));
    EXPECT_FALSE(input.mouse_held(MouseButton::Right));
    EXPECT_EQ(input.mouse_position(), at);

    // A frame without events clears the edge but not the held state.
    frame();
    EXPECT_FALSE(input.mouse_down(MouseButton::Left));
    EXPECT_TRUE(input.mouse_held(MouseButton::Left));

    // Both events fall in one frame, and the position reported is that of the later one, the
    // release.
    inject.mouse_move({200.0f, 310.0f});
    inject.mouse_button(MouseButton::Left, false, {210.0f, 320.0f});
    frame();
    EXPECT_TRUE(input.mouse_up(MouseButton::Left));
    EXPECT_FALSE(input.mouse_held(MouseButton::Left));
    EXPECT_EQ(input.mouse_position(), glm::vec2(210.0f, 320.0f));

    frame();
    EXPECT_FALSE(input.mouse_up(MouseButton::Left));
}

// Edges record that something happened during the frame, while held is the state at its end. A
// quick click therefore shows down and up together but not held; without that, a slow frame would
// swallow it.
TEST_F(InputTest, ClickWithinOneFrameShowsBothEdges) {
    inject.mouse_button(MouseButton::Right, true, {10.0f, 10.0f});
    inject.mouse_button(MouseButton::Right, false, {10.0f, 10.0f});
    frame();
    EXPECT_TRUE(input.mouse_down(MouseButton::Right));
    EXPECT_TRUE(input.mouse_up(MouseButton::Right));
    EXPECT_FALSE(input.mouse_held(MouseButton::Right));
    EXPECT_FALSE(input.mouse_down(MouseButton::Left));
}

TEST_F(InputTest, ReleaseWithoutPressIsIgnored) {
    // A button pressed before the app saw it (say, in a native dialog).
    inject.mouse_button(MouseButton::Left, false, {5.0f, 5.0f});
    frame();
    EXPECT_FALSE(input.mouse_up(MouseButton::Left));
}

TEST_F(InputTest, TouchPhasesOfOneFinger) {
    inject.finger_down(7, {100.0f, 200.0f});
    frame();
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(phase(7), TouchPhase::Began);
    // SDL carries finger positions as fractions of the window, so the way there and back may
    // round; mouse positions are compared exactly.
    EXPECT_NEAR(input.touches()[0].position.x, 100.0f, 0.01f);
    EXPECT_NEAR(input.touches()[0].position.y, 200.0f, 0.01f);

    // A finger that sends nothing is still listed, as resting, for as long as it is down.
    frame();
    EXPECT_EQ(phase(7), TouchPhase::Stationary);

    inject.finger_move(7, {150.0f, 260.0f});
    frame();
    EXPECT_EQ(phase(7), TouchPhase::Moved);
    EXPECT_NEAR(input.find_touch(7)->position.x, 150.0f, 0.01f);

    frame();
    EXPECT_EQ(phase(7), TouchPhase::Stationary);

    inject.finger_up(7, {155.0f, 262.0f});
    frame();
    EXPECT_EQ(phase(7), TouchPhase::Ended);
    EXPECT_NEAR(input.find_touch(7)->position.y, 262.0f, 0.01f);

    // A lifted finger stays listed for the one frame that reports its end, at the place where it
    // was lifted, and is dropped in the next.
    frame();
    EXPECT_TRUE(input.touches().empty());
}

TEST_F(InputTest, TwoFingersKeepSeparatePhases) {
    inject.finger_down(1, {50.0f, 50.0f});
    inject.finger_down(2, {400.0f, 900.0f});
    frame();
    ASSERT_EQ(input.touches().size(), 2u);
    EXPECT_EQ(phase(1), TouchPhase::Began);
    EXPECT_EQ(phase(2), TouchPhase::Began);

    inject.finger_move(2, {380.0f, 850.0f});
    frame();
    EXPECT_EQ(phase(1), TouchPhase::Stationary);
    EXPECT_EQ(phase(2), TouchPhase::Moved);

    // One finger ends while the other moves in the same frame; neither event may change the other
    // finger's phase.
    inject.finger_up(1, {50.0f, 50.0f});
    inject.finger_move(2, {360.0f, 800.0f});
    frame();
    EXPECT_EQ(phase(1), TouchPhase::Ended);
    EXPECT_EQ(phase(2), TouchPhase::Moved);

    // Dropping the finger at the front of the list must leave the second with its own id and last
    // position.
    frame();
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].id, 2);
    EXPECT_EQ(phase(2), TouchPhase::Stationary);
    EXPECT_NEAR(input.touches()[0].position.y, 800.0f, 0.01f);
}

// A finger has one phase a frame, so a whole tap cannot be shown at once. The press is reported
// first and the end is held back to the next frame, with the lifting position: x is 14, not the 10
// of the press. Code that looks only at phases thus still sees both.
TEST_F(InputTest, TapWithinOneFrameBeginsThenEndsNextFrame) {
    inject.finger_down(3, {10.0f, 20.0f});
    inject.finger_move(3, {12.0f, 22.0f});
    inject.finger_up(3, {14.0f, 24.0f});
    frame();
    EXPECT_EQ(phase(3), TouchPhase::Began);
    frame();
    EXPECT_EQ(phase(3), TouchPhase::Ended);
    EXPECT_NEAR(input.find_touch(3)->position.x, 14.0f, 0.01f);
    frame();
    EXPECT_EQ(input.find_touch(3), nullptr);
}

TEST_F(InputTest, PointerEventsOfAFrameKeepTheirOrder) {
    using A = plat::PointerAction;
    // The mouse shares the pointer list with the fingers, under an id of its own.
    constexpr auto M = plat::PointerInput::kMouse;
    inject.mouse_button(MouseButton::Left, true, {10.0f, 10.0f});
    frame();
    // A release, the next press somewhere else and a finger, all in one frame.
    inject.mouse_button(MouseButton::Left, false, {10.0f, 10.0f});
    inject.mouse_move({60.0f, 80.0f});
    inject.mouse_button(MouseButton::Right, true, {60.0f, 80.0f});  // not a pointer
    inject.mouse_button(MouseButton::Left, true, {60.0f, 80.0f});
    inject.finger_down(5, {300.0f, 400.0f});
    inject.finger_up(5, {310.0f, 400.0f});
    frame();
    struct Seen {
        std::int64_t id;
        A action;
        glm::vec2 at;
    };
    // Six events go in and five come out, as the right button is left out. Mouse and finger stand
    // in one list in the order they arrived, which the phases and button flags cannot show.
    const Seen expected[] = {{M, A::Release, {10, 10}}, {M, A::Move, {60, 80}}, {M, A::Press, {60, 80}},
                             {5, A::Press, {300, 400}}, {5, A::Release, {310, 400}}};
    const auto& got = input.pointer_events();
    ASSERT_EQ(got.size(), std::size(expected));
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].id, expected[i].id);
        EXPECT_EQ(got[i].action, expected[i].action);
        EXPECT_NEAR(got[i].position.x, expected[i].at.x, 0.01f);
        EXPECT_NEAR(got[i].position.y, expected[i].at.y, 0.01f);
    }
    // The frame's summary agrees: it went up and down again and is held.
    EXPECT_TRUE(input.mouse_up(MouseButton::Left));
    EXPECT_TRUE(input.mouse_down(MouseButton::Left));
    EXPECT_TRUE(input.mouse_held(MouseButton::Left));
    EXPECT_EQ(phase(5), TouchPhase::Began);

    frame();
    EXPECT_TRUE(input.pointer_events().empty()) << "the finger's late Ended phase is no new event";
    EXPECT_EQ(phase(5), TouchPhase::Ended);
}

// Names match in any case, so "escape" finds "Escape". A held key's repeat is listed with the rest
// but counts as pressed only when repeats are asked for. A tap makes one entry, not a second for
// its release, and an unknown name is refused without adding any, which leaves three.
TEST_F(InputTest, KeysByNameWithModifiersAndRepeats) {
    ASSERT_TRUE(inject.key_tap("Escape"));
    ASSERT_TRUE(inject.key_tap("S", {.ctrl = true}));
    ASSERT_TRUE(inject.key_down("Space", {}, /*repeat=*/true));
    EXPECT_FALSE(inject.key_tap("NoSuchKey"));
    frame();

    ASSERT_EQ(input.keys().size(), 3u);
    EXPECT_EQ(input.keys()[0].name, "Escape");
    EXPECT_EQ(input.keys()[1].name, "S");
    EXPECT_TRUE(input.keys()[1].ctrl);
    EXPECT_FALSE(input.keys()[1].shift);
    EXPECT_TRUE(input.key_pressed("escape"));
    EXPECT_FALSE(input.key_pressed("Space"));
    EXPECT_TRUE(input.key_pressed("Space", /*include_repeats=*/true));

    frame();
    EXPECT_TRUE(input.keys().empty());
}

TEST_F(InputTest, LongUtf8TextArrivesWhole) {
    // The pieces of one text are joined again within the frame, so a character split between two
    // events would show up here as a difference.
    plat::Input::start_text_input();
    // Longer than one SDL text event, with multi-byte characters across the cut.
    const std::string typed = "抽奖号码 Plinkora 幸運の番号 ✓ 1234567890 ñandú";
    ASSERT_TRUE(inject.text(typed));
    frame();
    EXPECT_EQ(input.text(), typed);
    frame();
    EXPECT_TRUE(input.text().empty());
}

TEST_F(InputTest, CompositionLastsUntilCommittedAndEventsKeepTheirOrder) {
    plat::Input::start_text_input();
    ASSERT_TRUE(inject.composition("かん"));
    frame();
    EXPECT_EQ(input.composition(), "かん");
    // The cursor counts characters, not bytes: these two take six bytes in UTF-8.
    EXPECT_EQ(input.composition_cursor(), 2);
    EXPECT_TRUE(input.composition_changed());
    EXPECT_TRUE(input.text().empty());
    // Unlike committed text, the composition outlives the frame; only its changed flag is cleared.
    frame();
    EXPECT_EQ(input.composition(), "かん");  // still composing
    EXPECT_FALSE(input.composition_changed());

    // The order matters to a text field: the cursor key has to act after the committed character
    // is in and before the new composition begins. The separate text and composition fields cannot
    // tell this, so the list of edit events must.
    inject.text("漢");
    inject.key_tap("Left");
    inject.composition("じ");
    frame();
    EXPECT_EQ(input.text(), "漢");
    EXPECT_EQ(input.composition(), "じ");
    using K = plat::EditEvent::Kind;
    std::vector<K> kinds;
    for (auto& e : input.edit_events()) kinds.push_back(e.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::Commit, K::Key, K::Compose}));

    inject.text("字");  // a commit ends the composition even without an empty edit
    frame();
    EXPECT_EQ(input.composition(), "");
    EXPECT_TRUE(input.composition_changed());
}

// Modifiers may come in any order and in either case, and "cmd" sets gui. What follows the last
// modifier is the key, even when it is a plus sign: "ctrl++" is ctrl with "+". When nothing
// follows, as in "shift+", the whole string is the key and no modifier is set.
TEST(InputInjectorKeys, ModifiersSplitOffTheKeyName) {
    struct Case {
        const char* combo;
        const char* key;
        bool ctrl, shift, alt, gui;
    } cases[] = {
        {"Backspace", "Backspace", false, false, false, false},
        {"ctrl+V", "V", true, false, false, false},
        {"Shift+Ctrl+Left", "Left", true, true, false, false},
        {"cmd+alt+A", "A", false, false, true, true},
        {"ctrl++", "+", true, false, false, false},
        {"shift+", "shift+", false, false, false, false},
    };
    for (const auto& c : cases) {
        // New for each row, so no flag is left over from the row before.
        plat::KeyMods m;
        EXPECT_EQ(plat::InputInjector::split_mods(c.combo, m), c.key) << c.combo;
        EXPECT_EQ(m.ctrl, c.ctrl) << c.combo;
        EXPECT_EQ(m.shift, c.shift) << c.combo;
        EXPECT_EQ(m.alt, c.alt) << c.combo;
        EXPECT_EQ(m.gui, c.gui) << c.combo;
    }
}

// Three unrelated events share one frame, and none may hide another. The quit and resize flags are
// gone in the next frame, while the new size stays. The wheel keeps its fraction and its sign.
TEST_F(InputTest, QuitResizeAndWheel) {
    inject.quit();
    inject.mouse_wheel({0.0f, -2.5f});
    window.set_size(300, 700);
    frame();
    EXPECT_TRUE(input.quit_requested());
    EXPECT_TRUE(input.resized());
    EXPECT_EQ(window.drawable_size(), glm::ivec2(300, 700));
    EXPECT_EQ(input.wheel(), glm::vec2(0.0f, -2.5f));

    // Touch positions follow the new size.
    inject.finger_down(9, {150.0f, 350.0f});
    frame();
    EXPECT_FALSE(input.quit_requested());
    EXPECT_FALSE(input.resized());
    EXPECT_NEAR(input.find_touch(9)->position.x, 150.0f, 0.01f);
    EXPECT_NEAR(input.find_touch(9)->position.y, 350.0f, 0.01f);
}

// High-DPI can't be produced by the offscreen driver, so feed events directly
// with a 2x pixel scale.
TEST(InputScale, WindowUnitsAndNormalizedFingersMapToDrawablePixels) {
    plat::Input input;
    // The first pair scales mouse positions and the second is the drawable size that finger
    // fractions are multiplied by. The mouse at (100, 300) becomes (200, 600); a finger at (0.5,
    // 0.25) becomes 0.5 * 1080 = 540 and 0.25 * 2340 = 585.
    input.begin_frame({2.0f, 2.0f}, {1080, 2340});

    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 100;
    e.motion.y = 300;
    input.handle(e);
    EXPECT_EQ(input.mouse_position(), glm::vec2(200.0f, 600.0f));

    // An SDL event is a union, so it is cleared before reuse; values left by the mouse motion
    // could otherwise be read as finger fields.
    e = SDL_Event{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 4;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    input.handle(e);
    ASSERT_NE(input.find_touch(4), nullptr);
    EXPECT_EQ(input.find_touch(4)->position, glm::vec2(540.0f, 585.0f));
}

// SDL repeats each finger as the mouse (and, if asked, the mouse as a finger): the
// copies move the mouse and the touches as before but are no pointer events.
TEST(InputScale, SdlCopiesOfFingersAndMouseAreNoPointerEvents) {
    plat::Input input;
    input.begin_frame({1.0f, 1.0f}, {400, 800});
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    // This id marks a mouse event that SDL made from a finger, and SDL_MOUSE_TOUCHID below marks
    // the reverse. If copies were listed as well, one touch would act as two pointers.
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 40;
    e.button.y = 80;
    input.handle(e);
    e = SDL_Event{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = SDL_MOUSE_TOUCHID;
    e.tfinger.fingerId = 0;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.5f;
    input.handle(e);
    EXPECT_TRUE(input.mouse_down(MouseButton::Left));
    EXPECT_EQ(input.mouse_position(), glm::vec2(40.0f, 80.0f));
    EXPECT_EQ(input.touches().size(), 1u);
    EXPECT_TRUE(input.pointer_events().empty());
}

}  // namespace
