// The capture aid, placed in the play scene as a developer would: J saves the
// screen, T renders the two overlay cameras, S pauses and resumes, and starting
// it sets the language.
#include <filesystem>
#include <random>

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/gfx/png_io.hpp"
#include "engine/prefs/store.hpp"
#include "machine_helpers.hpp"
#include "platform/platform.hpp"
#include "results/jie_tu.hpp"

using namespace machine_tests;

TEST(JieTu, KeysSaveTheScreenAndTheCamerasAndPause) {
    EXPECT_EQ(plk::jie_tu::language_code_for(0), "CN_S");
    EXPECT_EQ(plk::jie_tu::language_code_for(1), "CN_T");
    EXPECT_EQ(plk::jie_tu::language_code_for(2), "JA");
    EXPECT_EQ(plk::jie_tu::language_code_for(9), "EN");

    HeadlessApp app(config_for(Plan{"1*10*1*3", "", "", ""}));
    std::random_device rd;
    const auto dir = std::filesystem::temp_directory_path() / ("plinkora-jie-tu-" + std::to_string(rd()));
    auto& g = app.scene().create("jie_tu_aid");
    auto& aid = g.add<plk::jie_tu>();
    aid.shu = 2;
    aid.folder = dir;
    app.frames(2);
    EXPECT_EQ(app.rt().prefs().get_string("yu_yan"), "JA");
    ASSERT_NE(aid.w_ui_c, nullptr);
    ASSERT_NE(aid.over_c, nullptr);

    auto& in = app.rt().platform().inject();
    ASSERT_TRUE(in.key_tap("J", {}));
    app.frames(2);
    auto shot = gfx::read_png((dir / "jie_tu.png").string());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), static_cast<int>(app.rt().screen_size().x));

    ASSERT_TRUE(in.key_tap("T", {}));
    app.frames(2);
    for (const char* name : {"w_ui_c", "over_c"}) {
        auto pic = gfx::read_png((dir / (std::string(name) + ".png")).string());
        ASSERT_TRUE(pic) << name;
        // Six times the screen, kept within the largest side.
        EXPECT_LE(std::max(pic->width(), pic->height()), plk::jie_tu::kMaxSide) << name;
        EXPECT_GT(pic->width(), shot->width()) << name;
    }

    ASSERT_TRUE(in.key_tap("S", {}));
    app.frames(1);
    EXPECT_EQ(eng::time().time_scale, 0.0f);
    ASSERT_TRUE(in.key_tap("S", {}));
    app.frames(1);
    EXPECT_EQ(eng::time().time_scale, 1.0f);
    std::filesystem::remove_all(dir);
}
