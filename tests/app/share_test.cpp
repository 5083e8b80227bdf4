// Sharing from the result board: the capture with its preview, the text on
// the clipboard with the copy confirmed, and the picture saved as a PNG.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>

#include "appearance/ball_names.hpp"
#include "engine/gfx/png_io.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/text.hpp"
#include "machine_helpers.hpp"
#include "platform/platform.hpp"
#include "results/copy_jg_txt.hpp"
#include "results/jie_tu_over.hpp"
#include "settings/texts/texts.hpp"

using namespace machine_tests;

TEST(Share, BoardCopiesTheTextAndSavesThePicture) {
    AppConfig c = config_for(Plan{"1*10*1*1_1*10*2*1_1*10*1*1", "5_1*2_", "0_0_1", "0*0*0"}, 3);
    c.prefs.push_back({"yu_yan", "JA"});
    HeadlessApp app(c);
    ASSERT_TRUE(draw_to_board(app));
    app.frames(90);
    auto& p = app.rt().platform();
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(press_when_shown(app, "fen_xiang"));
        ASSERT_TRUE(app.run_until([&] { return app.scene().find_any("/share_ui/share_card") != nullptr &&
                                             app.scene().find_any("/share_ui")->active_in_hierarchy(); }, 30));
        EXPECT_EQ(plk::jie_tu_over::live_captures(), 1) << "one capture at a time";
    }
    ASSERT_TRUE(plk::jie_tu_over::share_img);
    EXPECT_EQ(plk::jie_tu_over::share_img->width(), kSmallWidth);
    const std::string expect = plk::copy_jg_txt::ball_jg_txt + "\n\n" + plk::copy_jg_txt::date_txt;
    ASSERT_TRUE(app.press("an_share_txt"));
    app.frames(3);
    EXPECT_EQ(p.clipboard().text(), expect);
    EXPECT_EQ(plk::jie_tu_over::live_captures(), 0);
    ASSERT_TRUE(p.dialogs().pending());
    EXPECT_EQ(p.dialogs().pending()->message, "テキストをコピーした");
    p.dialogs().answer(0);

    ASSERT_TRUE(press_when_shown(app, "fen_xiang"));
    ASSERT_TRUE(app.run_until([&] { return app.scene().find_any("/share_ui")->active_in_hierarchy(); }, 30));
    ASSERT_TRUE(app.press("an_share_jie_tu"));
    app.frames(3);
    ASSERT_EQ(p.share().shared().size(), 1u);
    const auto file = p.share().shared()[0].file;
    ASSERT_TRUE(p.share().shared()[0].ok);
    auto png = gfx::read_png(file.string());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width(), kSmallWidth);
    EXPECT_EQ(png->height(), kSmallHeight);
    ASSERT_TRUE(p.dialogs().pending());
    EXPECT_NE(p.dialogs().pending()->message.find(file.string()), std::string::npos);
    std::filesystem::remove(file);
}

// The board hides under its names panel, so the panel has a share button of its
// own: it copies the names of the glass on screen as shown (sorted here), then
// the date. Back on the board, its share copies the balls again.
TEST(Share, NamesPanelCopiesTheNamesOfTheGlassOnScreen) {
    // Each glass draws its whole set, so the sorted rows are known.
    AppConfig c = config_for(Plan{"1*10*3*1_1*10*4*1", "3*7*12_-52*-1*0*5", "0_0", "0*0"}, 5);
    std::string names = plk::empty_names_record();
    names = plk::with_ball_name(names, 5, "五号");
    names = plk::with_ball_name(names, -1, "<b>a</b>");
    c.prefs.push_back({"save_date_names_-1", names});
    HeadlessApp app(c);
    ASSERT_TRUE(draw_to_board(app));
    auto& p = app.rt().platform();
    auto chooser_shown = [&](const char* name) {
        return app.run_until([&] {
            auto* u = app.scene().find_any(std::string("/") + name);
            return u && u->active_in_hierarchy();
        }, 30);
    };
    ASSERT_TRUE(press_when_shown(app, "kai_name_bg"));
    app.frames(5);
    ASSERT_TRUE(press_when_shown(app, "name_ball_1"));
    ASSERT_TRUE(press_when_shown(app, "pai_xv_tog"));
    ASSERT_TRUE(press_when_shown(app, "fen_xiang_name"));
    ASSERT_TRUE(chooser_shown("share_ui_names"));
    ASSERT_FALSE(plk::copy_jg_txt::date_txt.empty());
    const std::string expect = "0 : 0\n\n5 : 五号\n\na : <b>a</b>\n\nZ : Z\n\n" + plk::copy_jg_txt::date_txt;
    auto* preview = app.scene().find_any("/share_ui_names/share_card/inner/share_txt_view/share_txt_tip");
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->get<ui::Text>()->text, expect) << "the preview shows what is copied";
    ASSERT_TRUE(app.press("an_share_txt"));
    app.frames(2);
    EXPECT_EQ(p.clipboard().text(), expect);
    EXPECT_EQ(plk::jie_tu_over::live_captures(), 0);
    ASSERT_TRUE(p.dialogs().pending());
    p.dialogs().answer(0);

    ASSERT_TRUE(press_when_shown(app, "guan_name_bg"));
    ASSERT_TRUE(press_when_shown(app, "fen_xiang"));
    ASSERT_TRUE(chooser_shown("share_ui"));
    ASSERT_TRUE(app.press("an_share_txt"));
    app.frames(2);
    EXPECT_EQ(p.clipboard().text(), plk::copy_jg_txt::ball_jg_txt + "\n\n" + plk::copy_jg_txt::date_txt);
    EXPECT_NE(p.clipboard().text().find(" - "), std::string::npos) << p.clipboard().text();
}

// Whether `part` lies wholly within its canvas `root`.
bool inside(eng::GameObject& part, eng::GameObject& root, glm::ivec2 screen) {
    auto in = ui::element_of(part, glm::vec2(screen));
    auto all = ui::element_of(root, glm::vec2(screen));
    if (!in || !all) return false;
    const ui::Rect a = in->canvas_bounds(), b = all->canvas_bounds();
    return b.contains(a.min) && b.contains(a.max());
}

