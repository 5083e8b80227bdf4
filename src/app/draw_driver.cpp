/*
 * Steps the app through whole draws or one replay, a little per frame, acting only while the scene
 * is play_0. DrawDriver works as a user would: it presses the start control, waits for the result
 * board, prints one JSON line and closes the board before the next draw. ReplayDriver hands a
 * stored history record to the draw tape and prints whether the result came out the same. Both
 * read the machine's progress from the static fields of camera_0, and each gives up through a
 * ProgressWatch when nothing moves.
 */
#include "app/draw_driver.hpp"

#include "engine/automation/script_runner.hpp"
#include "engine/core/json_writer.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/event_system.hpp"
#include "machine/ball_bloom.hpp"
#include "machine/camera_0.hpp"
#include "machine/draw_tape.hpp"
#include "machine/tape_checks.hpp"
#include "core/player_names.hpp"
#include "core/text_util.hpp"
#include "engine/prefs/store.hpp"
#include "platform/platform.hpp"

namespace app {

using plk::camera_0;
using plk::zhuangtai;

namespace {
// 72000 frames at 60 a second; the count must go past this, so the 72001st counted frame without a
// change is the first that reads as stuck.
constexpr long kStuckFrames = 60L * 60L * 20L;  // 20 simulated minutes
constexpr long kPressFrames = 30;               // for the start control to take

bool start_control_shown(eng::Runtime& rt) {
    for (auto* g : rt.scene().find_all_named("create_balls"))
        if (g->active_in_hierarchy()) return true;
    return false;
}

// True while a question is in the way (it is dismissed once it shows).
bool dismiss_question(eng::Runtime& rt) {
    auto& d = rt.platform().dialogs();
    const auto q = d.pending();
    // A question that is queued but not yet showing also holds the caller back, since it is about
    // to cover the control.
    if (!q) return d.queued() > 0;
    // As a user's Escape would: the last button, "not now" where there is one.
    d.answer(q->buttons.size() - 1);
    return true;
}
}  // namespace

// A change of state or of result starts the count again. A frame with counts false leaves the
// count where it stands, yet a change seen in it still resets.
bool ProgressWatch::stuck(bool counts) {
    const int state = static_cast<int>(camera_0::zt_ti);
    if (state != state_ || camera_0::jg_shu != result_) {
        state_ = state;
        result_ = camera_0::jg_shu;
        frames_ = 0;
        return false;
    }
    if (counts) ++frames_;
    return frames_ > kStuckFrames;
}

bool DrawDriver::press(eng::Runtime& rt, const std::string& name) {
    std::string why;
    auto at = eng::ScriptRunner::touch_point(rt, name, why);
    // The reason is dropped: callers simply try again on a later frame.
    if (!at) return false;
    auto& inject = rt.platform().inject();
    glm::vec2 px = *at;
    inject.mouse_move(px);
    inject.mouse_button(plat::MouseButton::Left, true, px);
    inject.mouse_button(plat::MouseButton::Left, false, px);
    return true;
}

void DrawDriver::on_frame(eng::Runtime& rt) {
    if (rt.scene().name() != "play_0") return;
    // Runs before the phases and in each of them, so a press that never takes or a board that
    // never closes ends the run too.
    if (progress_.stuck()) {
        error_ = std::string("draw ") + std::to_string(done_ + 1) + " made no progress (state " +
                 camera_0::state_name(camera_0::zt_ti) + ")";
        // With nothing remaining, Idle returns at once and no further draw is pressed.
        remaining_ = 0;
        phase_ = Phase::Idle;
        return;
    }
    // Read once: the phase below judges the state from before inputs_ acts in this frame.
    const auto z = camera_0::zt_ti;
    switch (phase_) {
        case Phase::Idle:
            if (remaining_ <= 0 || z != zhuangtai::BIAN_JI) return;
            if (dismiss_question(rt)) return;  // it covers the start control
            if (!press(rt, "create_balls")) return;  // the editor may still be appearing
            phase_ = Phase::Pressed;
            // Starting marks for the report, which prints differences from them; a repeated press
            // sets them anew.
            start_frame_ = eng::time().frame;
            start_time_ = eng::time().time;
            start_wall_ = std::chrono::steady_clock::now();
            start_work_frames_ = rt.frame_work().frames;
            start_work_seconds_ = rt.frame_work().seconds;
            return;
        case Phase::Pressed:
            // Leaving BIAN_JI is the proof that the press took. Pressed at frame 100, it is given
            // up at frame 131 at the earliest.
            if (z != zhuangtai::BIAN_JI) phase_ = Phase::Drawing;
            // A press that something covered (the editor is still there) is made again.
            else if (eng::time().frame - start_frame_ > kPressFrames && start_control_shown(rt)) phase_ = Phase::Idle;
            return;
        case Phase::Drawing: {
            inputs_.on_frame(rt);
            if (z == zhuangtai::BIAN_JI) {  // stopped from elsewhere: no board, no report
                phase_ = Phase::Idle;
                // A stopped draw uses up a turn without raising done_: of three draws with the
                // first stopped, the reports are numbered 1 and 2.
                --remaining_;
                return;
            }
            // The state alone is not enough; the board must exist too, as Closing has to press its
            // control.
            if (z != zhuangtai::OVER || !rt.scene().find("/UI_S_over(Clone)")) return;
            ++done_;
            auto wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_wall_);
            const auto& work = rt.frame_work();
            const long worked = work.frames - start_work_frames_;
            // Mean work per frame: 1.2 seconds over 600 frames gives 2 ms, and no worked frames
            // gives 0 instead of a division by zero.
            const double frame_ms =
                worked > 0 ? (work.seconds - start_work_seconds_) * 1000.0 / static_cast<double>(worked) : 0.0;
            eng::JsonWriter w;
            w.begin_object()
                .key("draw").value(done_)
                .key("jg_shu").value(camera_0::jg_shu)
                .key("fill").value(plk::ball_bloom::fill_order)
                .key("frames").value(eng::time().frame - start_frame_)
                .key("sim_seconds").value(eng::time().time - start_time_)
                .key("wall_ms").value(wall.count())
                .key("frame_ms").value(frame_ms)
                .end_object();
            std::fprintf(out_, "%s\n", w.str().c_str());
            std::fflush(out_);
            phase_ = Phase::Closing;
            return;
        }
        case Phase::Closing:
            // The turn is counted only once the editor is back, so the next start press cannot
            // come while the board is up.
            if (z == zhuangtai::BIAN_JI) {
                phase_ = Phase::Idle;
                --remaining_;
                return;
            }
            if (dismiss_question(rt)) return;  // a notice of the draw's end (the store's) covers the board
            if (rt.scene().find("/UI_S_over(Clone)")) press(rt, "close_over");
            return;
    }
}

