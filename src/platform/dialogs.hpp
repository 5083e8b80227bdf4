#pragma once
// Questions and notices with one to three buttons. Requests are queued and
// become pending from pump(), once per frame and one at a time, so a dialog
// never opens from inside a callback. The app draws the pending one in its own
// style (window and headless alike) and answers it with answer(); a script or
// test may answer it the same way.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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
    std::uint64_t serial = 0;  // tells one request from the next
};

class Dialogs {
public:
    static constexpr std::size_t kMaxButtons = 3;

    // Button 0 is the Return default, the last button the Escape default.
    // Throws std::invalid_argument unless there are one to three buttons.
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
    std::deque<Request> queue_;
    std::optional<Request> pending_;
    std::uint64_t next_serial_ = 1;
};

}  // namespace plat
