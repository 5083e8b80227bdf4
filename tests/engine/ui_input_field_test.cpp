// Input field on real SDL text, editing and key events in a headless runtime.
#include <string>
#include <vector>

#include "kit_fixture.hpp"

#include "engine/automation/script_runner.hpp"
#include "engine/gfx/text_markup.hpp"
#include "engine/ui/input_field.hpp"

namespace {

// Drives one single-line input field with injected taps, text, compositions and key presses, and
// checks what it stores, shows and reports. type() and key() each inject an event and then run a
// frame, so a check after them sees the event handled; both need focus() first to reach the field.
// The two listeners record value changes and ends of editing in order, so a test can also prove
// that an action raised no event.
class KitInput : public KitTest {
protected:
    ui::InputField* field = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;

    void SetUp() override {
        KitTest::SetUp();
        field = &ui::input_field(scene(), "name_field", canvas_obj, ui::RectLayout::centered({300, 60}, {0, 100}),
                                 "Name");
        // The listeners capture this, so they must not fire after the fixture's vectors are gone.
        field->on_value_changed.add_listener([this](const std::string& s) { changes.push_back(s); });
        field->on_end_edit.add_listener([this](const std::string& s) { ends.push_back(s); });
        frame();
    }
    void focus() {
        tap(*rt().events().screen_point_of(field->game_object()));
        ASSERT_TRUE(field->is_focused());
        ASSERT_TRUE(plat::Input::text_input_active());
    }
    void type(const std::string& s) {
        ASSERT_TRUE(inject().text(s));
        frame();
    }
    void key(const char* name, plat::KeyMods mods = {}) {
        ASSERT_TRUE(inject().key_tap(name, mods));
        frame();
    }
    static constexpr plat::KeyMods kCtrl{.ctrl = true};
    // Includes a pending composition, which field->text() leaves out.
    std::string shown() const { return field->text_view.lock()->text; }
};

TEST_F(KitInput, CompositionShowsAtTheCaretButOnlyCommittedTextCounts) {
    focus();
    type("ab");
    key("Left");
    ASSERT_TRUE(inject().composition("かん"));
    frame();
    EXPECT_EQ(field->text(), "ab");
    EXPECT_EQ(field->composition(), "かん");
    EXPECT_EQ(shown(), "aかんb");
    EXPECT_TRUE(field->underline.lock()->enabled());
    // The underline spans the composition, which starts after the "a".
    auto* under = field->underline.lock()->game_object().get<ui::RectTransform>();
    // Two kana are wider than the one letter before them, so the width must exceed the offset,
    // whatever the font's exact sizes.
    EXPECT_GT(under->anchored_position.x, 0.0f);
    EXPECT_GT(under->size_delta.x, under->anchored_position.x);
    // Keys belong to the IME while it composes.
    key("Backspace");
    // Had the Backspace reached the field, it would have removed the "a" left of the caret.
    EXPECT_EQ(field->text(), "ab");
    ASSERT_TRUE(inject().composition("漢字"));
    frame();
    EXPECT_EQ(shown(), "a漢字b");
    EXPECT_EQ(changes, (std::vector<std::string>{"ab"}));

    // Committing inserts at the caret, clears the composition and raises one change event for both
    // characters.
    type("漢字");
    EXPECT_EQ(field->text(), "a漢字b");
    EXPECT_EQ(field->composition(), "");
    EXPECT_EQ(shown(), "a漢字b");
    EXPECT_FALSE(field->underline.lock()->enabled());
    EXPECT_EQ(changes.back(), "a漢字b");
    EXPECT_EQ(changes.size(), 2u);

    // A cancelled composition leaves the text alone.
    ASSERT_TRUE(inject().composition("じ"));
    frame();
    ASSERT_TRUE(inject().composition(""));
    frame();
    EXPECT_EQ(shown(), "a漢字b");
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(KitInput, BackspaceAndDeleteTakeWholeCodePoints) {
    focus();
    type("aé漢😀");  // 1, 2, 3 and 4 bytes
    key("Backspace");
    EXPECT_EQ(field->text(), "aé漢");
    // Home and Right put the caret between "a" and "é", so Delete takes the two bytes after it.
    key("Home");
    key("Right");
    key("Delete");
    EXPECT_EQ(field->text(), "a漢");
    key("End");
    key("Backspace");
    key("Backspace");
    key("Backspace");  // nothing left to take
    EXPECT_EQ(field->text(), "");
    // One entry for the typing and one for each key that removed something; the last Backspace, on
    // an empty field, adds none.
    EXPECT_EQ(changes, (std::vector<std::string>{"aé漢😀", "aé漢", "a漢", "a", ""}));
}

TEST_F(KitInput, SelectionCopyCutAndPasteUseTheClipboard) {
    focus();
    type("hello world");
    for (int i = 0; i < 5; ++i) key("Left", {.shift = true});
    EXPECT_EQ(field->edit.selected_text(), "world");
    key("C", kCtrl);
    EXPECT_EQ(rt().platform().clipboard().text(), "world");
    key("X", kCtrl);
    EXPECT_EQ(field->text(), "hello ");
    key("Home");
    key("V", kCtrl);
    EXPECT_EQ(field->text(), "worldhello ");
    key("A", kCtrl);
    type("new");  // typing over a selection replaces it
    EXPECT_EQ(field->text(), "new");
}

struct FilterCase {
    const char* name;
    // Counted in code points; zero means no limit, as the rows that keep five characters show.
    std::size_t limit;
    bool digits;
    std::vector<char32_t> forbidden;
    std::string typed;
    std::string pasted;
    std::string expected;
};

TEST_F(KitInput, TypedAndPastedTextGoThroughTheSameFilterAndLimit) {
    // Unwanted characters are dropped one by one and the rest is kept. In "digits only", "1a2-3"
    // leaves 123, then the paste adds 45, because the full-width ４ becomes a plain 4. With a
    // maximum of 3, "12" leaves room for one more, so pasting "3456" adds just the 3.
    const FilterCase cases[] = {
        {"forbidden form feed and vertical tab", 0, false, {0x0C, 0x0B}, "a\fb\vc", "x\fy\v", "abcxy"},
        {"line breaks never enter one line", 0, false, {}, "a\nb", "c\r\nd", "abcd"},
        {"limit in code points, typed", 4, false, {}, "日本語テキスト", "", "日本語テ"},
        {"limit in code points, pasted", 4, false, {}, "ab", "日本語", "ab日本"},
        {"digits only", 0, true, {}, "1a2-3", "４x5", "12345"},
        {"digits with a maximum", 3, true, {}, "12", "3456", "123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        field->edit.char_limit = c.limit;
        field->edit.digits_only = c.digits;
        field->edit.forbidden = {c.forbidden.begin(), c.forbidden.end()};
        // The rows share one field, so text from the previous row must go before the next is
        // typed.
        field->set_text("");
        focus();
        type(c.typed);
        if (!c.pasted.empty()) {
            rt().platform().clipboard().set_text(c.pasted);
            key("V", kCtrl);
        }
        EXPECT_EQ(field->text(), c.expected);
        key("Return");
        EXPECT_FALSE(field->is_focused());
    }
}

TEST_F(KitInput, EditingEndsOnceOnReturnOrAPressElsewhere) {
    focus();
    type("x");
    key("Return");
    EXPECT_EQ(ends, (std::vector<std::string>{"x"}));
    EXPECT_FALSE(plat::Input::text_input_active());
    key("Return");  // not focused any more: nothing
    EXPECT_EQ(ends.size(), 1u);

    focus();
    tap({20, 20});  // empty canvas
    EXPECT_FALSE(field->is_focused());
    // Reported again although the text has not changed since the first end.
    EXPECT_EQ(ends.size(), 2u);
    // Text typed now goes nowhere.
    inject().text("lost");
    frame();
    EXPECT_EQ(field->text(), "x");
}

TEST_F(KitInput, UserTextShowsLiterallyNeverAsMarkup) {
    focus();
    type("<b>x</b><color=red>y");
    EXPECT_EQ(field->text(), "<b>x</b><color=red>y");
    auto tv = field->text_view.lock();
    EXPECT_EQ(tv->text, field->text());
    // What reaches the rasterizer parses as one plain run holding every character.
    gfx::TextRequest req = tv->request(1.0f, {300, 60});
    auto runs = gfx::parse_markup(req.text, {});
    // Read as markup, the bold x and the red y would split into separate runs.
    ASSERT_EQ(runs.size(), 1u);
    std::string plain = runs[0].text;
    // The request text may hold extra three-byte sequences that the user did not type; they are
    // removed before comparing.
    for (std::size_t at; (at = plain.find("\xE2\x81\xA0")) != std::string::npos;) plain.erase(at, 3);
    EXPECT_EQ(plain, field->text());
    EXPECT_FALSE(runs[0].style.bold);
}

TEST_F(KitInput, ScriptTypeComposeAndKeyCommandsReachTheField) {
    focus();
    std::vector<eng::ScriptCommand> cmds;
    std::string err;
    // type takes the rest of its line, space included. shift+Left then selects the "c" and
    // Backspace removes it, leaving "漢字 ab"; the composition stays pending and outside the text.
    ASSERT_TRUE(eng::parse_script("type 漢字 abc\nkey shift+Left\nkey Backspace\ncompose かな\nwait_frames 1\n", cmds, err))
        << err;
    eng::ScriptRunner runner(std::move(cmds));
    // The cap keeps a script that never finishes from hanging the test.
    for (int i = 0; i < 20 && !runner.finished(); ++i) {
        runner.on_frame(rt());
        frame();
    }
    EXPECT_FALSE(runner.failed()) << runner.error();
    EXPECT_EQ(field->text(), "漢字 ab");
    EXPECT_EQ(field->composition(), "かな");
}

}  // namespace
