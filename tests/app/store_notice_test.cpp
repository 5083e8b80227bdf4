// The store's file stops taking writes while the app runs (here another
// program puts a trigger on its table that refuses every change, as a full
// disk refuses them): the next change moves the store to memory, one notice
// says so on screen in the user's language, and the app goes on keeping
// everything for the run.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "core/player_names.hpp"
#include "engine/prefs/store.hpp"
#include "machine_helpers.hpp"
#include "platform/platform.hpp"
#include "settings/language.hpp"
#include "settings/texts/texts.hpp"

using namespace machine_tests;

namespace {

void refuse_writes(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const char* sql =
        "CREATE TRIGGER no_insert BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END;"
        "CREATE TRIGGER no_delete BEFORE DELETE ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END;";
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(StoreNotice, WritesFailingMidRunAreToldOnceAndTheRunGoesOn) {
    for (const char* lang : {"ja_JP", "en_US"}) {
        SCOPED_TRACE(lang);
        AppConfig c = config_for({"1*10*1*1", "", "", ""}, 3);
        c.lang = lang;
        c.start_in_play_scene = false;
        HeadlessApp app(c);
        ASSERT_TRUE(app.run_until([&] { return app.scene().name() == "play_0"; }, 600));
        ASSERT_TRUE(app.run_until_state("BIAN_JI", 600));
        app.frames(60);
        auto& store = app.rt().prefs();
        auto& dialogs = app.rt().platform().dialogs();
        ASSERT_EQ(store.mode(), prefs::store_mode::normal);
        ASSERT_FALSE(dialogs.has_pending()) << dialogs.pending()->title << ": " << dialogs.pending()->message;
        refuse_writes(app.prefs_path());

        ASSERT_TRUE(draw_to_board(app));
        app.frames(5);
        EXPECT_EQ(store.mode(), prefs::store_mode::memory);
        ASSERT_TRUE(dialogs.has_pending());
        const plk::Language l = plk::language_of(store.get_string(plk::kLanguageKey, ""));
        EXPECT_EQ(dialogs.pending()->message, plk::txt("store_write_failed", l));
        EXPECT_EQ(dialogs.pending()->title, plk::txt("store_title", l));
        ASSERT_TRUE(dialogs.answer(0));
        // The record of the draw is kept for the run.
        EXPECT_EQ(plk::split(store.get_string(plk::player_names::li_shi_date, ""), '!').size(), 1u);
        ASSERT_TRUE(close_board(app));
        ASSERT_TRUE(draw_to_board(app));
        ASSERT_TRUE(close_board(app));
        EXPECT_EQ(plk::split(store.get_string(plk::player_names::li_shi_date, ""), '!').size(), 2u);
        app.frames(5);
        EXPECT_FALSE(dialogs.has_pending()) << "said once";
    }
}

}  // namespace
