// The rating prompt over real launches on one store, and the feedback mail.
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "engine/prefs/store.hpp"
#include "headless_app.hpp"
#include "platform/platform.hpp"
#include "services/infor_mail.hpp"
#include "services/rate_me.hpp"

using testing_app::AppConfig;
using testing_app::HeadlessApp;

namespace {

// Carries what one launch showed out of launch(), whose app is gone once it returns. `dialog` is
// empty when no prompt was up, so tests check it before reading its fields.
struct Launch {
    int open_time = 0;
    std::optional<plat::DialogInfo> dialog;
};

// One app start from the loading scene on the given store, until the play
// scene's first frames have run; `answer` presses a dialog button if one shows.
Launch launch(const std::filesystem::path& store, const std::string& lang, std::optional<std::size_t> answer = {},
              std::vector<std::string>* urls = nullptr) {
    AppConfig c;
    c.prefs_path = store;
    c.lang = lang;
    c.start_in_play_scene = false;
    HeadlessApp app(c);
    // Waits for the scene name and the rate_me object together, for at most 600 frames. The check
    // is an EXPECT because ASSERT macros cannot be used in a function that returns a value.
    EXPECT_TRUE(app.run_until([&] { return app.scene().name() == "play_0" && app.scene().find("rate_me"); }, 600));
    app.frames(3);
    Launch l;
    auto& d = app.rt().platform().dialogs();
    d.pump();
    // Taken before the answer is given, so the caller can still inspect the prompt after a button
    // was pressed.
    l.dialog = d.pending();
    // An answer is ignored when no dialog is pending, which lets a caller pass one without knowing
    // whether the prompt will show.
    if (answer && l.dialog) d.answer(*answer);
    if (urls) *urls = app.rt().platform().urls().opened();
    // Read after the answer, so it includes what the pressed button stored. The -1 tells a missing
    // key from a real count.
    l.open_time = app.rt().prefs().get_int(plk::kOpenTimeKey, -1);
    return l;
}

// The process id keeps test runs going on at the same time on separate files, and the remove
// clears a leftover under the same name. Removing a file that does not exist is no error here.
std::filesystem::path fresh_store(const char* name) {
    auto p = std::filesystem::temp_directory_path() / (std::string("plk_rate_") + name + "-" + std::to_string(getpid()) + ".sqlite3");
    std::filesystem::remove(p);
    return p;
}

}  // namespace

