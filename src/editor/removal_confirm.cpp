/*
 * Asks before glasses are removed: a modal question with cancel and remove buttons, and in its
 * body a row of tabs for the glasses in the given range. The removal itself is left to the
 * callback, which is moved into the remove button. If the modal has no card child, the question
 * stays open without the tabs.
 */
#include "editor/removal_confirm.hpp"

#include "editor/glass_tab_view.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/modal.hpp"
#include "engine/ui/orientation.hpp"
#include "settings/texts/texts.hpp"

namespace plk {

void open_removal_confirm(eng::Scene& s, const plan_view& v, glass_range going, std::function<void()> on_remove) {
    ui::ModalContent question;
    question.title = going.size() > 1 ? txt_n("remove_glasses_n", going.size()) : txt("remove_glass");
    question.message = "";
    // The card is sized for the portrait canvas; turned, the canvas turns too.
    if (ui::is_landscape()) question.reference_resolution = {2340.0f, 1080.0f};
    question.buttons.push_back({txt("cancel"), ui::ModalButtonStyle::Neutral, nullptr, "jian_ke_cancel"});
    question.buttons.push_back({txt("remove"), ui::ModalButtonStyle::Destructive, std::move(on_remove), "jian_ke", false});
    question.body_height = tab_size + 2.0f * 24.0f;
    ui::Modal& m = ui::Modal::open(s, question);
    eng::GameObject* card = m.game_object().find("card");
    if (!card) return;

    const int shown = std::min(going.size(), max_glasses);
    // The shown tabs take one step each, less the gap after the last, so the row is centred on
    // what can be seen. The body height leaves 24 units above and below it.
    const float row_w = tab_step_units * static_cast<float>(shown) - tab_gap;
    ui::RectLayout tips_at;
    tips_at.set_fixed({0.5f, 1.0f}, {row_w, tab_size}, {0.0f, -(m.body_top + (m.body_height - tab_size) * 0.5f)});
    auto& tips = ui::node(s, "jian_xuan_sure_ke_tips", card, tips_at);
    const int number = v.glass_number(going.first);
    // A linked first glass goes alone, as removal_range gives it, so it gets neither outline nor
    // connectors although it belongs to a chain.
    const bool head = !v.is_linked(going.first);
    for (int i = 0; i < max_glasses; ++i) {
        glass_tab t = build_glass_tab(s, tips, std::to_string(i), tab_layout(i, 0.0f), true);
        if (i >= shown) {
            t.obj->set_active(false);
            continue;
        }
        t.shu->text = std::to_string(number);
        const bool first = i == 0;
        const bool last = i == shown - 1;
        // The head first with its outline, its followers after it, linked.
        t.shu->outline = first && head;
        if (!head) t.show_connectors(false, false, false);
        else if (shown == 1) t.show_connectors(false, false, false);
        else if (first) t.show_connectors(true, true, true);
        else t.show_connectors(true, false, !last);
    }
}

}  // namespace plk
