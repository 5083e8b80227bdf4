// The sound switch and volume as the click copies obey them, the long press in
// game time, and the dimmed "Image" pictures of a button that cannot be pressed.
#include <gtest/gtest.h>

#include "engine/audio/one_shot_sound.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/gfx/sprites.hpp"
#include "engine/prefs/store.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_context.hpp"
#include "headless_app.hpp"
#include "platform/input.hpp"
#include "platform/platform.hpp"
#include "settings/active_by_holding.hpp"
#include "settings/click_sound.hpp"
#include "settings/sound_by_pt.hpp"
#include "settings/sz_by_enable.hpp"
#include "settings/sz_c_color_by_on_off.hpp"
#include "settings/sz_sound.hpp"

using testing_app::AppConfig;
using testing_app::HeadlessApp;

namespace {

// A running total that is never reset here, so tests read it before an action and compare the
// difference afterwards.
std::uint64_t plays(HeadlessApp& app) { return app.rt().platform().audio().sounds_started(); }

// One click copy, stepped until it has gone; what it did.
struct Click {
    bool played = false;
    float volume = 0.0f;
    bool gone = false;
    float pitch = 0.0f;  // of the last play the device recorded
};
// Makes one copy of the prefab, steps a frame so its sound can start, reads the result, then steps
// 30 more and checks that the copy has gone. It never removes the copy itself, so `gone` reports
// the copy's own clean-up. The `pitch` is meaningful only when `played` is true: for a silent copy
// it belongs to an earlier play, or is 0 if there was none.
Click click_once(HeadlessApp& app, const eng::Prefab& prefab = plk::click_sound_prefab()) {
    auto& copy = app.scene().instantiate(prefab);
    // Holds the object alive through the first frame, so the component pointer `s` can still be
    // read after stepping.
    auto keep = copy.shared_from_this();
    std::weak_ptr<eng::GameObject> seen = keep;
    auto* s = copy.get<eng::OneShotSound>();
    app.frames(1);
    const auto& recent = app.rt().platform().audio().recent_plays();
    Click c{s->played(), s->played_volume(), false, recent.empty() ? 0.0f : recent.back().pitch};
    // Dropped before the long wait: a strong reference kept here would stop the weak one from ever
    // expiring.
    keep.reset();
    app.frames(30);
    // Either outcome counts: the memory is released, or something still holds an object already
    // marked destroyed. The order matters, since locking an expired pointer gives null.
    c.gone = seen.expired() || seen.lock()->destroyed();
    return c;
}

}  // namespace

TEST(SoundSwitch, ClickCopiesObeyTheStoredSwitchAndVolumeAndAlwaysGo) {
    // The plain click and its pitched twin obey the same switch and volume.
    const eng::Prefab templates[] = {plk::click_sound_prefab(), plk::pitched_click_prefab("xuan_sound", 1.25f)};
    struct Case {
        const char* sound;   // nullptr: key absent
        const char* volume;  // nullptr: key absent
        bool plays;
        // The copy's own volume times the stored one, where an absent key counts as 1: 0.7 alone,
        // or 0.7 * 0.5 = 0.35. It is 0 where nothing plays.
        float volume_asked;
    };
    // An absent switch and a stored 0 both mean sound on. The row with 5 shows that other values
    // mute too, not just the 1 that the switch writes.
    const Case cases[] = {
        {nullptr, nullptr, true, 0.7f}, {"0", nullptr, true, 0.7f}, {"1", nullptr, false, 0.0f},
        {"5", nullptr, false, 0.0f},    {"0", "0.5", true, 0.35f},
    };
    for (const auto& t : templates)
    for (const auto& c : cases) {
        // A new app for each row, so that "absent" rows do not find keys stored by an earlier one.
        HeadlessApp app;
        auto& p = app.rt().prefs();
        if (c.sound) p.set_int(plk::kSoundKey, std::stoi(c.sound));
        if (c.volume) p.set_float(plk::kSoundVolumeKey, std::stof(c.volume));
        const auto before = plays(app);
        // The game paused: the copy still goes, on real time.
        eng::time().time_scale = 0.0f;
        Click k = click_once(app, t);
        SCOPED_TRACE(t.name + " sound=" + (c.sound ? c.sound : "absent") + " volume=" + (c.volume ? c.volume : "absent"));
        EXPECT_EQ(k.played, c.plays);
        EXPECT_EQ(plays(app) - before, c.plays ? 1u : 0u);
        EXPECT_NEAR(k.volume, c.volume_asked, 1e-5f);
        if (c.plays) {
            EXPECT_FLOAT_EQ(k.pitch, t.name == "xuan_sound" ? 1.25f : 1.0f);
        }
        EXPECT_TRUE(k.gone) << "a copy removes itself after its lifetime, silent or not, paused or not";
    }
}

