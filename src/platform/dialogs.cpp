#include "platform/dialogs.hpp"

#include <stdexcept>
#include <utility>

namespace plat {

void Dialogs::show(std::string title, std::string message, std::vector<DialogButton> buttons,
                   DialogKind kind) {
    if (buttons.empty() || buttons.size() > kMaxButtons)
        throw std::invalid_argument("a dialog needs one to three buttons");
    Request r;
    r.info.title = std::move(title);
    r.info.message = std::move(message);
    r.info.kind = kind;
    r.info.serial = next_serial_++;
    for (DialogButton& b : buttons) {
        r.info.buttons.push_back(std::move(b.label));
        r.callbacks.push_back(std::move(b.on_press));
    }
    queue_.push_back(std::move(r));
}

std::optional<DialogInfo> Dialogs::pending() const {
    if (!pending_) return std::nullopt;
    return pending_->info;
}

void Dialogs::pump() {
    // One dialog per frame: whatever a callback queues waits for the next pump.
    if (pending_ || queue_.empty()) return;
    pending_ = std::move(queue_.front());
    queue_.pop_front();
}

bool Dialogs::answer(std::size_t button) {
    if (!pending_ || button >= pending_->callbacks.size()) return false;
    // Move out first: the callback may queue a new dialog or clear this one.
    Request r = std::move(*pending_);
    pending_.reset();
    if (const auto& cb = r.callbacks[button]) cb();
    return true;
}

// Dropped dialogs run none of their callbacks.
void Dialogs::clear() {
    queue_.clear();
    pending_.reset();
}

}  // namespace plat
