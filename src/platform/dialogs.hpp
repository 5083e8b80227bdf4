#pragma once
// Native message boxes with one to three buttons. Requests are queued and
// shown from pump(), once per frame, so a dialog never opens from inside a
// callback. Window mode shows a blocking SDL box; headless mode (or a window
// whose system has no message box) leaves the dialog pending until answer().
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;

namespace plat {

enum class DialogKind { Info, Warning, Error };

struct DialogButton {
    std::string label{};
    std::function<void()> on_press{};  // may be empty
};

struct DialogInfo {
    std::string title{};
    std::string message{};
    std::vector<std::string> buttons{};
    DialogKind kind = DialogKind::Info;
};

class Dialogs {
public:
    static constexpr std::size_t kMaxButtons = 3;

    explicit Dialogs(bool headless = true) : headless_(headless) {}
    void set_headless(bool headless) { headless_ = headless; }
    void set_parent(SDL_Window* parent) { parent_ = parent; }

    // Button 0 is the Return default, the last button the Escape default;
    // closing the native box counts as the last button. Throws
    // std::invalid_argument unless there are one to three buttons.
    void show(std::string title, std::string message, std::vector<DialogButton> buttons,
              DialogKind kind = DialogKind::Info);

    void pump();

    bool has_pending() const { return pending_.has_value(); }
    std::optional<DialogInfo> pending() const;
    // Runs the chosen button's callback and clears the pending dialog.
    // False when nothing is pending or the index is out of range.
    bool answer(std::size_t button);

    std::size_t queued() const { return queue_.size(); }
    void clear();

private:
    struct Request {
        DialogInfo info;
        std::vector<std::function<void()>> callbacks;
    };
    // Index of the chosen button, or nothing when no native box could be shown.
    std::optional<std::size_t> show_native(const Request& request);

    bool headless_;
    SDL_Window* parent_ = nullptr;
    std::deque<Request> queue_;
    std::optional<Request> pending_;
};

}  // namespace plat
