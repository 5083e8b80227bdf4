/*
 * Shows queued dialogs one at a time and runs the callback of the chosen button. show() splits
 * each button into a label and a callback at the same index, and pump() takes the oldest request.
 * It either finishes that request through the native box or parks it in pending_ until answer() or
 * clear(), and the queue waits meanwhile.
 */
#include "platform/dialogs.hpp"

#include <cstdio>
#include <stdexcept>
#include <utility>

#include <SDL.h>

namespace plat {

void Dialogs::show(std::string title, std::string message, std::vector<DialogButton> buttons,
                   DialogKind kind) {
    if (buttons.empty() || buttons.size() > kMaxButtons)
        throw std::invalid_argument("a dialog needs one to three buttons");
    Request r;
    r.info.title = std::move(title);
    r.info.message = std::move(message);
    r.info.kind = kind;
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
    // The request leaves the queue before its callback runs, so the callback can call show() or
    // clear() without touching the one in hand.
    Request r = std::move(queue_.front());
    queue_.pop_front();
    if (!headless_) {
        if (const std::optional<std::size_t> chosen = show_native(r)) {
            if (const auto& cb = r.callbacks[*chosen]) cb();
            return;
        }
        std::fprintf(stderr, "plinkora: no native message box (%s); dialog \"%s\" left pending\n",
                     SDL_GetError(), r.info.title.c_str());
    }
    pending_ = std::move(r);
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

std::optional<std::size_t> Dialogs::show_native(const Request& r) {
    const std::size_t n = r.info.buttons.size();
    std::vector<SDL_MessageBoxButtonData> buttons(n);
    // A single button is both first and last and gets both defaults; with three, button 0 takes
    // Return and button 2 Escape. The button id is its index, which pump() uses to find the
    // callback.
    for (std::size_t i = 0; i < n; ++i) {
        Uint32 flags = 0;
        if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (i + 1 == n) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        buttons[i] = SDL_MessageBoxButtonData{flags, int(i), r.info.buttons[i].c_str()};
    }
    Uint32 kind = SDL_MESSAGEBOX_INFORMATION;
    if (r.info.kind == DialogKind::Warning) kind = SDL_MESSAGEBOX_WARNING;
    if (r.info.kind == DialogKind::Error) kind = SDL_MESSAGEBOX_ERROR;

    // SDL gets bare pointers into r and the local button list, so both must outlive the call
    // below.
    SDL_MessageBoxData data{};
    data.flags = kind | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    data.window = parent_;
    data.title = r.info.title.c_str();
    data.message = r.info.message.c_str();
    data.numbuttons = int(n);
    data.buttons = buttons.data();

    int chosen = -1;
    if (SDL_ShowMessageBox(&data, &chosen) != 0) return std::nullopt;
    if (chosen < 0 || std::size_t(chosen) >= n) chosen = int(n) - 1;  // closed without a button
    return std::size_t(chosen);
}

}  // namespace plat