TEST(SoundByPt, PlaysItsPlatformClipAtItsPitchOrKeepsThePreparedOne) {
    struct Case {
        const char* name;
        // An empty list leaves the clip and the pitch set on the sound component as they were, and
        // `an_speed` is then ignored: the second row asks for 1.5 but gets 0.8.
        std::vector<eng::Clip> an;
        float an_speed;
        const char* clip;  // what plays
        float pitch;
    };
    const Case cases[] = {
        {"one clip", {eng::Clip::Pop}, 1.5f, "pop", 1.5f},
        {"no clip", {}, 1.5f, "click", 0.8f},  // the prepared clip and pitch
        {"pitch 1", {eng::Clip::BallHit}, 1.0f, "ball_hit", 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessApp app;
        eng::Prefab t{"by_pt", [&c](eng::GameObject& g) {
                          auto& s = g.add<eng::OneShotSound>(eng::Clip::Click, 0.7f);
                          s.pitch = 0.8f;
                          s.real_time = true;
                          s.lifetime = 0.2f;
                          auto& pt = g.add<plk::sound_by_pt>();
                          // Both platforms get the same clips, and the same pitch below, so the
                          // expected result does not depend on which list is picked.
                          pt.sounds_an = pt.sounds_ios = c.an;
                          pt.an_speed = pt.ios_speed = c.an_speed;
                      }};
        Click k = click_once(app, t);
        // Must stop the case here on failure, because the next line takes the last recorded play
        // and that list could be empty.
        ASSERT_TRUE(k.played);
        EXPECT_EQ(app.rt().platform().audio().recent_plays().back().sound, c.clip);
        EXPECT_FLOAT_EQ(k.pitch, c.pitch);
        EXPECT_TRUE(k.gone);
    }
}

TEST(SoundByPt, BallSetEditorSelectsHigherAndDeselectsLower) {
    HeadlessApp app;
    ASSERT_TRUE(app.press("sz_add_ball_btn"));
    app.frames(25);
    // A reference to the device's live list, so `back()` inside the loop sees the play each new
    // tap has just added.
    const auto& recent = app.rt().platform().audio().recent_plays();
    // Ball 50 is outside the default set, so the first tap selects it.
    const std::string ball = "/UI_S/xuan_add_ball/panel/xuan_add_ball_content/ball_list/shu_zi_view/all_balls_pa/50";
    std::vector<float> pitches;
    for (int i = 0; i < 2; ++i) {
        const auto before = plays(app);
        ASSERT_TRUE(app.press(ball));
        app.frames(3);
        // Exactly one new sound per tap, which makes the last recorded play certain to be this
        // tap's.
        ASSERT_EQ(plays(app), before + 1);
        EXPECT_EQ(recent.back().sound, "click");
        pitches.push_back(recent.back().pitch);
    }
    // Compared in order: the first tap selects and the second, on the same ball, deselects.
    EXPECT_EQ(pitches, (std::vector<float>{plk::kSelectPitch, plk::kDeselectPitch}));
}

TEST(SoundSwitch, PressedTwiceFromAFreshInstallStoresOneThenZeroAndPaintsItsIcon) {
    HeadlessApp app;
    auto& p = app.rt().prefs();
    ASSERT_FALSE(p.has_key(plk::kSoundKey));
    auto* sw_obj = app.scene().find("UI_S/home_bar/sz_sound");
    ASSERT_NE(sw_obj, nullptr);
    auto* sw = sw_obj->get<plk::sz_sound>();
    ASSERT_NE(sw, nullptr);
    auto* sprites = ui::context().sprites;
    ASSERT_NE(sprites, nullptr);
    // Compares texture addresses, not pixels: the switch must show the shared icon itself, and a
    // copy with the same look would fail.
    auto icon_is = [&](gfx::Icon i) { return sw->if_sound->sprite.texture.get() == &sprites->icon(i); };
    EXPECT_TRUE(icon_is(gfx::Icon::SoundOn));

    const auto before = plays(app);
    ASSERT_TRUE(app.press("sz_sound"));
    app.frames(2);
    // The fallback of -1 keeps a missing key apart from a stored 0 or 1.
    EXPECT_EQ(p.get_int(plk::kSoundKey, -1), 1);
    EXPECT_TRUE(icon_is(gfx::Icon::SoundOff));
    EXPECT_EQ(sw->if_sound->color, sw->off_c);
    EXPECT_EQ(plays(app), before) << "the press's click starts after the switch: muting is not heard";

    ASSERT_TRUE(app.press("sz_sound"));
    app.frames(2);
    EXPECT_EQ(p.get_int(plk::kSoundKey, -1), 0);
    EXPECT_TRUE(icon_is(gfx::Icon::SoundOn));
    EXPECT_EQ(sw->if_sound->color, sw->on_c);
    // One more than at the start, not two, because the first press added nothing.
    EXPECT_EQ(plays(app), before + 1) << "switching on is heard";
}

TEST(SoundSwitch, HomeButtonClicksGoThroughTheClickSound) {
    HeadlessApp app;
    const auto before = plays(app);
    ASSERT_TRUE(app.press("kai_settings"));
    app.frames(20);
    EXPECT_EQ(plays(app), before + 1);
    // Written straight to the store without pressing the switch, so the next click has to read the
    // setting afresh.
    app.rt().prefs().set_int(plk::kSoundKey, 1);
    ASSERT_TRUE(app.press("fa_mail"));
    app.frames(2);
    EXPECT_EQ(plays(app), before + 1) << "muted: the feedback button is silent";
}

TEST(LongPress, ShowsOnlyAfterItsHoldTimeInGameTime) {
    HeadlessApp app;
    auto& s = app.scene();
    auto& canvas = *s.find("UI_S");
    auto& control = ui::node(s, "hold_me", &canvas, ui::RectLayout::centered({300.0f, 300.0f}));
    control.add<ui::Image>();
    auto& shows = s.create("help_obj");
    shows.set_active(false);
    // Needs 0.5 s of holding. Frames here are 1/60 s, so the 18-frame holds below reach 0.3 s and
    // fall short.
    auto& hold = plk::make_long_press(control, 0.5f, shows);
    app.frames(1);
    const glm::vec2 mid = app.rt().screen_size() * 0.5f;
    auto& injector = app.rt().platform().inject();

    // Held 0.3 s, released: nothing; the next press counts from 0 again.
    injector.mouse_button(plat::MouseButton::Left, true, mid);
    app.frames(18);
    injector.mouse_button(plat::MouseButton::Left, false, mid);
    app.frames(2);
    EXPECT_FALSE(shows.active_self());
    // Release clears the time gathered so far.
    EXPECT_FLOAT_EQ(hold.add_time, 0.0f);
    injector.mouse_button(plat::MouseButton::Left, true, mid);
    app.frames(18);
    EXPECT_FALSE(shows.active_self()) << "the second hold starts from 0, not from 0.3";

    // Paused: held for 2 s of frames, game time stands still, it never completes.
    eng::time().time_scale = 0.0f;
    app.frames(120);
    EXPECT_FALSE(shows.active_self());
    eng::time().time_scale = 1.0f;
    // The pause froze the count at 0.3 s without clearing it, so 14 frames (about 0.23 s) bring it
    // to about 0.53 s, past the 0.5 s needed. From 0 they would not be enough.
    app.frames(14);
    EXPECT_TRUE(shows.active_self());
    injector.mouse_button(plat::MouseButton::Left, false, mid);
    app.frames(2);
    EXPECT_TRUE(shows.active_self()) << "not hidden again on release";
}

TEST(Dimming, OnlyThePictureNamedImageDimsWhileTheButtonCannotBePressed) {
    HeadlessApp app;
    auto& s = app.scene();
    auto& canvas = *s.find("UI_S");
    auto& b = ui::button(s, "dim_me", &canvas, ui::RectLayout::centered({300.0f, 120.0f}), "x", ui::primary_look(), [] {});
    auto& named = ui::node(s, "Image", &b.game_object(), ui::RectLayout::fill()).add<ui::Image>();
    auto& other = ui::node(s, "Picture", &b.game_object(), ui::RectLayout::fill()).add<ui::Image>();
    // Nested one level deeper, to show that the search by name goes below the button's direct
    // children.
    auto& deep = ui::node(s, "Image", &named.game_object(), ui::RectLayout::fill()).add<ui::Image>();
    // Three different colour channels and full alpha, so a change to anything but alpha would
    // show.
    named.color = other.color = deep.color = {0.2f, 0.4f, 0.6f, 1.0f};
    b.interactable = false;
    b.game_object().add<plk::sz_c_color_by_on_off>();
    app.frames(1);
    EXPECT_FLOAT_EQ(named.color.a, 0.3f);
    EXPECT_FLOAT_EQ(deep.color.a, 0.3f);
    EXPECT_FLOAT_EQ(other.color.a, 1.0f);
    EXPECT_EQ(glm::vec3(named.color), glm::vec3(0.2f, 0.4f, 0.6f));
    b.interactable = true;
    // Nothing is called to refresh the pictures: one frame after `interactable` changes, the
    // component has followed it by itself.
    app.frames(1);
    EXPECT_FLOAT_EQ(named.color.a, 1.0f);
    EXPECT_FLOAT_EQ(other.color.a, 1.0f);
}

TEST(ShowAndHideLists, FollowTheirObjectBeingShownAndHidden) {
    HeadlessApp app;
    auto& s = app.scene();
    auto& a = s.create("a");
    auto& b = s.create("b");
    auto& c = s.create("c");
    auto& d = s.create("d");
    b.set_active(false);
    auto& holder = s.create("holder");
    // Hidden before the component is added, so the lists are filled by the time the holder is
    // first shown.
    holder.set_active(false);
    auto& lists = holder.add<plk::sz_by_enable>();
    lists.objs_on_enable = {b.ref()};
    lists.objs_off_enable = {a.ref()};
    lists.objs_on_disable = {c.ref()};
    // `b` is also in the list of objects shown on enable, so it is followed both ways: hidden,
    // shown with the holder, then hidden with it.
    lists.objs_off_disable = {d.ref(), b.ref()};
    // Each object starts in the state opposite to the one expected of it, so no check can pass
    // without a change.
    c.set_active(false);
    holder.set_active(true);
    app.frames(1);
    EXPECT_TRUE(b.active_self());
    EXPECT_FALSE(a.active_self());
    holder.set_active(false);
    app.frames(1);
    EXPECT_TRUE(c.active_self());
    EXPECT_FALSE(d.active_self());
    EXPECT_FALSE(b.active_self());
}

TEST(KitClicks, CloseBackTabPageAndQuestionButtonsClickOnce) {
    struct Case {
        const char* name;
        // Pressed in order before the control under test; empty when the control is already on the
        // home screen.
        std::vector<const char*> to_reach;
        const char* control;
    };
    const Case cases[] = {
        {"settings close", {"kai_settings"}, "settings_sheet_close"},
        {"history close", {"kai_li_shi"}, "li_shi_close"},
        {"names close", {"kai_names"}, "names_close"},
        {"slots close", {"kai_save_date"}, "save_date_close"},
        {"background close", {"kai_bg"}, "sz_bg_close"},
        {"ball set back", {"sz_add_ball_btn"}, "xuan_add_ball_close"},
        {"keypad close", {"kai_bloom_time"}, "keypad_close"},
        {"names clear, no", {"kai_names", "shan_names"}, "shan_names_no"},
        {"colours clear, no", {"kai_colours", "shan_colors"}, "shan_colors_no"},
        {"names tab", {"kai_names"}, "zi_mu_tab"},
        {"names list page", {"kai_names", "kai_cha_name"}, "jia_btn"},
        {"names list back", {"kai_names", "kai_cha_name"}, "cha_name_back"},
        {"colour tab", {"kai_colours"}, "colour_letters"},
        {"slot category", {"kai_save_date"}, "save_lei_1"},
        {"background default", {"kai_bg"}, "back_bg_color"},
        {"ball set mode", {"sz_add_ball_btn"}, "xuan_qu_jia"},
        {"keypad key", {"kai_bloom_time"}, "key_5"},
        {"insert chooser cancel", {"jia_obj"}, "jia_xuan_close"},
        {"camera lock", {}, "sz_tog_date"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessApp app;
        app.frames(2);
        for (const char* p : c.to_reach) {
            ASSERT_TRUE(app.press(p)) << p;
            // Gives the opened panel time to settle before the next press.
            app.frames(25);
        }
        // Read after the way in, so the clicks of those presses are not counted.
        const auto before = plays(app);
        ASSERT_TRUE(app.press(c.control));
        app.frames(3);
        // Catches a silent control as well as one that clicks twice.
        EXPECT_EQ(plays(app), before + 1);
        EXPECT_EQ(app.rt().platform().audio().recent_plays().back().sound, "click");
    }
}
