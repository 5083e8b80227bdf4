#pragma once
// Listener list for control events (click, value changed). Listeners may add or
// remove listeners while being called; the change shows from the next call.
#include <functional>
#include <utility>
#include <vector>

namespace ui {

template <class... Args>
class Signal {
public:
    using Fn = std::function<void(Args...)>;

    int add_listener(Fn fn) {
        listeners_.push_back({next_id_, std::move(fn)});
        return next_id_++;
    }
    void remove_listener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void remove_all_listeners() { listeners_.clear(); }
    std::size_t listener_count() const { return listeners_.size(); }

    void invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& e : copy) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Fn fn;
    };
    std::vector<Entry> listeners_;
    int next_id_ = 1;
};

}  // namespace ui