TEST(RatingPrompt, ThirdLaunchAsksAndEachAnswerDoesWhatItSays) {
    struct Case {
        const char* name;
        std::size_t button;  // 0 Yes, 1 No, 2 Next Time
        int stored;
        bool store_page;
        bool asks_again;
    };
    // The counter is expected to go 8, 9, then ask on the third launch. Yes and No leave it at 10
    // and end the asking; Next Time leaves 9, so the following launch comes to 10 and asks again.
    const Case cases[] = {{"yes", 0, 10, true, false}, {"no", 1, 10, false, false}, {"next", 2, 9, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = fresh_store(c.name);
        Launch a = launch(store, "en_US");
        EXPECT_EQ(a.open_time, 8);
        EXPECT_FALSE(a.dialog);
        Launch b = launch(store, "en_US");
        EXPECT_EQ(b.open_time, 9);
        EXPECT_FALSE(b.dialog);
        std::vector<std::string> urls;
        Launch third = launch(store, "en_US", c.button, &urls);
        ASSERT_TRUE(third.dialog) << "the third launch asks";
        EXPECT_EQ(third.dialog->title, plk::kRateTitle);
        EXPECT_EQ(third.dialog->message, "Do you want to rate for this version ?");
        EXPECT_EQ(third.dialog->buttons, (std::vector<std::string>{"Yes", "No", "Next Time"}));
        EXPECT_EQ(third.open_time, c.stored);
        EXPECT_EQ(!urls.empty(), c.store_page);
        if (c.store_page) {
            EXPECT_EQ(urls.back(), "https://play.google.com/store/apps/details?id=com.plinkora.app");
        }
        // Button 1 is No. It matters only in the "next" case, where the prompt returns and No
        // leaves 10; in the other cases no dialog takes it and the counter stays at 10.
        Launch fourth = launch(store, "en_US", 1);
        EXPECT_EQ(static_cast<bool>(fourth.dialog), c.asks_again);
        EXPECT_EQ(fourth.open_time, 10);
        std::filesystem::remove(store);
    }
}

TEST(RatingPrompt, LowCounterIsRaisedAndJapaneseButtons) {
    auto store = fresh_store("low");
    // A stored 3 is lifted to 7 on creation, then this launch counts 8.
    { prefs::store(store).set_int(plk::kOpenTimeKey, 3); }
    Launch l = launch(store, "ja_JP");
    EXPECT_EQ(l.open_time, 8);
    // Run only for its effect on the store: it moves the counter from 8 to 9, so the next launch
    // is the one that asks.
    launch(store, "ja_JP");
    Launch third = launch(store, "ja_JP");
    ASSERT_TRUE(third.dialog);
    EXPECT_EQ(third.dialog->message, "この APP バージョンを評価するか ?");
    EXPECT_EQ(third.dialog->buttons, (std::vector<std::string>{"はい", "いいえ", "次回に聞く"}));
    std::filesystem::remove(store);
}

TEST(FeedbackMail, MailtoFromTheHomeScreenCarriesTheLanguagesSubjectAndBody) {
    struct Case {
        const char* code;
        const char* subject;
        const char* body_start;
        const char* result_title;
        const char* success;
    };
    // FR expects the same texts as EN, which pins the English fallback.
    const Case cases[] = {
        {"CN_S", "来自《Plinkora》的意见和建议", "在此填写意见和建议", "结果", "提交成功 !"},
        {"CN_T", "來自《Plinkora》的意見和建議", "在此填寫意見和建議", "結果", "提交成功 !"},
        {"JA", "『Plinkora』に意見とアドバイス", "ここに意見とアドバイスを記入。人工で翻訳する", "結果", "提出成功 !"},
        {"EN", "A E-mail come from 《Plinkora》", "typing in your words here", "Result", "Success !"},
        {"FR", "A E-mail come from 《Plinkora》", "typing in your words here", "Result", "Success !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        AppConfig cfg;
        cfg.prefs = {{"yu_yan", c.code}};
        HeadlessApp app(cfg);
        ASSERT_TRUE(app.press("kai_settings"));
        app.frames(20);
        ASSERT_TRUE(app.press("fa_mail"));
        app.frames(2);
        const auto& urls = app.rt().platform().urls().opened();
        ASSERT_EQ(urls.size(), 1u);
        const std::string& u = urls[0];
        const std::string head = std::string("mailto:") + plk::kFeedbackAddress + "?subject=";
        // rfind with position 0 can match only at the start, so this is a prefix test.
        ASSERT_EQ(u.rfind(head, 0), 0u) << u;
        const auto amp = u.find("&body=");
        ASSERT_NE(amp, std::string::npos);
        const std::string subject = u.substr(head.size(), amp - head.size());
        const std::string body = u.substr(amp + 6);
        // Only the URI unreserved characters and % may remain. The loop variable is unsigned
        // because isalnum is undefined for negative values, which UTF-8 bytes can be as plain
        // char.
        for (unsigned char ch : subject + body)
            EXPECT_TRUE(std::isalnum(ch) || ch == '%' || ch == '-' || ch == '.' || ch == '_' || ch == '~') << u;
        EXPECT_EQ(plk::percent_decode(subject), c.subject);
        EXPECT_EQ(plk::percent_decode(body).rfind(c.body_start, 0), 0u);
        auto& d = app.rt().platform().dialogs();
        d.pump();
        auto shown = d.pending();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->title, c.result_title);
        EXPECT_EQ(shown->message, c.success);
        EXPECT_EQ(shown->buttons.size(), 1u);
    }
}

TEST(FeedbackMail, JapaneseMailDecodesBackExactly) {
    const std::string subject = "『Plinkora』に意見とアドバイス";
    // The tail holds the characters that have a meaning inside a mailto link, and a bare % at the
    // very end, which decodes back only if it was itself encoded.
    const std::string body = "ここに意見とアドバイスを記入。返信には英語しか利用できず、本当に申し訳ございません。 & ? = + # % 100%";
    const std::string u = plk::mailto_address(plk::kFeedbackAddress, subject, body);
    const auto amp = u.find("&body=");
    const auto q = u.find("?subject=");
    ASSERT_NE(amp, std::string::npos);
    EXPECT_EQ(u.find('&', q + 1), amp) << "no & of the texts left unencoded";
    // 9 is the length of "?subject=", as 6 below is that of "&body=".
    EXPECT_EQ(plk::percent_decode(u.substr(q + 9, amp - q - 9)), subject);
    EXPECT_EQ(plk::percent_decode(u.substr(amp + 6)), body);
    // Reuses the offsets found in `u`, which fit only because both links have the same address and
    // the same encoded subject.
    EXPECT_EQ(plk::percent_decode(plk::feedback_mailto(plk::Language::JA).substr(q + 9, amp - q - 9)),
              "『Plinkora』に意見とアドバイス");
}
