// The localising scripts against the stored language code, English standing in
// for missing Japanese (and, for active_by_lang, missing Chinese) content.
#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "engine/prefs/store.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/text.hpp"
#include "headless_app.hpp"
#include "settings/by_lang.hpp"

using testing_app::AppConfig;
using testing_app::HeadlessApp;

namespace {
// A null code leaves the store without the yu_yan key. The caller owns the returned app; both
// tests put it straight into a unique_ptr, so each case ends with its own app destroyed.
HeadlessApp* make(const char* code) {
    AppConfig c;
    if (code) c.prefs = {{"yu_yan", code}};
    return new HeadlessApp(c);
}
}  // namespace

TEST(ByLang, TextsPickTheLanguageWithTheEnglishFallbacks) {
    struct Case {
        const char* code;  // nullptr: key absent
        const char* ja_txt;
        int ja_size;
        const char* text;
        int size;
    };
    // Text and size fall back separately. An empty ja_txt takes both from English (en, 20), while
    // a ja_size of 0 keeps the Japanese text and borrows only the English size (ja, 20). A code
    // with no content of its own, such as FR, reads as English, and an absent key as CN_S.
    const Case cases[] = {
        {nullptr, "ja", 30, "cn_s", 40}, {"CN_S", "ja", 30, "cn_s", 40}, {"CN_T", "ja", 30, "cn_t", 40},
        {"EN", "ja", 30, "en", 20},      {"FR", "ja", 30, "en", 20},     {"JA", "ja", 30, "ja", 30},
        {"JA", "", 30, "en", 20},        {"JA", "ja", 0, "ja", 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code ? c.code : "absent") + " ja_txt=" + c.ja_txt + " ja_size=" + std::to_string(c.ja_size));
        std::unique_ptr<HeadlessApp> app(make(c.code));
        auto& s = app->scene();
        // The starting text and size differ from every expected pair, so a script that did nothing
        // would fail each case.
        auto& t = ui::label(s, "t", s.find("UI_S"), ui::RectLayout::fill(), "before", 10.0f, {0, 0, 0, 1});
        auto& by = t.game_object().add<plk::ugui_txt_by_lang>();
        by.cn_s_txt = "cn_s";
        by.cn_t_txt = "cn_t";
        by.cn_size = 40;
        by.ja_txt = c.ja_txt;
        by.ja_size = c.ja_size;
        by.en_txt = "en";
        by.en_size = 20;
        auto& v = ui::label(s, "v", s.find("UI_S"), ui::RectLayout::fill(), "", 10.0f, {0, 0, 0, 1});
        auto& vb = v.game_object().add<plk::version_txt_by_lang>();
        // The same prefix in all four languages keeps this check apart from the language choice:
        // only the appended version_shu is tested.
        vb.cn_s_txt = vb.cn_t_txt = vb.ja_txt = vb.en_txt = "v";
        app->frames(1);
        EXPECT_EQ(t.text, c.text);
        EXPECT_FLOAT_EQ(t.font_size, static_cast<float>(c.size));
        EXPECT_EQ(v.text, "v" + app->rt().prefs().get_string("version_shu", "-.-"));
    }
}

TEST(ByLang, ObjectsPicturesAndTemplatesFollowTheLanguage) {
    struct Case {
        const char* code;
        bool with_cn_t;
        bool with_ja;
        const char* shown;    // active_by_lang
        const char* enabled;  // ks_enable_by_lang
    };
    // In the second row the two scripts part: with no cn_t object active_by_lang shows en, but
    // ks_enable_by_lang shows cn_s, because its cn_t slot is given the cn_s object below.
    const Case cases[] = {
        {nullptr, true, true, "cn_s", "cn_s"}, {"CN_T", false, true, "en", "cn_s"}, {"CN_T", true, true, "cn_t", "cn_t"},
        {"JA", true, false, "en", "en"},       {"JA", true, true, "ja", "ja"},     {"FR", true, true, "en", "en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code ? c.code : "absent") + (c.with_cn_t ? "" : " no cn_t") + (c.with_ja ? "" : " no ja"));
        std::unique_ptr<HeadlessApp> app(make(c.code));
        auto& s = app->scene();
        auto& root = s.create("by_lang_root");
        auto& a = root.add<plk::active_by_lang>();
        auto& holder = s.create("enable_root");
        auto& e = holder.add<plk::ks_enable_by_lang>();
        auto obj = [&](const std::string& n) { return s.create("a_" + n).ref(); };
        auto obj_e = [&](const std::string& n) { return s.create("e_" + n).ref(); };
        a.cn_s_obj = obj("cn_s");
        if (c.with_cn_t) a.cn_t_obj = obj("cn_t");
        if (c.with_ja) a.ja_obj = obj("ja");
        a.en_obj = obj("en");
        e.cn_s_obj = obj_e("cn_s");
        e.cn_t_obj = c.with_cn_t ? obj_e("cn_t") : e.cn_s_obj;  // must be set: stand in
        if (c.with_ja) e.ja_obj = obj_e("ja");
        e.en_obj = obj_e("en");
        auto& maker = root.add<plk::ks_create_by_lang>();
        // The builders add nothing; the name alone tells which template was copied.
        maker.cn_s_obj = {"made_cn_s", [](eng::GameObject&) {}};
        maker.cn_t_obj = {"made_cn_t", [](eng::GameObject&) {}};
        if (c.with_ja) maker.ja_obj = {"made_ja", [](eng::GameObject&) {}};
        maker.en_obj = {"made_en", [](eng::GameObject&) {}};
        app->frames(1);
        for (const char* n : {"cn_s", "cn_t", "ja", "en"}) {
            // An object the case did not create, such as a_ja without with_ja, is not found and so
            // is skipped.
            if (auto* g = s.find_any(std::string("a_") + n)) {
                EXPECT_EQ(g->active_self(), std::string(n) == c.shown) << n;
            }
            if (auto* g = s.find_any(std::string("e_") + n)) {
                EXPECT_EQ(g->active_self(), std::string(n) == c.enabled) << n;
            }
        }
        auto* one = maker.create_obj();
        auto* two = maker.create_obj();
        ASSERT_TRUE(one && two);
        EXPECT_NE(one, two) << "each call makes its own copy";
        // maker.cn_t_obj is filled in every case, so CN_T gives made_cn_t even when with_cn_t is
        // false; only ja can be empty, and JA then gives made_en.
        const std::string want = std::string("made_") +
                                 (!c.code ? "cn_s" : std::string(c.code) == "CN_T" ? "cn_t"
                                                   : std::string(c.code) == "JA" ? (c.with_ja ? "ja" : "en")
                                                                                 : "en");
        EXPECT_EQ(one->name, want);
        // A created panel closes itself through sm_obj.
        auto& closer = one->add<plk::sm_obj>();
        // A weak pointer, so that the test does not itself keep the panel alive. After the frame
        // it may be freed, or still held but marked destroyed; expired() is asked first because
        // lock() would give null for a freed one.
        auto keep = std::weak_ptr<eng::GameObject>(one->shared_from_this());
        closer.close_sm();
        app->frames(1);
        EXPECT_TRUE(keep.expired() || keep.lock()->destroyed());
    }
}
