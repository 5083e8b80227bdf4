/*
 * Mirrors the platform's one pending dialog in a modal, judged afresh on each update. The dialog's
 * serial ties the two together: a modal whose serial is no longer pending is closed, a pending
 * dialog with no open modal gets a new one, and keys count only while a matching modal is already
 * open.
 */
#include "engine/runtime/dialog_host.hpp"

#include "engine/core/scene.hpp"
#include "engine/ui/modal.hpp"
#include "platform/dialogs.hpp"
#include "platform/input.hpp"

namespace eng {

namespace {

ui::Modal* open_modal(Ref& ref) {
    auto* g = get(ref);
    auto* m = g ? g->get<ui::Modal>() : nullptr;
    return m && m->is_open() ? m : nullptr;
}

}  // namespace

void DialogHost::update(plat::Dialogs& dialogs, const plat::Input& input, Scene& scene) {
    const auto pending = dialogs.pending();
    ui::Modal* modal = open_modal(modal_);
    if (modal && (!pending || pending->serial != shown_)) {
        modal->close();
        modal = nullptr;
    }
    if (!pending) return;
    const std::uint64_t serial = pending->serial;
    // Runs from button clicks long after this update returned, so it keeps the serial by value and
    // looks the dialog up again: a click on a leftover modal cannot answer a newer dialog.
    auto answer = [&dialogs, serial](std::size_t i) {
        if (auto p = dialogs.pending(); p && p->serial == serial) dialogs.answer(i);
    };
    if (modal) {
        const std::size_t last = pending->buttons.size() - 1;
        if (input.key_pressed("Return") || input.key_pressed("Keypad Enter"))
            answer(0);
        else if (input.key_pressed("Escape"))
            answer(last);
        // The answer may have settled the dialog just now; closing here spares the modal another
        // frame on screen.
        if (!dialogs.pending() || dialogs.pending()->serial != serial) modal->close();
        return;
    }
    ui::ModalContent content;
    content.title = pending->title;
    content.message = pending->message;
    for (std::size_t i = 0; i < pending->buttons.size(); ++i) {
        ui::ModalButton b;
        b.text = pending->buttons[i];
        b.style = i == 0 ? ui::ModalButtonStyle::Confirm : ui::ModalButtonStyle::Neutral;
        b.on_click = [answer, i] { answer(i); };
        content.buttons.push_back(std::move(b));
    }
    modal_ = ui::Modal::open(scene, std::move(content)).game_object().ref();
    shown_ = serial;
}

}  // namespace eng
