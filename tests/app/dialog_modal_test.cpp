// Every question and notice is drawn by the app itself as the kit's modal: in
// the user's language and face, pressed like any control, with the frames
// going on under it; the platform keeps the record a script or test reads.
#include <gtest/gtest.h>

#include "engine/core/time.hpp"
#include "engine/ui/text.hpp"
#include "machine_helpers.hpp"
#include "platform/platform.hpp"

using namespace machine_tests;

namespace {

std::string text_at(HeadlessApp& app, const char* path) {
    auto* g = app.scene().find_any(path);
    return g && g->get<ui::Text>() ? g->get<ui::Text>()->text : std::string("(none)");
}

}  // namespace

TEST(DialogModal, TheCopiedNoticeIsAModalInTheUsersLanguageAnsweredByItsButton) {
    AppConfig c = config_for(Plan{"1*10*1*1", "5", "0", "0"}, 3);
    c.prefs.push_back({"yu_yan", "JA"});
    HeadlessApp app(c);
    ASSERT_TRUE(draw_to_board(app));
    ASSERT_TRUE(press_when_shown(app, "fen_xiang"));
    ASSERT_TRUE(press_when_shown(app, "an_share_txt"));
    app.frames(3);
    auto& d = app.rt().platform().dialogs();
    ASSERT_TRUE(d.pending());
    auto* modal = app.scene().find_any("/modal");
    ASSERT_NE(modal, nullptr) << "the notice is drawn in the app";
    EXPECT_TRUE(modal->active_in_hierarchy());
    EXPECT_EQ(text_at(app, "/modal/card/message"), "テキストをコピーした");
    EXPECT_EQ(text_at(app, "/modal/card/buttons/modal_button_0/label"), d.pending()->buttons[0]);
    EXPECT_EQ(ui::Text::default_language(), "JA") << "the modal's texts take the Japanese face";
    // Time goes on while it shows, and the board under it keeps its place.
    const long before = eng::time().frame;
    app.frames(30);
    EXPECT_EQ(eng::time().frame, before + 30);
    EXPECT_TRUE(d.pending());
    ASSERT_TRUE(app.press("modal_button_0"));
    app.frames(2);
    EXPECT_FALSE(d.pending()) << "the press answered it";
    EXPECT_EQ(app.scene().find_any("/modal"), nullptr);
    EXPECT_NE(board(app), nullptr);
}

TEST(DialogModal, AnAnswerFromCodeClosesTheModalAndTheNextOneShows) {
    AppConfig c = config_for(Plan{"1*10*1*1", "5", "0", "0"}, 3);
    HeadlessApp app(c);
    app.frames(2);
    auto& d = app.rt().platform().dialogs();
    std::vector<int> answers;
    d.show("First", "one", {{"OK", [&] { answers.push_back(1); }}});
    d.show("Second", "two", {{"Yes", [&] { answers.push_back(2); }}, {"No", [&] { answers.push_back(3); }}});
    app.frames(2);
    EXPECT_EQ(text_at(app, "/modal/card/title"), "First");
    ASSERT_TRUE(d.answer(0));
    app.frames(2);
    EXPECT_EQ(text_at(app, "/modal/card/title"), "Second") << "one modal at a time, the next after";
    EXPECT_EQ(app.scene().find_all_named("modal").size(), 1u);
    ASSERT_TRUE(app.press("modal_button_1"));
    app.frames(2);
    EXPECT_EQ(answers, (std::vector<int>{1, 3}));
    EXPECT_EQ(app.scene().find_any("/modal"), nullptr);
}
