/*
 * Drives the UI event system with scripted mouse and touch input and checks which objects hear
 * which events. Input goes in either as whole pointer states, one per pointer and frame, or as
 * ordered lists of single pointer events. The system finds the object under each point, and
 * handlers added by the tests append lines such as "press:front" to a shared log that is compared
 * as a whole, so order and absence count too. The same path is then checked through buttons,
 * toggles and sliders, whose listeners count clicks or collect values. Hover, press and drag state
 * lives in the event system between calls, so each step in a test depends on the ones before it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "engine/scene/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"

namespace {

// An overlay canvas at scale 1 on a 400x300 screen; boxes are placed by their
// bottom-left corner, in pixels from their parent's bottom-left corner.
class UiEvents : public ::testing::Test {
protected:
    const glm::vec2 screen{400.0f, 300.0f};
    eng::Scene scene{"events"};
    ui::EventSystem events;
    // Members are initialised in declaration order, so the scene has to stay above the references
    // into it, and the canvas object above the canvas component.
    eng::GameObject& canvas_obj = scene.create("canvas");
    ui::Canvas& canvas = canvas_obj.add<ui::Canvas>();
    // Filled by the handlers in the order they fire. Tests clear it between phases, so an expected
    // list covers just the steps since the last clear.
    std::vector<std::string> log;

    // Without a parent the box goes directly under the canvas. The Image is what makes the box
    // something a pointer can hit. The returned reference points into the scene, which the fixture
    // keeps for the whole test.
    eng::GameObject& box(const std::string& name, glm::vec2 at, glm::vec2 size,
                         eng::GameObject* parent = nullptr) {
        auto& g = scene.create(name, parent ? parent : &canvas_obj);
        g.add<ui::RectTransform>().set_fixed({0, 0}, size, at);
        g.add<ui::Image>();
        return g;
    }
    // Records every pointer event the object gets.
    ui::PointerHandler& watch(eng::GameObject& g, bool drags = false) {
        auto& h = g.add<ui::PointerHandler>();
        // The name is copied into the closures because they are stored in the handler and run long
        // after this call. Keeping a bare pointer for the event word works because the words
        // passed in are string literals.
        auto rec = [this, name = g.name](const char* what) {
            return [this, name, what](const ui::PointerEvent&) { log.push_back(std::string(what) + ":" + name); };
        };
        h.on_press = rec("press");
        h.on_release = rec("release");
        h.on_click = rec("click");
        // Drag handlers are opt-in, since an object that has them takes drags and thereby loses
        // its click. Without them a press that moves far away logs no drag lines.
        if (drags) {
            h.on_begin_drag = rec("begin");
            h.on_drag = rec("drag");
            h.on_end_drag = rec("end");
        }
        return h;
    }

    // The list is the complete set of pointers for the frame. One that was there before and is now
    // left out counts as vanished, which the touch tests use by passing an empty list.
    void frame(std::vector<ui::Pointer> ptrs) { events.process(scene, ptrs, screen); }
    // The down flag is the state held during the frame, while pressed and released mark the change
    // happening in it. Hovering is all three false.
    void mouse(glm::vec2 at, bool down, bool pressed = false, bool released = false) {
        frame({{ui::kMousePointer, at, down, pressed, released}});
    }
    void press(glm::vec2 at) { mouse(at, true, true); }
    // Moves with the button held but without a new press, so it cannot start a press by itself.
    void move(glm::vec2 at) { mouse(at, true); }
    void release(glm::vec2 at) { mouse(at, false, false, true); }
    // Takes two frames, one for the press and one for the release at the same point.
    void tap(glm::vec2 at) {
        press(at);
        release(at);
    }
};

using Log = std::vector<std::string>;

// The front box covers x 100..150 and y 60..110, inside the back box at x 50..250 and y 50..150.
// So {120, 80} lies in both and {60, 60} in the back one alone.
TEST_F(UiEvents, PressReleaseClickGoToTheTopmostObject) {
    auto& back = box("back", {50, 50}, {200, 100});
    auto& front = box("front", {100, 60}, {50, 50});  // later sibling, drawn over back
    watch(back);
    watch(front);

    tap({120, 80});
    EXPECT_EQ(log, (Log{"press:front", "release:front", "click:front"}));
    EXPECT_EQ(events.object_at(scene, {120, 80}, screen), &front);

    log.clear();
    tap({60, 60});
    EXPECT_EQ(log, (Log{"press:back", "release:back", "click:back"}));

    // Released somewhere else: the pressed object hears the release, nobody clicks.
    log.clear();
    press({120, 80});
    // This point is inside the back box, which still logs nothing: a release belongs to the object
    // that was pressed, not to the one under the pointer.
    release({240, 140});
    EXPECT_EQ(log, (Log{"press:front", "release:front"}));
}

TEST_F(UiEvents, ChildrenAndHigherSortOrdersCoverTheirUnderlays) {
    auto& panel = box("panel", {0, 0}, {400, 300});
    auto& child = box("child", {10, 10}, {40, 40}, &panel);
    EXPECT_EQ(events.object_at(scene, {20, 20}, screen), &child);
    EXPECT_EQ(events.object_at(scene, {100, 100}, screen), &panel);

    // A canvas made earlier but sorted higher takes the point first ...
    auto& top_obj = scene.create("top");
    auto& top = top_obj.add<ui::Canvas>();
    auto& cover = scene.create("cover", &top_obj);
    cover.add<ui::RectTransform>().stretch_fill();
    cover.add<ui::Image>();
    EXPECT_EQ(events.object_at(scene, {20, 20}, screen), &cover);  // same order: later wins
    // Drops the second canvas below the first, which keeps its default order, so creation order no
    // longer decides.
    top.sort_order = -1;
    EXPECT_EQ(events.object_at(scene, {20, 20}, screen), &child);

    // ... and a graphic that is no raycast target lets it through.
    top.sort_order = 5;
    // The sort order stays at 5, so the cover is still on top and the flag alone lets the child be
    // found.
    cover.get<ui::Image>()->raycast_target = false;
    EXPECT_EQ(events.object_at(scene, {20, 20}, screen), &child);
    EXPECT_EQ(events.object_at(scene, {-5, 20}, screen), nullptr);
}

TEST_F(UiEvents, MasksAndGroupsLimitWhereChildrenTakePointers) {
    auto& view = box("view", {100, 100}, {100, 100});
    view.add<ui::RectMask>();
    // The row starts 50 px left of the view, so it covers x 50..250 and y 140..160, while the mask
    // keeps x 100..200. The point {80, 150} is thus on the row yet cut off.
    auto& row = box("row", {-50, 40}, {200, 20}, &view);  // sticks out both sides
    EXPECT_EQ(events.object_at(scene, {150, 150}, screen), &row);
    EXPECT_EQ(events.object_at(scene, {80, 150}, screen), nullptr);  // outside the mask

    // The group sits on the view but counts for its children as well. The point is over both the
    // view's image and the row, so a null result means neither takes it.
    view.add<ui::CanvasGroup>().blocks_raycasts = false;
    EXPECT_EQ(events.object_at(scene, {150, 150}, screen), nullptr);
}

// The pad fills the screen, so every point here is on it and distance alone separates a tap from a
// drag.
TEST_F(UiEvents, DragStartsAtTheThresholdAndCancelsTheClick) {
    auto& pad = box("pad", {0, 0}, {400, 300});
    watch(pad, true);

    press({100, 100});
    move({109, 100});  // 9 px: still a tap
    release({109, 100});
    EXPECT_EQ(log, (Log{"press:pad", "release:pad", "click:pad"}));

    log.clear();
    press({100, 100});
    // Offsets of 6 and 8 give sqrt(36 + 64) = 10, so the threshold itself already counts as a
    // drag. The begin and the first drag are both reported for this one move.
    move({106, 108});  // exactly 10 px away
    move({120, 108});
    release({120, 108});
    // The release comes before the end of the drag, and no click follows. Releasing at the point
    // of the last move adds no further drag line.
    EXPECT_EQ(log, (Log{"press:pad", "begin:pad", "drag:pad", "drag:pad", "release:pad", "end:pad"}));
    EXPECT_FALSE(events.is_dragging(ui::kMousePointer));
}

TEST_F(UiEvents, DragOnAParentReleasesTheButtonUnderneath) {
    auto& list = box("list", {0, 0}, {400, 300});
    watch(list, true);
    auto& scroll = *list.get<ui::PointerHandler>();  // the list only scrolls
    // With these cleared the list handles drags only, so the log holds nothing but drag lines.
    scroll.on_press = scroll.on_release = scroll.on_click = nullptr;
    auto& row = box("row", {0, 100}, {400, 40}, &list);
    auto& button = row.add<ui::Button>();
    button.colors.fade_duration = 0.0f;
    int clicks = 0;
    button.on_click.add_listener([&] { ++clicks; });

    press({50, 120});
    EXPECT_TRUE(button.is_pressed());
    EXPECT_EQ(events.pressed_object(ui::kMousePointer), &row);
    // 30 px is past the threshold. The row has no drag handlers, so the drag goes up to its
    // parent, the list.
    move({50, 150});
    EXPECT_FALSE(button.is_pressed());  // let go as the list took over
    release({50, 120});                 // back over the button: still no click
    EXPECT_EQ(clicks, 0);
    // The second drag line comes from the release frame, in which the pointer also moved back from
    // y 150 to y 120.
    EXPECT_EQ(log, (Log{"begin:list", "drag:list", "drag:list", "end:list"}));

    tap({50, 120});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEvents, InactiveAndNonInteractableControlsDoNotAct) {
    auto& under = box("under", {0, 0}, {400, 300});
    watch(under);
    auto& obj = box("button", {100, 100}, {80, 40});
    auto& button = obj.add<ui::Button>();
    // No time passes for a colour fade in this test, so the tint has to change at once for the
    // comparison with the disabled colour.
    button.colors.fade_duration = 0.0f;
    int clicks = 0;
    button.on_click.add_listener([&] { ++clicks; });

    tap({120, 120});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.empty());

    button.interactable = false;  // still there: it swallows the tap
    tap({120, 120});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(obj.get<ui::Image>()->tint, button.colors.disabled);

    button.interactable = true;
    // Sits on the canvas object, so it disables the button from above while the button's own flag
    // is true again.
    auto& group = canvas_obj.add<ui::CanvasGroup>();
    group.interactable = false;
    tap({120, 120});
    EXPECT_EQ(clicks, 1);
    group.interactable = true;

    obj.set_active(false);  // gone: the tap reaches what is underneath
    tap({120, 120});
    EXPECT_EQ(clicks, 1);
    // The log was not cleared since the start, so these three lines also show that none of the
    // earlier taps got through to the box underneath.
    EXPECT_EQ(log, (Log{"press:under", "release:under", "click:under"}));

    // Deactivated between press and release: no click either.
    obj.set_active(true);
    press({120, 120});
    obj.set_active(false);
    release({120, 120});
    EXPECT_EQ(clicks, 1);
}

// The boxes cover x 0..100 and x 200..300. The second move stays inside the first box and must not
// log another enter; the last one, at x 350, is over neither.
TEST_F(UiEvents, MouseEntersAndLeavesAndTouchesHoverOnlyWhileDown) {
    auto& a = box("a", {0, 0}, {100, 100});
    auto& b = box("b", {200, 0}, {100, 100});
    for (auto* g : {&a, &b}) {
        auto& h = g->add<ui::PointerHandler>();
        h.on_enter = [this, n = g->name](const ui::PointerEvent&) { log.push_back("enter:" + n); };
        h.on_leave = [this, n = g->name](const ui::PointerEvent&) { log.push_back("leave:" + n); };
    }
    mouse({50, 50}, false);
    mouse({60, 50}, false);
    mouse({250, 50}, false);
    mouse({350, 50}, false);
    EXPECT_EQ(log, (Log{"enter:a", "leave:a", "enter:b", "leave:b"}));
    EXPECT_FALSE(events.pointer_over_ui(ui::kMousePointer));

    log.clear();
    mouse({50, 50}, false);
    frame({{7, {250, 50}, true, true, false}});  // a touch replaces the mouse
    // A finger has no hover once lifted, so its release also logs the leave. A mouse would stay
    // over the box.
    frame({{7, {250, 50}, false, false, true}});
    EXPECT_EQ(log, (Log{"enter:a", "leave:a", "enter:b", "leave:b"}));
}

TEST_F(UiEvents, TouchesAreTrackedPerFinger) {
    auto& left = box("left", {0, 0}, {200, 300});
    auto& right = box("right", {200, 0}, {200, 300});
    watch(left);
    watch(right);
    frame({{1, {50, 50}, true, true, false}});
    frame({{1, {50, 50}, true, false, false}, {2, {300, 50}, true, true, false}});
    frame({{1, {50, 50}, false, false, true}, {2, {300, 50}, true, false, false}});
    // The second finger is alone by now and still gets no click: having been down together with
    // another one counts until its own release.
    frame({{2, {300, 50}, false, false, true}});
    // Each finger presses and releases its own object; being down together
    // makes them a gesture (a pinch, a two-finger turn), so neither taps.
    EXPECT_EQ(log, (Log{"press:left", "press:right", "release:left", "release:right"}));
    log.clear();
    // A new finger after all were lifted taps normally, so the gesture leaves nothing behind.
    frame({{5, {50, 50}, true, true, false}});
    frame({{5, {50, 50}, false, false, true}});
    EXPECT_EQ(log, (Log{"press:left", "release:left", "click:left"}));

    // A finger that vanishes without a release ends without a click.
    log.clear();
    frame({{3, {50, 50}, true, true, false}});
    frame({});
    EXPECT_EQ(log, (Log{"press:left", "release:left"}));
}

// Every event of a frame counts, in order, as the runtime hands them over.
struct FrameEvents {
    const char* name;
    // The outer list holds frames, the inner one the events of a frame in order. An inner list may
    // be empty, which stands for a frame without input.
    std::vector<std::vector<ui::PointerInput>> frames;
    std::vector<std::string> log;
};

TEST_F(UiEvents, EveryPointerEventOfAFrameIsDispatchedInOrder) {
    using A = ui::PointerAction;
    constexpr auto M = ui::kMousePointer;
    // The third point is over neither box, so moving there only causes a leave.
    const glm::vec2 a{50, 50}, b{250, 50}, away{150, 250};
    for (auto* g : {&box("a", {0, 0}, {100, 100}), &box("b", {200, 0}, {100, 100})}) {
        auto& h = watch(*g, true);
        h.on_enter = [this, n = g->name](const ui::PointerEvent&) { log.push_back("enter:" + n); };
        h.on_leave = [this, n = g->name](const ui::PointerEvent&) { log.push_back("leave:" + n); };
    }
    // Ends without a leave because the mouse keeps hovering where it clicked. The finger version
    // below differs in just that last line. The press on the second box moves the hover first, so
    // leave and enter come before it.
    const Log two_clicks{"enter:a", "press:a", "release:a", "click:a", "leave:a",
                         "enter:b", "press:b", "release:b", "click:b"};
    const Log two_taps{"enter:a", "press:a", "release:a", "click:a", "leave:a",
                       "enter:b", "press:b", "release:b", "click:b", "leave:b"};
    // In the drag case the pointer goes from x 50 to x 80, past the 10 px threshold, so there is
    // no click. It is still inside the first box, which ends at x 100, so there is no leave
    // either.
    const FrameEvents cases[] = {
        {"TwoClicksInOneFrame", {{{M, A::Press, a}, {M, A::Release, a}, {M, A::Press, b}, {M, A::Release, b}}},
         two_clicks},
        {"ReleaseAndNextPressInOneFrame",
         {{{M, A::Press, a}}, {{M, A::Release, a}, {M, A::Move, b}, {M, A::Press, b}}, {{M, A::Release, b}}},
         two_clicks},
        {"FingerLiftedAndDownAgainInOneFrame",
         {{{4, A::Press, a}}, {{4, A::Release, a}, {4, A::Press, b}}, {{4, A::Release, b}}},
         two_taps},
        {"DragWithinOneFrame",
         {{{M, A::Press, a}, {M, A::Move, a + glm::vec2(30, 0)}, {M, A::Release, a + glm::vec2(30, 0)}}},
         {"enter:a", "press:a", "begin:a", "drag:a", "release:a", "end:a"}},
        {"HoverFollowsEachMove", {{{M, A::Move, a}, {M, A::Move, b}, {M, A::Move, away}}},
         {"enter:a", "leave:a", "enter:b", "leave:b"}},
        {"TwoFingersDownTogetherWithinOneFrameTapNothing",
         {{{1, A::Press, a}, {2, A::Press, b}, {1, A::Release, a}, {2, A::Release, b}}},
         {"enter:a", "press:a", "enter:b", "press:b", "release:a", "leave:a", "release:b", "leave:b"}},
        {"TwoFingersOneAfterTheOtherWithinOneFrameEachTap",
         {{{1, A::Press, a}, {1, A::Release, a}, {2, A::Press, b}, {2, A::Release, b}}}, two_taps},
        // The mouse leaves when a finger goes down; a finger's moves after its
        // release are nobody's.
        {"TouchReplacesTheMouse",
         {{{M, A::Move, a}}, {{7, A::Press, b}, {7, A::Release, b}, {7, A::Move, a}}, {}},
         {"enter:a", "leave:a", "enter:b", "press:b", "release:b", "click:b", "leave:b"}},
    };
    for (const FrameEvents& c : cases) {
        SCOPED_TRACE(c.name);
        // Hover and press state would otherwise run on from the previous case. The log is cleared
        // afterwards, so nothing logged during the reset can count towards the next case.
        events.reset();
        log.clear();
        for (const auto& f : c.frames) events.dispatch(scene, f, screen);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(events.pressed_object(M), nullptr);
    }
}

TEST_F(UiEvents, ToggleFlipsOnClickAndNotifiesOnlyOnChange) {
    auto& obj = box("toggle", {0, 0}, {50, 50});
    auto& check = box("check", {10, 10}, {30, 30}, &obj);
    // The check mark lies over the middle of the toggle, where the taps land. It must not be a
    // target, or it would be the object hit.
    check.get<ui::Image>()->raycast_target = false;
    auto& toggle = obj.add<ui::Toggle>();
    // Ties the image to the toggle's state, which starts off, so the image is disabled right away.
    toggle.set_graphic_on(*check.get<ui::Image>());
    std::vector<bool> heard;
    toggle.on_value_changed.add_listener([&](bool on) { heard.push_back(on); });
    EXPECT_FALSE(check.get<ui::Image>()->enabled());

    tap({25, 25});
    EXPECT_TRUE(toggle.is_on());
    EXPECT_TRUE(check.get<ui::Image>()->enabled());
    tap({25, 25});
    EXPECT_FALSE(toggle.is_on());
    toggle.set_is_on(false);  // no change, no call
    toggle.set_is_on_without_notify(true);
    EXPECT_TRUE(toggle.is_on());
    EXPECT_TRUE(check.get<ui::Image>()->enabled());
    toggle.set_is_on(false);
    // The entries come from the first tap, the second tap and the last setter call. The setter
    // that changed nothing and the silent one left no trace.
    EXPECT_EQ(heard, (std::vector<bool>{true, false, false}));

    toggle.interactable = false;
    tap({25, 25});
    EXPECT_FALSE(toggle.is_on());
}

class UiSliderEvents : public UiEvents {
protected:
    // Track 200 px wide at x 100..300; the handle slides along the same span.
    eng::GameObject& root = box("slider", {100, 100}, {200, 20});
    ui::Slider& slider = root.add<ui::Slider>();
    eng::GameObject& fill_area = scene.create("fill area", &root);
    eng::GameObject& fill = scene.create("fill", &fill_area);
    // Neither area is given a rect here. The expected positions count on both spanning the whole
    // slider, so value 3 of 10 puts the handle at 100 + 0.3 * 200 = 160.
    eng::GameObject& handle_area = scene.create("handle area", &root);
    eng::GameObject& handle = box("handle", {0, 0}, {20, 30}, &handle_area);
    std::vector<float> heard;

    void SetUp() override {
        fill.add<ui::RectTransform>().stretch_fill();
        fill.add<ui::Image>();
        // The slider moves the horizontal anchors with its value, so the 0 is only a start. The
        // vertical anchor and the centred pivot keep the handle in the middle of the track.
        handle.get<ui::RectTransform>()->set_fixed({0, 0.5f}, {20, 30});
        handle.get<ui::RectTransform>()->pivot = {0.5f, 0.5f};
        slider.set_fill_rect(*fill.get<ui::RectTransform>());
        slider.set_handle_rect(*handle.get<ui::RectTransform>());
        slider.set_range(0.0f, 10.0f);
        slider.set_whole_numbers(true);
        // Added last, so value changes made while setting up are not in the list the tests
        // compare.
        slider.on_value_changed.add_listener([&](float v) { heard.push_back(v); });
    }
};

TEST_F(UiSliderEvents, TapJumpsAndDraggingTheHandleFollowsIt) {
    tap({160, 110});  // 30% along
    EXPECT_FLOAT_EQ(slider.value(), 3.0f);
    EXPECT_FLOAT_EQ(fill.get<ui::RectTransform>()->anchor_max.x, 0.3f);
    EXPECT_FLOAT_EQ(handle.get<ui::RectTransform>()->anchor_min.x, 0.3f);
    auto at = events.screen_point_of(handle, screen);
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->x, 160.0f, 1e-3f);

    // Grab the handle off-centre: it keeps its offset under the finger.
    press({165, 110});
    EXPECT_FLOAT_EQ(slider.value(), 3.0f);
    // Less the 5 px offset this is x 165, or 3.25, which rounds to 3 and is not heard. Taken
    // without the offset it would be 3.5, on the edge of the next value.
    move({170, 112});  // below the drag threshold, sliders follow at once
    move({205, 112});
    release({205, 112});
    EXPECT_FLOAT_EQ(slider.value(), 5.0f);
    // The button is reported as held but not as newly pressed, and that is not enough to take hold
    // of the slider again.
    move({400, 112});
    EXPECT_FLOAT_EQ(slider.value(), 5.0f);  // no longer pressed

    press({20, 110});  // outside: nothing
    release({20, 110});
    press({280, 110});
    EXPECT_FLOAT_EQ(slider.value(), 9.0f);
    move({900, 110});  // dragged past the end clamps
    release({900, 110});
    EXPECT_FLOAT_EQ(slider.value(), 10.0f);
    EXPECT_EQ(heard, (std::vector<float>{3.0f, 5.0f, 9.0f, 10.0f}));
}

// With whole numbers on, 7.4 and 7.2 both become 7, while -3 and 12 clamp to the ends of 0..10.
// The first 7 is missing from the heard values because it was set silently.
TEST_F(UiSliderEvents, SettersClampRoundAndNotifyOnlyWhenAsked) {
    slider.set_value_without_notify(7.4f);
    EXPECT_FLOAT_EQ(slider.value(), 7.0f);
    EXPECT_FLOAT_EQ(fill.get<ui::RectTransform>()->anchor_max.x, 0.7f);
    slider.set_value(7.2f);  // rounds to the same value: silent
    slider.set_value(-3.0f);
    slider.set_value(12.0f);
    EXPECT_EQ(heard, (std::vector<float>{0.0f, 10.0f}));
    slider.interactable = false;
    tap({160, 110});
    EXPECT_FLOAT_EQ(slider.value(), 10.0f);
}

TEST(UiWorldEvents, WorldCanvasIsHitThroughItsCamera) {
    const glm::vec2 screen{400.0f, 300.0f};
    eng::Scene scene("world");
    ui::EventSystem events;
    auto& cam_obj = scene.create("camera");
    cam_obj.local_position = {0.0f, 1.0f, -8.0f};  // looking along the canvas forward
    cam_obj.look_at({0.0f, 0.0f, 0.0f});
    auto& cam = cam_obj.add<eng::Camera>();

    // 400x200 canvas units at 0.01 world units each, tilted back 30 degrees.
    auto& canvas_obj = scene.create("board");
    canvas_obj.local_rotation = glm::angleAxis(glm::radians(-30.0f), glm::vec3(1, 0, 0));
    canvas_obj.local_scale = glm::vec3(0.01f);
    auto& canvas = canvas_obj.add<ui::Canvas>();
    canvas.render_mode = ui::RenderMode::WorldSpace;
    canvas.set_world_camera(cam);
    canvas_obj.add<ui::RectTransform>().size_delta = {400.0f, 200.0f};

    auto& obj = scene.create("button", &canvas_obj);
    // The position counts from the canvas centre, so the button covers x 50..150 and y 20..80 in
    // canvas units. The point at x 160 used below is 10 units past its right edge.
    obj.add<ui::RectTransform>().set_fixed({0.5f, 0.5f}, {100.0f, 60.0f}, {100.0f, 50.0f});
    obj.add<ui::Image>();
    auto& button = obj.add<ui::Button>();
    int clicks = 0;
    button.on_click.add_listener([&] { ++clicks; });

    // Where the button's centre and a point beside it are in the world.
    auto world = [&](glm::vec2 canvas_units) {
        // Needs no translation, because the canvas has no parent and stays at the origin. The
        // factor repeats its scale and has to change with it.
        return canvas_obj.local_rotation * glm::vec3(canvas_units * 0.01f, 0.0f);
    };
    glm::vec2 centre = glm::vec2(cam.world_to_screen(world({100, 50}), screen));
    glm::vec2 beside = glm::vec2(cam.world_to_screen(world({160, 50}), screen));
    ASSERT_GT(centre.x, 200.0f);  // canvas +x reads to the right

    auto reported = events.screen_point_of(obj, screen);
    ASSERT_TRUE(reported);
    EXPECT_NEAR(reported->x, centre.x, 0.01f);
    EXPECT_NEAR(reported->y, centre.y, 0.01f);
    // The canvas has no graphic of its own, so next to the button there is nothing to hit.
    EXPECT_EQ(events.object_at(scene, beside, screen), nullptr);

    auto tap = [&](glm::vec2 p) {
        std::vector<ui::Pointer> down{{ui::kMousePointer, p, true, true, false}};
        std::vector<ui::Pointer> up{{ui::kMousePointer, p, false, false, true}};
        events.process(scene, down, screen);
        events.process(scene, up, screen);
    };
    tap(centre);
    tap(beside);
    EXPECT_EQ(clicks, 1);

    // An overlay over the same spot comes first.
    auto& overlay = scene.create("overlay");
    overlay.add<ui::Canvas>();
    auto& cover = scene.create("cover", &overlay);
    cover.add<ui::Image>();
    EXPECT_EQ(events.object_at(scene, centre, screen), &cover);

    // Without its camera the world canvas takes no pointers.
    overlay.set_active(false);
    // Finding the button again first shows that the null result below comes from the camera and
    // not from the overlay.
    EXPECT_EQ(events.object_at(scene, centre, screen), &obj);
    canvas.world_camera.reset();
    EXPECT_EQ(events.object_at(scene, centre, screen), nullptr);
}

}  // namespace

