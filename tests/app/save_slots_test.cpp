// The save-slot sheet through its real controls: default labels and pages,
// saving under a name (separators never stored) and loading back plans,
// names and colours, old four-field plan slots, and a kill during slot work.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "appearance/ball_colors.hpp"
#include "appearance/ball_names.hpp"
#include "appearance/qiu_jie_tu.hpp"
#include "core/text_util.hpp"
#include "editor/plan_checks.hpp"
#include "editor/save_date.hpp"
#include "editor/save_slots.hpp"
#include "editor_helpers.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/gfx/image.hpp"
#include "engine/gfx/read_pixels.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/slider.hpp"
#include "kill_harness.hpp"
#include "platform/platform.hpp"

using namespace editor_tests;

namespace {

const std::string kPanel = "/UI_S/save_date/panel/save_date_content/save_date_panel";
// Each button object carries its slot number over all pages, not its place on the page, so a path
// such as slots/7 exists only while page 2 is shown.
std::string slot_button(int i) { return kPanel + "/slots/" + std::to_string(i); }

// Fixture that runs the whole app and works the sheet by pressing its controls. Its helpers hold
// fatal assertions, and such a failure leaves only the helper it happens in: the test body carries
// on with its next line.
class Slots : public ::testing::Test {
protected:
    std::unique_ptr<HeadlessApp> app;

