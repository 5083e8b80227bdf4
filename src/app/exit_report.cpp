#include "app/exit_report.hpp"

#include "engine/core/json_writer.hpp"
#include "engine/core/time.hpp"
#include "engine/prefs/store.hpp"
#include "engine/runtime/runtime.hpp"
#include "machine/camera_0.hpp"
#include "platform/platform.hpp"
#include "results/link_viewer.hpp"

namespace app {

std::string exit_report(eng::Runtime& rt) {
    eng::JsonWriter w;
    w.begin_object();
    w.key("scene").value(rt.scene().name());
    w.key("state").value(plk::camera_0::state_name(plk::camera_0::zt_ti));
    w.key("frames").value(eng::time().frame);
    w.key("jg_shu").value(plk::camera_0::jg_shu);
    // Whether this run's changes reach the disk, and what the user is told when not.
    w.key("store_mode").value(prefs::mode_name(rt.prefs().mode()));
    w.key("store_message").value(rt.prefs().message());
    // A question still on screen (headless runs leave it for a script to answer).
    if (auto d = rt.platform().dialogs().pending()) {
        w.key("dialog").begin_object();
        w.key("title").value(d->title);
        w.key("message").value(d->message);
        w.end_object();
    }
    // A shared draw opened: how far watching it went, and what it claimed.
    if (plk::link_viewer::now() != plk::link_viewer::phase::none) {
        const auto& r = plk::link_viewer::reading();
        w.key("link").begin_object();
        w.key("phase").value(plk::link_viewer::phase_name(plk::link_viewer::now()));
        w.key("why").value(r.detail);
        w.key("stored").value(r.draw ? r.draw->result : std::string());
        w.key("same").value(plk::link_viewer::same());
        w.key("saved").value(plk::link_viewer::saved());
        w.end_object();
    }
    w.key("prefs").begin_object();
    for (auto& e : rt.prefs().all()) w.key(e.key).value(e.value);
    w.end_object();
    w.end_object();
    return w.str();
}

}  // namespace app
