#pragma once
// Text clipboard. Headless runs keep their own in-process clipboard: the
// offscreen driver may have none, and tests must not touch the host's.
#include <string>
#include <string_view>

namespace plat {

class Clipboard {
public:
    explicit Clipboard(bool in_process = false) : in_process_(in_process) {}

    void set_in_process(bool in_process) { in_process_ = in_process; }
    bool in_process() const { return in_process_; }

    // False only when the system clipboard refused; the text is then kept
    // in-process so a paste in this app still works.
    bool set_text(std::string_view utf8);
    std::string text() const;
    bool has_text() const;

private:
    bool in_process_;
    bool system_failed_ = false;
    std::string local_;
};

}  // namespace plat
