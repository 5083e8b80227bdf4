/*
 * Watches a shared draw's replay until its board shows and prints the outcome, and separately
 * prints the link made from a history record. While play_0 is the current scene, on_frame acts on
 * the viewer's phase: refused and ended fail, board goes on to the report, and the rest only feed
 * the progress watch. Once done_ is set, later frames do nothing.
 */
#include "app/link_driver.hpp"

#include "engine/core/json_writer.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/runtime/runtime.hpp"
#include "machine/ball_bloom.hpp"
#include "machine/camera_0.hpp"
#include "machine/draw_tape.hpp"
#include "results/link_sources.hpp"
#include "results/link_viewer.hpp"

namespace app {

using plk::camera_0;
using plk::link_viewer;

void LinkDriver::on_frame(eng::Runtime& rt) {
    if (done_ || rt.scene().name() != "play_0") return;
    // Sets done_ as well, so finished() is true after a failure too; failed() tells the two apart.
    auto fail = [&](std::string why) {
        error_ = std::move(why);
        done_ = true;
    };
    switch (link_viewer::now()) {
        case link_viewer::phase::refused: return fail("the link cannot be watched: " + link_viewer::reading().detail);
        case link_viewer::phase::ended: return fail("the replay of the link was stopped");
        case link_viewer::phase::board: break;
        default: {
            // Frames in which a replaying tape has time stopped do not count towards being stuck.
            const bool paused_by_tape = plk::draw_tape::replaying() && eng::time().time_scale == 0.0f;
            if (progress_.stuck(!paused_by_tape)) fail("the replay of the link made no progress");
            return;
        }
    }
    const std::string& stored = link_viewer::reading().draw->result;
    eng::JsonWriter w;
    w.begin_object()
        .key("replay").value("link")
        .key("jg_shu").value(camera_0::jg_shu)
        .key("stored").value(stored)
        .key("fill").value(plk::ball_bloom::fill_order)
        .key("same").value(link_viewer::same())
        .end_object();
    std::fprintf(out_, "%s\n", w.str().c_str());
    std::fflush(out_);
    // Checked after printing, so a mismatch still leaves its JSON line on the output.
    if (!link_viewer::same())
        return fail("the link's replay drew " + camera_0::jg_shu + ", other balls than the " + stored + " it claims");
    done_ = true;
}

int print_record_link(const prefs::store& store, int record, bool with_names, std::FILE* out) {
    std::string why;
    // The caller counts records from 1, this call from 0: record 1 asks for index 0.
    const auto draw = plk::shared_draw_of_record(store, record - 1, with_names, &why);
    const auto link = draw ? plk::link_of(*draw) : std::nullopt;
    if (!link) {
        std::fprintf(stderr, "plinkora: history record %d %s\n", record, why.c_str());
        return 2;
    }
    std::fprintf(out, "%s\n", link->c_str());
    std::fflush(out);
    return 0;
}

}  // namespace app