    void start(AppConfig c) {
        // The new app is built before the old one held here is destroyed, so a test that starts
        // several calls app.reset() in between.
        app = std::make_unique<HeadlessApp>(std::move(c));
        ASSERT_TRUE(app->run_until_state("BIAN_JI"));
    }
    // Started in the play scene, so the language key is the one given here.
    void start(std::vector<std::pair<std::string, std::string>> prefs = {}, std::string yu_yan = "EN") {
        AppConfig c;
        c.prefs = std::move(prefs);
        c.prefs.push_back({"yu_yan", std::move(yu_yan)});
        start(c);
    }
    prefs::store& store() { return app->rt().prefs(); }
    // Looked up afresh on each call, so a test keeps no reference to a panel of an earlier app.
    plk::save_date& panel() { return *app->scene().find_any(kPanel)->get<plk::save_date>(); }
    void open() {
        ASSERT_TRUE(machine_tests::press_when_shown(*app, "kai_save_date"));
        app->frames(30);
    }
    void press(const std::string& what) {
        ASSERT_TRUE(app->press(what)) << what;
        app->frames(2);
    }
    std::string label(int i) { return text_at(*app, slot_button(i) + "/label"); }
    // The slot at position i of the shown page, by its button's current name.
    void select(int slot) {
        // With six slots to a page, slot 8 is button 2 of its page (8 % 6).
        const int i = slot % plk::kSlotsPerPage;
        // Catches a wrong page before the press: on page 1, button 2 is named "2" and not "8".
        ASSERT_EQ(panel().buttons[static_cast<std::size_t>(i)]->game_object().name, std::to_string(slot));
        press(slot_button(slot));
        // The panel keeps the number over all pages, so slot 8 reads back as 8 and not as 2.
        ASSERT_EQ(panel().xuan_date_shu, slot);
    }
    // Pages count from 1. This only walks forward: from a later page the loop does nothing and the
    // check below fails.
    void to_page(int page) {
        while (panel().ye_shu < page) press(kPanel + "/pager/jia_btn");
        ASSERT_EQ(panel().ye_shu, page);
    }
    // 0 is plans, 1 is names, 2 is colours. A change of category is expected to show page 1 again;
    // the tests go from page 2 of the names straight to slot 0 of the colours.
    void category(int c) { press(kPanel + "/save_lei/save_lei_" + std::to_string(c)); }
    plat::InputInjector& in() { return app->rt().platform().inject(); }
    ui::InputField& field() { return *panel().save_date_name_txt; }
    // Opens the save dialog, replaces the name with `typed` then `pasted`, saves.
    void save_as(const std::string& typed, const std::string& pasted = "") {
        press(kPanel + "/foot/save_btn");
        ASSERT_TRUE(shown(*app, "/modal/card/save_date_name_txt"));
        press("/modal/card/save_date_name_txt");
        ASSERT_TRUE(field().is_focused());
        // Select all, then Backspace: text already in the field would otherwise end up in the
        // saved name. The keys need the focus checked just above.
        ASSERT_TRUE(in().key_tap("A", {.ctrl = true}));
        app->frames(1);
        ASSERT_TRUE(in().key_tap("Backspace"));
        app->frames(1);
        if (!typed.empty()) {
            ASSERT_TRUE(in().text(typed));
            app->frames(1);
        }
        if (!pasted.empty()) {
            // Pasting is a second way into the field, so separators have to be stripped here as
            // well as from typed text.
            app->rt().platform().clipboard().set_text(pasted);
            ASSERT_TRUE(in().key_tap("V", {.ctrl = true}));
            app->frames(1);
        }
        press("/modal/card/buttons/save_yes");
        ASSERT_FALSE(shown(*app, "/modal/card/save_date_name_txt"));
        // Answering also clears the notice out of the way of the next press.
        ASSERT_TRUE(app->answer_dialog()) << "the save is confirmed";
    }
    // A slot that loads is confirmed; one whose value cannot be loaded says nothing.
    void load(bool loads = true) {
        // Asserted for slots that cannot be loaded too: the button is enabled for a slot with any
        // stored value, and the value is judged only on the press.
        ASSERT_TRUE(can_press(*app, kPanel + "/foot/load_btn"));
        press(kPanel + "/foot/load_btn");
        EXPECT_EQ(app->answer_dialog(), loads) << "the notice of a load";
    }
};

TEST_F(Slots, LabelsPagesSliderEndsAndTip) {
    start();
    open();
    EXPECT_EQ(label(0), "Ball Setting Date - 1");
    EXPECT_EQ(text_at(*app, kPanel + "/pager/ye_shu_tip"), "1/5");
    EXPECT_FALSE(can_press(*app, kPanel + "/pager/jian_btn")) << "no page before the first";
    EXPECT_FALSE(can_press(*app, kPanel + "/foot/save_btn")) << "nothing selected";
    EXPECT_FALSE(can_press(*app, kPanel + "/foot/load_btn"));

    press(kPanel + "/pager/jia_btn");
    EXPECT_EQ(text_at(*app, kPanel + "/pager/ye_shu_tip"), "2/5");
    EXPECT_EQ(panel().hua_tiao->value(), 2.0f) << "the slider follows the button";
    // Slots count from 0 and labels from 1: page 2 holds slots 6 to 11, labelled 7 to 12.
    for (int slot = 6; slot < 12; ++slot) EXPECT_EQ(label(slot), "Ball Setting Date - " + std::to_string(slot + 1));

    // Selecting, then turning the page, drops the selection.
    select(8);
    EXPECT_TRUE(can_press(*app, kPanel + "/foot/save_btn"));
    EXPECT_FALSE(can_press(*app, kPanel + "/foot/load_btn")) << "never saved";
    press(kPanel + "/foot/save_btn");
    EXPECT_EQ(text_at(*app, "/modal/card/mr_row/save_mr_date_name_txt"), "Ball Setting Date - 9")
        << "the question says what an empty name saves as";
    // Answering no leaves slot 8 unsaved, but still selected until the drag below turns the page.
    press("/modal/card/buttons/save_no");

    // The slider past its right end: the last page, next disabled; past the left: page 1.
    auto& sl = *app->scene().find_any(kPanel + "/pager/hua_tiao");
    const glm::vec2 screen = app->rt().screen_size();
    auto el = ui::element_of(sl, screen);
    ASSERT_TRUE(el);
    auto* canvas = ui::root_canvas_of(sl);
    // Turns a fraction of the slider's width into a window point at its mid height: 0 is the left
    // end, 1 the right, and values outside that range lie beyond the ends. The y is flipped
    // because canvas space counts upwards and window space downwards.
    const auto window_at = [&](float fx) {
        const glm::vec2 local = el->rect.min + glm::vec2(fx, 0.5f) * el->rect.size;
        const glm::vec4 p = canvas->canvas_to_space(screen) * el->to_canvas * glm::vec4(local, 0.0f, 1.0f);
        return glm::vec2(p.x, screen.y - p.y);
    };
    app->drag(window_at(0.3f), window_at(1.4f), 8);
    app->frames(2);
    EXPECT_EQ(panel().ye_shu, plk::kSlotPages);
    EXPECT_EQ(text_at(*app, kPanel + "/pager/ye_shu_tip"), "5/5");
    EXPECT_FALSE(can_press(*app, kPanel + "/pager/jia_btn"));
    // Turning the page with the slider drops the selection just as the button does.
    EXPECT_FALSE(can_press(*app, kPanel + "/foot/save_btn"));
    // Five pages of six slots make 30, so the last is slot 29.
    EXPECT_EQ(label(29), "Ball Setting Date - 30");
    app->drag(window_at(0.9f), window_at(-0.5f), 8);
    app->frames(2);
    EXPECT_EQ(panel().ye_shu, 1);
    EXPECT_EQ(label(0), "Ball Setting Date - 1");

    // Each category has its own labels; showing the panel again starts on plans, page 1.
    category(1);
    EXPECT_EQ(label(0), "Ball Name Date - 1");
    category(2);
    press(kPanel + "/pager/jia_btn");
    EXPECT_EQ(label(11), "Ball Color Date - 12");
    // Closed on colours, page 2, so the values checked after reopening can only come from a reset.
    press("save_date_close");
    app->frames(30);
    open();
    EXPECT_EQ(panel().SaveDate_shu, 0);
    EXPECT_EQ(panel().ye_shu, 1);
    // -1 stands for no slot selected.
    EXPECT_EQ(panel().xuan_date_shu, -1);
}

TEST_F(Slots, DefaultLabelsInEachLanguage) {
    struct Case {
        const char* lang;
        const char* plan;
        const char* names;
        const char* colors;
    } cases[] = {
        {"CN_S", "小球设置的数据 - 1", "小球的名字的数据 - 1", "小球的颜色的数据 - 1"},
        {"CN_T", "小球設置的數據 - 1", "小球的名字的數據 - 1", "小球的顏色的數據 - 1"},
        {"JA", "ボールの設定のデータ - 1", "ボールの名前のデータ - 1", "ボールのカラーのデータ - 1"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.lang);
        start({}, c.lang);
        open();
        EXPECT_EQ(label(0), c.plan);
        category(1);
        EXPECT_EQ(label(0), c.names);
        category(2);
        EXPECT_EQ(label(0), c.colors);
        // Destroys this app before the next round builds one; the assignment in start() would
        // otherwise have both alive at once.
        app.reset();
    }
}

TEST_F(Slots, SaveChangeLoadGivesBackEachRecordByteForByte) {
    const std::string glasses = "2*10*1*10_1*10*1*10_3*10*1*10_1*10*1*10";
    const std::string sets = "1*2*3*4_5*6*7*8_9*10*11_-1*-2*-3";
    const std::string links = "0_0_0_0";
    const std::string pops = "0*1*0*1";
    std::string names = plk::with_ball_name(plk::empty_names_record(), 7, "Seven");
    // Markup and multi-byte characters must come through the slot unchanged, as bytes.
    names = plk::with_ball_name(names, -27, "名前 <b>bold</b>");
    std::string colors = plk::with_ball_entry(plk::empty_colors_record(), 3, "FF0000FF\nFFFFFFFF\n000000FF");
    start({{"date_-1", glasses},
           {"date_all_ball_-1", sets},
           {"is_use_last_glass_ball_-1", links},
           {"date_shan_-1", pops},
           {"save_date_names_-1", names},
           {"save_date_colors_-1", colors}});
    open();
    select(2);
    save_as("My <color=red>plan</color>");
    EXPECT_EQ(label(2), "My <color=red>plan</color>") << "shown as typed";
    // The slot has its own field order: name, ball sets, glasses, pops, links. The kill test below
    // takes the fields apart by the same order.
    EXPECT_EQ(store().get_string("save_date_all_ball_2"),
              "My <color=red>plan</color>\v" + sets + "\v" + glasses + "\v" + pops + "\v" + links);
    category(1);
    to_page(2);
    select(7);
    save_as("Class A");
    EXPECT_EQ(store().get_string("save_date_names_7"), "Class A\v" + names);
    category(2);
    select(0);
    save_as("Reds");
    EXPECT_EQ(store().get_string("save_date_colors_0"), "Reds\v" + colors);

    // Everything changes.
    store().set_string("date_-1", "1*10*1*10");
    store().set_string("date_all_ball_-1", "1*2");
    store().set_string("is_use_last_glass_ball_-1", "0");
    store().set_string("date_shan_-1", "1");
    plk::reset_names_record(store());
    plk::reset_colors_record(store());
    // The editor shows glass 4 of a plan it no longer has; loading must select glass 1.
    plk::bian_ji_ui::ci_shu_ti = 3;

    category(0);
    select(2);
    load();
    EXPECT_EQ(store().get_string("date_-1"), glasses);
    EXPECT_EQ(store().get_string("date_all_ball_-1"), sets);
    EXPECT_EQ(store().get_string("is_use_last_glass_ball_-1"), links);
    EXPECT_EQ(store().get_string("date_shan_-1"), pops);
    EXPECT_EQ(plk::bian_ji_ui::ci_shu_ti, 0);
    EXPECT_EQ(editor(*app).dates, glasses) << "the editor reread the plan";
    // One tab for each of the four glasses loaded.
    EXPECT_EQ(tabs_shown(*app), 4);
    category(1);
    to_page(2);
    select(7);
    load();
    EXPECT_EQ(plk::read_names_record(store()), names);
    category(2);
    select(0);
    load();
    EXPECT_EQ(plk::read_colors_record(store()), colors);
}

TEST_F(Slots, OldFourFieldPlanSlotLoadsUnlinkedAndShortSlotsAreIgnored) {
    const std::string glasses = "1*10*1*10_2*10*1*10_1*10*1*10";
    // Slot 1 has four fields and no links, slot 4 has only three, and names slot 0 has no
    // separator at all. The current links "0_1" join two glasses, so a load that left them alone
    // would be noticed.
    start({{"save_date_all_ball_1", "old\v1*2*3_4*5*6_7*8\v" + glasses + "\v0*0*1"},
           {"save_date_all_ball_4", "broken\v1*2\v1*10*1*10"},
           {"save_date_names_0", "no record"},
           {"is_use_last_glass_ball_-1", "0_1"},
           {"date_-1", "1*10*1*10_1*10*1*10"},
           {"date_all_ball_-1", "1*2*3_"},
           {"date_shan_-1", "0*0"}});
    open();
    EXPECT_EQ(label(1), "old");
    select(1);
    load();
    EXPECT_EQ(store().get_string("date_-1"), glasses);
    // The missing links become one 0 for each glass loaded: three glasses give "0_0_0".
    EXPECT_EQ(store().get_string("is_use_last_glass_ball_-1"), "0_0_0");
    EXPECT_EQ(store().get_string("date_shan_-1"), "0*0*1");
    // An empty string means no fault: the filled-in links agree in length with the other lists.
    EXPECT_EQ(editor_checks::plan_fault(stored(*app)), "");

    select(4);
    load(false);
    EXPECT_EQ(store().get_string("date_-1"), glasses) << "three fields: nothing changes";
    category(1);
    const std::string names = plk::read_names_record(store());
    select(0);
    load(false);
    EXPECT_EQ(plk::read_names_record(store()), names) << "no second field: ignored";
}

// Typed and pasted text are filtered separately and then joined: "1\v" typed and "\f2" pasted give
// "12". The slots used are all on page 1, so no paging is needed.
TEST_F(Slots, EmptyNameSavesTheDefaultLabelAndSeparatorsNeverReachTheSlot) {
    start();
    open();
    category(1);
    struct Case {
        const char* what;
        int slot;
        std::string typed, pasted, name;
    } cases[] = {
        {"empty", 3, "", "", "Ball Name Date - 4"},
        {"typed", 4, "a\vb\fc", "", "abc"},
        {"pasted", 5, "", "\vx\fy\v", "xy"},
        {"both", 1, "1\v", "\f2", "12"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        select(c.slot);
        save_as(c.typed, c.pasted);
        const std::string v = store().get_string(plk::slot_key(1, c.slot));
        EXPECT_EQ(std::string(plk::slot_name_of(v)), c.name);
        // The entries inside the record are split by form feeds, so a second vertical tab could
        // only come from the name or a damaged record.
        EXPECT_EQ(std::count(v.begin(), v.end(), '\v'), 1) << "one separator: name, record";
        EXPECT_EQ(label(c.slot), c.name);
        // Loading is possible straight after the save, without selecting the slot again.
        EXPECT_TRUE(can_press(*app, kPanel + "/foot/load_btn"));
    }
}

TEST_F(Slots, RecordsMissingShortOrDamagedStillMakeWholeSlots) {
    // No colours record stored yet, a names record holding a vertical tab, and
    // a names slot of three names.
    start(std::vector<std::pair<std::string, std::string>>{{"save_date_names_-1", "a\vb"},
                                                           {"save_date_names_2", "Few\vA\fB\fC"}});
    // Deleted once the app is running, so that a record stored during start-up does not hide the
    // case.
    store().delete_key(plk::colors_record_key());
    open();
    struct Case {
        const char* what;
        int category, slot;
    } saves[] = {{"colours never stored", 2, 0}, {"names with a field separator", 1, 1}};
    for (const auto& c : saves) {
        SCOPED_TRACE(c.what);
        category(c.category);
        select(c.slot);
        save_as("x");
        const auto f = plk::split_slot_value(store().get_string(plk::slot_key(c.category, c.slot)));
        // The stored names "a\vb" copied as they are would make three fields: name, "a" and "b".
        ASSERT_EQ(f.size(), 2u);
        EXPECT_EQ(plk::split(f[1], '\f').size(), 152u) << "an entry per ball";
    }
    category(1);
    select(2);
    load();
    const auto names = plk::split_names_record(plk::read_names_record(store()));
    ASSERT_EQ(names.size(), 152u) << "a short record loads with an entry per ball";
    // Joining four entries also shows that the fourth, added as padding, is empty.
    EXPECT_EQ(names[0] + names[1] + names[2] + names[3], "ABC");
}

// True when more than half of the pixels in the square of side 2r + 1 around (cx, cy) pass the
// test. With r = 1 that takes 5 of 9. Pixels outside the image are not counted, and a square
// wholly outside gives false.
bool mostly(const gfx::Image& img, int cx, int cy, int r, bool (*is)(gfx::Rgba8)) {
    int n = 0, hit = 0;
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x) {
            if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) continue;
            ++n;
            hit += is(img.at(x, y)) ? 1 : 0;
        }
    return n > 0 && hit * 2 > n;
}

