// The spoken result in a real draw: each drawn ball said as it leaves, with
// its name, then the whole result once on the board; nothing at all while the
// setting or the sound is off. Synthesis and playing run on the headless
// dummy audio device as on a phone.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "appearance/ball_names.hpp"
#include "appearance/name_list.hpp"
#include "appearance/spoken_text.hpp"
#include "engine/audio/speech_queue.hpp"
#include "engine/prefs/store.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "machine_helpers.hpp"
#include "platform/platform.hpp"
#include "platform/speech.hpp"

using namespace machine_tests;

namespace {

std::size_t speech_plays(HeadlessApp& app) {
    std::size_t n = 0;
    for (const auto& r : app.rt().platform().audio().recent_plays()) n += r.sound == "speech";
    return n;
}

TEST(SpeechDraw, DrawnBallsAndTheResultAreSaidOnlyWithSpeechAndSoundOn) {
    struct Case {
        const char* what;
        const char* speech;  // nullptr: key absent
        int sound;
        bool says;
    } cases[] = {
        {"speech on", "1", 0, true},
        {"speech off by default", nullptr, 0, false},
        {"speech off", "0", 0, false},
        {"sound switched off", "1", 1, false},
    };
    const std::string names = plk::with_listed_names("", {"Ann", "Bob", "Cy", "Di", "Ed"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppConfig cfg = config_for(Plan{"1*10*2*1", "", "", ""}, 5);
        cfg.prefs.push_back({"yu_yan", "EN"});
        cfg.prefs.push_back({plk::names_record_key(), names});
        if (c.speech) cfg.prefs.push_back({"speech", c.speech});
        HeadlessApp app(cfg);
        // The sound switch stores an int.
        app.rt().prefs().set_int("sound", c.sound);
        ASSERT_TRUE(app.run_until_state("BIAN_JI", 600));
        ASSERT_TRUE(draw_to_board(app));
        const std::string drawn = plk::camera_0::jg_shu;
        const auto balls = numbers_of(drawn);
        ASSERT_EQ(balls.size(), 2u);

        auto& q = eng::speech_queue();
        std::vector<std::string> want;
        if (c.says) {
            const auto entries = plk::split_names_record(names);
            for (int b : balls) want.push_back(plk::spoken_ball(b, plk::name_for_ball(entries, b), plk::Language::EN));
            want.push_back(plk::spoken_result(drawn, entries, plk::Language::EN, {1}));
            // Each text plays after the one before it has: that takes the sound's own time.
            ASSERT_TRUE(app.run_until(
                [&] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    return q.spoken() >= want.size() && q.waiting() == 0;
                },
                60 * 300))
                << "spoken " << q.spoken() << ", waiting " << q.waiting();
        } else {
            app.frames(120);
            EXPECT_EQ(q.waiting(), 0u);
        }
        EXPECT_EQ(std::vector<std::string>(q.spoken_texts().begin(), q.spoken_texts().end()), want);
        EXPECT_EQ(q.spoken(), want.size());
        EXPECT_EQ(speech_plays(app), want.size());
        ASSERT_TRUE(close_board(app));
    }
}

// Stop ends the announcements: what was still waiting to be said is dropped.
TEST(SpeechDraw, StoppingADrawDropsWhatWasStillToBeSaid) {
    AppConfig cfg = config_for(Plan{"1*10*3*1", "", "", ""}, 3);
    cfg.prefs.push_back({"speech", "1"});
    HeadlessApp app(cfg);
    ASSERT_TRUE(app.run_until_state("BIAN_JI", 600));
    auto& q = eng::speech_queue();
    ASSERT_TRUE(app.press("create_balls"));
    ASSERT_TRUE(app.run_until_state("BLOOM", 60 * 10));
    q.say("en", "still to be said");
    ASSERT_EQ(q.waiting(), 1u);
    ASSERT_TRUE(app.press("stop_balls"));
    EXPECT_EQ(q.waiting(), 0u);
    ASSERT_TRUE(app.run_until_state("BIAN_JI", 60 * 10));
    app.frames(120);
    for (const auto& t : q.spoken_texts()) EXPECT_NE(t, "still to be said");
}

// A text that finishes while the app is in the background is dropped, not
// played on return.
TEST(SpeechDraw, NothingIsSaidWhileTheAppIsInTheBackground) {
    AppConfig cfg = config_for(Plan{"1*10*1*1", "", "", ""}, 3);
    cfg.prefs.push_back({"speech", "1"});
    HeadlessApp app(cfg);
    ASSERT_TRUE(app.run_until_state("BIAN_JI", 600));
    auto& q = eng::speech_queue();
    auto& in = app.rt().platform().inject();
    q.say("en", "first");
    ASSERT_EQ(q.waiting(), 1u);
    ASSERT_TRUE(in.app_event(plat::AppEventKind::WillBackground) && in.app_event(plat::AppEventKind::DidBackground));
    app.frames(1);
    // Done synthesizing, yet nothing may play.
    ASSERT_TRUE(app.run_until([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return q.waiting() == 0;
    }));
    EXPECT_EQ(q.spoken(), 0u);
    q.say("en", "asked in the background");
    EXPECT_EQ(q.waiting(), 0u);
    ASSERT_TRUE(in.app_event(plat::AppEventKind::WillForeground) && in.app_event(plat::AppEventKind::DidForeground));
    app.frames(30);
    EXPECT_EQ(speech_plays(app), 0u);
}

// The settings sheet's switch: off on a fresh install, each press stores the
// other state, and a stored "on" shows as on when the sheet opens.
TEST(SpeechDraw, TheSettingsSwitchStoresAndShowsTheSetting) {
    struct Case {
        const char* stored;  // nullptr: key absent
        std::vector<int> after_presses;
    } cases[] = {{nullptr, {1, 0}}, {"1", {0, 1}}};
    for (const auto& c : cases) {
        AppConfig cfg;
        cfg.prefs.push_back({"yu_yan", "EN"});
        if (c.stored) cfg.prefs.push_back({"speech", c.stored});
        HeadlessApp app(cfg);
        ASSERT_TRUE(app.run_until_state("BIAN_JI", 600));
        ASSERT_TRUE(app.run_until([&] { return app.press("kai_settings"); }, 60));
        app.frames(25);
        auto label = [&]() -> std::string {
            const auto found = app.scene().find_all_named("sz_speech");
            auto* t = found.size() == 1 ? found[0]->get<ui::Toggle>() : nullptr;
            return t ? (t->is_on() ? "On" : "Off") : "<no switch>";
        };
        EXPECT_EQ(label(), c.stored ? "On" : "Off");
        for (int want : c.after_presses) {
            ASSERT_TRUE(app.press("sz_speech"));
            app.frames(2);
            EXPECT_EQ(eng::speech_switched_on(), want == 1);
            EXPECT_EQ(label(), want ? "On" : "Off");
        }
    }
}

}  // namespace