// done_ is set on success and on failure alike; only a failure fills error_.
void ReplayDriver::on_frame(eng::Runtime& rt) {
    if (done_ || rt.scene().name() != "play_0") return;
    auto fail = [&](std::string why) {
        error_ = std::move(why);
        done_ = true;
    };
    if (!started_) {
        if (camera_0::zt_ti != zhuangtai::BIAN_JI) return;
        auto& store = rt.prefs();
        const auto records = plk::split(store.get_string(plk::player_names::li_shi_date, ""), '!');
        // Records are numbered from 1, so record 1 is index 0.
        const std::size_t k = static_cast<std::size_t>(record_ - 1);
        const std::string history = store.get_string(plk::player_names::li_shi_date, "");
        if (history.empty() || k >= records.size()) return fail("no history record " + std::to_string(record_));
        // The history's side lists run parallel to the records, split by '\v'; a list too short
        // for this record gives an empty string.
        auto entry = [&](std::string_view key) {
            const std::string list = store.get_string(key, "");
            const auto v = list.empty() ? std::vector<std::string>{} : plk::split(list, '\v');
            return k < v.size() ? v[k] : std::string();
        };
        std::string why;
        const auto tape = plk::read_replay_entry(entry(plk::player_names::li_shi_replay_date), &why);
        if (!tape) return fail("history record " + std::to_string(record_) + " " + why);
        if (!tape->replayable())
            return fail("history record " + std::to_string(record_) + " was recorded with draw version " +
                        std::to_string(tape->version) + ", which this build does not run (it draws with version " +
                        std::to_string(plk::kDrawVersion) + "): its replay would give other balls");
        // The stored result is the part of the record before its first '?'.
        stored_ = plk::split(records[k], '?')[0];
        if (!plk::draw_tape::replay(*tape, entry(plk::player_names::li_shi_name_date),
                                    entry(plk::player_names::li_shi_color_date), stored_,
                                    entry(plk::player_names::li_shi_time_date)))
            return fail("the machine cannot replay now");
        started_ = true;
        return;
    }
    // A pause the tape plays waits for the resume it holds (a real draw's tape
    // has one, within a week).
    const bool paused_by_tape = plk::draw_tape::replaying() && eng::time().time_scale == 0.0f;
    if (progress_.stuck(!paused_by_tape)) return fail("the replay made no progress");
    if (camera_0::zt_ti != zhuangtai::OVER || !rt.scene().find("/UI_S_over(Clone)")) return;
    eng::JsonWriter w;
    w.begin_object()
        .key("replay").value(record_)
        .key("jg_shu").value(camera_0::jg_shu)
        .key("stored").value(stored_)
        .key("fill").value(plk::ball_bloom::fill_order)
        .key("same").value(camera_0::jg_shu == stored_)
        .end_object();
    std::fprintf(out_, "%s\n", w.str().c_str());
    std::fflush(out_);
    done_ = true;
}

}  // namespace app
