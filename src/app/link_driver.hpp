#pragma once
// Shared draws on the command line. --open-link watches one headless and
// prints {"replay": "link", "jg_shu", "stored", "fill", "same"} when its board
// shows: the replayed result, the one the link recorded, the fill order and
// whether they agree. A link that cannot be trusted, or whose replay draws
// other balls than it claims, ends the run with status 2 saying why.
// --replay-link K prints history record K's link.
#include <cstdio>
#include <string>

#include "app/draw_driver.hpp"

namespace eng {
class Runtime;
}
namespace prefs {
class store;
}

namespace app {

class LinkDriver {
public:
    explicit LinkDriver(std::FILE* out) : out_(out) {}
    void on_frame(eng::Runtime& rt);
    bool finished() const { return done_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

private:
    std::FILE* out_;
    bool done_ = false;
    ProgressWatch progress_;
    std::string error_;
};

// Prints record K's link (1: the newest), with its names and colours when
// asked; the exit status: 0, or 2 for a record that makes no link (why on
// stderr).
int print_record_link(const prefs::store& store, int record, bool with_names, std::FILE* out);

}  // namespace app