// The chooser lies on the screen and the text to share fits its box (shrunk,
// never clipped), portrait and landscape, for the longest texts: seven glasses
// of eight balls, and a glass of eight names of full length.
TEST(Share, TheLongestTextsFitTheChooser) {
    std::string names = plk::empty_names_record();
    for (int n = 0; n < 8; ++n) {
        std::string name;
        for (int k = 0; k < 26; ++k) name += "名";
        names = plk::with_ball_name(names, n, name);
    }
    for (glm::ivec2 size : {glm::ivec2{540, 1170}, glm::ivec2{1170, 540}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        Plan plan{"", "", "0", "0"};
        for (int g = 0; g < 7; ++g) {
            const std::string sep = g ? "_" : "";
            plan.glasses += sep + "1*1*8*1";
            plan.sets += sep + ball_range(8 * g, 8 * g + 7);
            if (g) plan.links += "_0", plan.pops += "*0";
        }
        AppConfig c = config_for(plan);
        c.width = size.x;
        c.height = size.y;
        c.prefs.push_back({"yu_yan", "JA"});
        c.prefs.push_back({"save_date_names_-1", names});
        HeadlessApp app(c);
        ASSERT_TRUE(draw_to_board(app, 60 * 300));
        app.frames(30);
        struct Step {
            std::vector<const char*> presses;
            const char* chooser;
            long lines;  // line breaks in the text at least
        } steps[] = {{{"fen_xiang"}, "share_ui", 14}, {{"guan_ui", "kai_name_bg", "fen_xiang_name"}, "share_ui_names", 16}};
        for (const auto& st : steps) {
            SCOPED_TRACE(st.chooser);
            for (const char* p : st.presses) {
                ASSERT_TRUE(press_when_shown(app, p)) << p;
                app.frames(5);
            }
            auto* canvas = app.scene().find_any(std::string("/") + st.chooser);
            ASSERT_TRUE(app.run_until([&] { return canvas->active_in_hierarchy(); }, 30));
            app.rt().capture_screen();  // lays out and rasterizes what shows
            auto* text = canvas->find("share_card/inner/share_txt_view/share_txt_tip")->get<ui::Text>();
            ASSERT_NE(text->last_raster(), nullptr);
            EXPECT_GE(std::count(text->text.begin(), text->text.end(), '\n'), st.lines) << text->text;
            EXPECT_TRUE(text->last_raster()->fits) << "a long text scrolls in its place: " << text->text;
            // The chooser's card on the screen, and the names panel's (with its share button) too.
            EXPECT_TRUE(inside(*canvas->find("share_card"), *canvas, size)) << "chooser";
            if (auto* names_root = app.scene().find_any("/over_ball_name"); names_root && names_root->active_self()) {
                EXPECT_TRUE(inside(*names_root->find("name_bg"), *names_root, size)) << "names panel";
            }
        }
    }
}

// The preview is large enough to judge what will be shared: at least half the
// chooser's width, on every shape of screen.
TEST(Share, ThePreviewTakesAtLeastHalfTheChoosersWidth) {
    for (glm::ivec2 size : {glm::ivec2{360, 640}, glm::ivec2{540, 1170}, glm::ivec2{768, 1024}, glm::ivec2{844, 390},
                            glm::ivec2{1170, 540}, glm::ivec2{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        AppConfig c = config_for(Plan{"1*10*3*1", "1*2*3", "0", "0"});
        c.width = size.x;
        c.height = size.y;
        HeadlessApp app(c);
        ASSERT_TRUE(draw_to_board(app));
        ASSERT_TRUE(press_when_shown(app, "fen_xiang"));
        auto* canvas = app.scene().find_any("/share_ui");
        ASSERT_TRUE(app.run_until([&] { return canvas->active_in_hierarchy(); }, 30));
        app.frames(3);
        const glm::vec2 screen(size);
        auto pic = ui::element_of(*canvas->find("share_card/inner/preview/share_tu_tip"), screen);
        auto card = ui::element_of(*canvas->find("share_card"), screen);
        ASSERT_TRUE(pic && card);
        EXPECT_GE(pic->canvas_bounds().size.x, 0.5f * card->canvas_bounds().size.x);
        EXPECT_TRUE(inside(*canvas->find("share_card"), *canvas, size));
        // Its shape is the screen's.
        EXPECT_NEAR(pic->canvas_bounds().size.x / pic->canvas_bounds().size.y, screen.x / screen.y, 0.02f);
    }
}

// Save picture on a full disk (a file system of 64 KB, smaller than the
// picture): no part of a PNG is left and the dialog says it was not saved.
// Mounting needs root; without it the test says so and skips.
TEST(Share, SavePictureOnAFullDiskLeavesNothingAndSaysSo) {
    std::string pattern = (std::filesystem::temp_directory_path() / "plinkora-full-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path small = pattern;
    if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0) {
        std::filesystem::remove_all(small);
        GTEST_SKIP() << "a 64 KB file system needs root to mount";
    }
    {
        AppConfig c = config_for(Plan{"1*10*1*1", "", "", ""}, 3);
        c.width = 540;  // a phone's picture: some 100 KB or more
        c.height = 1170;
        HeadlessApp app(c);
        ASSERT_TRUE(draw_to_board(app));
        app.frames(90);
        auto& p = app.rt().platform();
        ASSERT_TRUE(press_when_shown(app, "fen_xiang"));
        ASSERT_TRUE(app.run_until([&] { return app.scene().find_any("/share_ui")->active_in_hierarchy(); }, 30));
        // Headless runs save into the temporary folder's plinkora-shared.
        const char* before = std::getenv("TMPDIR");
        const std::string kept = before ? before : "";
        setenv("TMPDIR", small.c_str(), 1);
        ASSERT_TRUE(app.press("an_share_jie_tu"));
        app.frames(3);
        if (before) {
            setenv("TMPDIR", kept.c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
        ASSERT_EQ(p.share().shared().size(), 1u);
        EXPECT_FALSE(p.share().shared()[0].ok);
        ASSERT_TRUE(p.dialogs().pending());
        EXPECT_EQ(p.dialogs().pending()->message, plk::txt("share_not_saved"));
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::recursive_directory_iterator(small))
            files += e.is_regular_file() ? 1 : 0;
        EXPECT_EQ(files, 0u) << "no part of a picture left";
    }
    umount(small.c_str());
    std::filesystem::remove_all(small);
}