TEST_F(Slots, LoadingColoursRendersTheBallPicturesAgain) {
    const std::string green = plk::with_ball_entry(plk::empty_colors_record(), 12, "00FF00FF\nFFFFFFFF\n000000FF");
    start({{"save_date_colors_3", "Greens\v" + green}});
    auto& bloom = machine_tests::bloom(*app);
    auto* renderer = app->scene().find_any("/jie_tu_rig/qiu_jie_tu")->get<plk::qiu_jie_tu>();
    // Captures nothing, so it converts to the plain function pointer that mostly() takes.
    const auto is_green = [](gfx::Rgba8 p) { return p.g > p.r + 50 && p.g > p.b + 50; };
    gfx::Image before = gfx::read_texture(*bloom.qiu_tu_all[12]);
    // The picture must not be green beforehand, or the last check would prove nothing.
    ASSERT_FALSE(mostly(before, before.width() / 2, before.height() / 4, before.width() / 8, is_green));
    open();
    category(2);
    select(3);
    load();
    EXPECT_EQ(plk::read_colors_record(store()), green);
    ASSERT_TRUE(app->run_until([&] { return !renderer->rendering(); }, 240));
    // The wait above also ends at once if no rendering ever began; this count rules that out.
    EXPECT_GT(renderer->renders(), 0);
    EXPECT_EQ(eng::time().time_scale, 1.0f);
    // Read again through the list, since the image taken before the load is only a copy of the old
    // pixels.
    gfx::Image pic = gfx::read_texture(*bloom.qiu_tu_all[12]);
    EXPECT_TRUE(mostly(pic, pic.width() / 2, pic.height() / 4, pic.width() / 8, is_green));
}

