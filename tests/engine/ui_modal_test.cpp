// Modal question card, pressed with real SDL mouse and touch events.
#include <string>
#include <vector>

#include "kit_fixture.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/modal.hpp"
#include "engine/ui/style.hpp"

namespace {

class KitModal : public KitTest {
protected:
    std::vector<std::string> log;
    ui::Modal* modal = nullptr;
    eng::Ref root;

    void open() {
        ui::ModalContent content;
        content.title = "Delete all?";
        content.message = "Every saved plan goes.";
        content.buttons = {
            {"Cancel", ui::ModalButtonStyle::Neutral, [this] { log.push_back("cancel"); }, "cancel"},
            {"Keep", ui::ModalButtonStyle::Confirm, [this] { log.push_back("keep"); }, "keep"},
            {"Delete", ui::ModalButtonStyle::Destructive, [this] { log.push_back("delete"); }, "delete"},
        };
        modal = &ui::Modal::open(scene(), content);
        root = modal->game_object().ref();
        frame();
    }
    glm::vec2 where(const char* name) {
        auto* g = scene().find_any("/modal/card/buttons/" + std::string(name));
        EXPECT_NE(g, nullptr) << name;
        auto p = g ? rt().events().screen_point_of(*g) : std::nullopt;
        EXPECT_TRUE(p) << name;
        return p.value_or(glm::vec2(0.0f));
    }
};

TEST_F(KitModal, BackdropTakesEveryPointerAndTheDestructiveButtonIsCoral) {
    auto& under = box("under", {0, 0}, {kW, kH});
    auto& b = under.add<ui::Button>();
    int under_clicks = 0;
    b.on_click.add_listener([&] { ++under_clicks; });
    open();
    tap({10, 10});  // the corner: backdrop, not the button under it
    tap({kW / 2, kH / 2});
    EXPECT_EQ(under_clicks, 0);
    EXPECT_TRUE(modal->is_open());
    EXPECT_TRUE(log.empty());

    auto* face = scene().find_any("/modal/card/buttons/delete/bg")->get<ui::Image>();
    EXPECT_EQ(face->color, ui::style::kDestructive);
}

TEST_F(KitModal, EachButtonCallsBackOnceAndCloses) {
    for (const char* which : {"cancel", "keep", "delete"}) {
        SCOPED_TRACE(which);
        log.clear();
        open();
        tap(where(which));
        EXPECT_EQ(log, (std::vector<std::string>{which}));
        // Closed and gone by the end of the frame (so `modal` must not be touched).
        EXPECT_EQ(eng::get(root), nullptr);
    }
}

TEST_F(KitModal, TwoClicksInOneFrameCountOnce) {
    open();
    int closed = 0, chosen = -1;
    modal->on_closed.add_listener([&](int i) {
        ++closed;
        chosen = i;
    });
    // Two fingers tap two buttons, one after the other, in the same frame.
    const glm::vec2 a = where("keep"), b = where("delete");
    inject().finger_down(1, px(a));
    inject().finger_up(1, px(a));
    inject().finger_down(2, px(b));
    inject().finger_up(2, px(b));
    frame();
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(chosen == 1 || chosen == 2);
    // And a click where it was after closing does nothing.
    frame(2);
    tap(a);
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace
