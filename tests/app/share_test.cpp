// Sharing from the result board: the capture with its preview, the text on
// the clipboard with the copy confirmed, and the picture saved as a PNG.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/gfx/png_io.hpp"
#include "machine_helpers.hpp"
#include "platform/platform.hpp"
#include "results/copy_jg_txt.hpp"
#include "results/jie_tu_over.hpp"

using namespace machine_tests;

TEST(SharePreview, LongerSideIs136) {
    struct Case {
        float w, h;
        glm::vec2 size;
    } cases[] = {{1080, 1920, {76.5f, 136}}, {1920, 1080, {136, 76.5f}}, {700, 700, {136, 136}}};
    for (auto& c : cases) {
        const glm::vec2 s = plk::share_preview_size(c.w, c.h);
        EXPECT_FLOAT_EQ(s.x, c.size.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(s.y, c.size.y) << c.w << "x" << c.h;
    }
}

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