// The child saves and loads plan slots through the panel and reports each step.
[[noreturn]] void drive_slots(const std::filesystem::path& prefs, int report_fd) {
    AppConfig c = machine_tests::config_for({"1*10*2*10_1*10*1*10", "1*2*3*4_-1*-2*-3", "0_0", "0*0"});
    c.prefs_path = prefs;
    // Set before the app is built, so temporary files that follow TMPDIR land in the directory the
    // test removes at the end.
    setenv("TMPDIR", prefs.parent_path().c_str(), 1);
    c.prefs.push_back({"save_date_all_ball_1", "three\v1*2*3*4*5_6*7*8\v3*10*1*10_1*10*1*10\v1*0\v0_0"});
    c.prefs.push_back({"save_date_all_ball_2", "one\v1*2\v2*10*1*10\v0\v0"});
    HeadlessApp app(c);
    app.frames(2);
    // Each step that can fail exits with its own code, 3 to 7, which the parent prints to tell
    // where the child stopped.
    if (!app.run_until([&] { return app.press("kai_save_date"); }, 60)) _exit(3);
    app.frames(30);
    for (int a = 0;; ++a) {
        const int slot = a % 3;
        if (!app.press(slot_button(slot))) _exit(4);
        app.frames(1);
        // Steps repeat every six: save 0, save 1, load 2, save 0, load 1, save 2. Slot 0 starts
        // with no value and is never loaded; slots 1 and 2 are seeded with plans of different
        // lengths, so a half-written load would leave lists that disagree.
        if (a % 2 == 0 && slot != 0) {
            if (!app.press(kPanel + "/foot/load_btn")) _exit(5);
        } else {
            if (!app.press(kPanel + "/foot/save_btn")) _exit(6);
            app.frames(1);
            if (!app.press("/modal/card/buttons/save_yes")) _exit(7);
        }
        app.frames(1);
        app.answer_dialog();  // the notice that it went through
        // Sent only when the step is finished, so a kill that follows a report falls in the work
        // of a later step.
        kill_harness::send(report_fd, {0, a});
    }
}

TEST(SlotsKill, AKillDuringSlotWorkLeavesPlanAndSlotsInStep) {
    // The process id keeps runs at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("plinkora-slots-kill-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    for (int trial = 0; trial < 6; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const auto prefs = dir / ("prefs-" + std::to_string(trial) + ".sqlite3");
        // The trials use 2, 5, 8, 11, 14 and 17 here, with a delay growing from 0 to 15000
        // microseconds, so the kills fall at different points of the work.
        const int after = 2 + trial * 3;
        const auto out = kill_harness::run_and_kill(after + 1, static_cast<useconds_t>(trial * 3000),
                                                    [&](int fd) { drive_slots(prefs, fd); });
        // The child loops for ever, so an exit of its own means one of its presses failed.
        ASSERT_TRUE(out.killed) << "the child stopped by itself: " << out.exit_code;
        ASSERT_GT(static_cast<int>(out.reports.size()), after);

        const auto opened = kill_harness::open_killed(prefs);
        ASSERT_TRUE(opened);
        const prefs::store& s = *opened;
        EXPECT_EQ(editor_checks::plan_fault(plk::read_plan_lists(s)), "");
        for (int slot = 0; slot < 3; ++slot) {
            const std::string v = s.get_string(plk::slot_key(0, slot));
            // A slot with no value has no fields to check.
            if (v.empty()) continue;
            const auto f = plk::split_slot_value(v);
            ASSERT_EQ(f.size(), 5u) << v;
            // Puts the slot's fields into the plan's order: glasses, sets, links, pops.
            EXPECT_EQ(editor_checks::plan_fault({f[2], f[1], f[4], f[3]}), "") << v;
        }
    }
    std::error_code ec;
    // The error code overload does not throw, so a failed clean-up does not fail the test.
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
