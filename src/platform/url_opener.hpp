#pragma once
// Hands mailto: and https: links to the system. Every request is recorded so
// automation can check what the app tried to open; headless runs only record.
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class UrlOpener {
public:
    explicit UrlOpener(bool headless = true) : headless_(headless) {}
    void set_headless(bool headless) { headless_ = headless; }

    // True when the system accepted the link (always, headless).
    bool open(std::string_view url);

    const std::vector<std::string>& opened() const { return opened_; }
    void clear() { opened_.clear(); }

private:
    bool headless_;
    std::vector<std::string> opened_;
};

}  // namespace plat
