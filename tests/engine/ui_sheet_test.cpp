// Sheets as a user meets them: one opens over the screen, its content rebuilds
// each time it is shown, the close button slides it away, and opening another
// closes the first.
#include "kit_fixture.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/sheet.hpp"

namespace {

// Counts how often its panel was shown, as panels rebuild in on_enable.
class ShownCounter : public eng::Component {
public:
    // Must be set before the component is first enabled, since on_enable dereferences it
    // unchecked. The int has to stay alive as long as the sheet can still be shown.
    int* shown = nullptr;
    std::string_view kind() const override { return "ShownCounter"; }
    void on_enable() override { ++*shown; }
};

class KitSheet : public KitTest {
protected:
    // The counter gets its pointer after add returns, which works because a newly built sheet is
    // closed and its content is not enabled yet.
    ui::SheetParts make(const std::string& name, int* shown) {
        auto parts = ui::build_sheet(scene(), *canvas_obj, name, name);
        parts.content->add<ShownCounter>().shown = shown;
        return parts;
    }
    // A missing object or placement fails the test but still returns the origin, because the fatal
    // ASSERT macros cannot be used in a function that returns a value.
    glm::vec2 where(const std::string& path) {
        auto* g = scene().find_any(path);
        EXPECT_NE(g, nullptr) << path;
        auto p = g ? rt().events().screen_point_of(*g) : std::nullopt;
        EXPECT_TRUE(p) << path;
        return p.value_or(glm::vec2(0.0f));
    }
};

TEST_F(KitSheet, OpensOverWhatIsUnderItAndClosesWithItsButton) {
    auto& under = box("under", {0, 0}, {kW, kH});
    int under_clicks = 0;
    under.add<ui::Button>().on_click.add_listener([&] { ++under_clicks; });
    int shown = 0;
    auto names = make("names", &shown);
    frame();
    EXPECT_FALSE(names.root->active_self());
    EXPECT_EQ(shown, 0) << "a closed sheet builds nothing";

    // The second round shows that a closed sheet can be opened again and that its content is
    // enabled anew, not just on first use.
    for (int round = 1; round <= 2; ++round) {
        names.sheet->open();
        // Enough frames for the slide to finish, so the close button is at rest when its position
        // is looked up.
        frame(30);
        EXPECT_EQ(shown, round) << "the content rebuilds each time it is shown";
        tap({kW / 2, kH / 2});
        EXPECT_EQ(under_clicks, 0) << "an open sheet takes the pointers";
        tap(where("/canvas/names/panel/names_close"));
        // The open state drops with the tap, while the root stays active until the slide has run;
        // hence the extra frames before active_self is checked.
        EXPECT_FALSE(names.sheet->is_open());
        frame(30);
        EXPECT_FALSE(names.root->active_self()) << "slid away and hidden";
        EXPECT_EQ(ui::Sheet::current(), nullptr);
    }
    tap({kW / 2, kH / 2});
    // A total of exactly one also proves that neither tap on the close button reached the button
    // underneath.
    EXPECT_EQ(under_clicks, 1) << "what was under it works again";
}

TEST_F(KitSheet, OpeningOneClosesTheOther) {
    int a_shown = 0, b_shown = 0;
    auto a = make("a", &a_shown);
    auto b = make("b", &b_shown);
    a.sheet->open();
    frame(30);
    b.sheet->open();
    // Checked before another frame runs: opening b closes a and takes over the shared current
    // sheet within the same call. Hiding a's root has to wait for its slide.
    EXPECT_FALSE(a.sheet->is_open());
    EXPECT_EQ(ui::Sheet::current(), b.sheet);
    frame(30);
    EXPECT_FALSE(a.root->active_self());
    EXPECT_TRUE(b.root->active_self());
}

}  // namespace
