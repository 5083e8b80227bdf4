#pragma once
// What a draw needs to run again ball for ball: where the random stream stood at
// its start, the fixed-step clock's phase, the machine's blow alternation, the
// plan it drew from, and what the user did during it (taps on the glass with
// their points, pauses and resumes) by frame. Every frame has the same length,
// so nothing else goes in.
//
// The tape records every draw as it runs; a finished draw's tape goes with its
// history record. Played back, it starts the machine itself at the same moment
// of a frame as the start control would, puts back the recorded state and feeds
// the recorded inputs in at their frames; the user's own taps and the pause
// controls do nothing meanwhile. Afterwards the random stream continues where it
// was before the replay, as if the replay had not run.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/plan_records.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"

namespace gfx {
class Texture;
}

namespace plk {

class ball_bloom;

// The version new draws are made with: the physics, the machine's motion
// (machine/motion), its random choices and the draw's steps. A change that would
// make a recorded draw come out with other balls is a new version, and the
// versions released before keep running beside it (draw_version_runs): their
// records keep replaying. Tapes written before the mark existed are of mark 1.
// From version 3 the sines and arcs that move the balls give the same bits on
// every build (native and web).
inline constexpr int kDrawVersion = 3;

struct draw_tape_entry {
    struct event {
        enum class kind : char { tap = 't', scale_at_start = 's', scale_after_pointers = 'p' };
        long frame = 0;  // frames since the draw started
        kind what = kind::tap;
        glm::vec3 point{0.0f};  // tap
        float scale = 1.0f;     // time scale from then on
        bool operator==(const event&) const = default;
    };
    eng::Random::State random;
    double accumulator = 0.0;
    int force_time = 0;
    std::vector<glm::quat> turns;  // ball_bloom::carried_turns
    plan_lists plan;
    std::vector<event> events;
    int version = kDrawVersion;  // the build's kDrawVersion when it was recorded
    bool operator==(const draw_tape_entry&) const = default;
    // Replays to the recorded balls in this build.
    bool replayable() const;

    // One line with no vertical tab, form feed or "!": "r1;..." fields.
    std::string encode() const;
    // Nothing for text that is not a tape (an old record's empty entry).
    static std::optional<draw_tape_entry> decode(std::string_view text);
};

class draw_tape : public eng::Component {
public:
    ball_bloom* machine = nullptr;
    // Pause and resume: a replay plays the recorded pauses, so the user's are off.
    std::vector<eng::Ref> pause_controls;

    std::string_view kind() const override { return "draw_tape"; }
    void awake() override;
    void on_destroy() override;

    // The machine tells: a draw starts now (before its first random choice), a
    // tap was taken, the machine is back in editing.
    static void draw_starting(const ball_bloom& machine);
    static void tap_taken(glm::vec3 point);
    static void back_in_editing();

    // Plays `entry` from the next input moment at which the machine is in
    // editing. False when it is busy or a replay is already waiting or running.
    // `names` and `colors` are the record's snapshots of its balls (empty: the
    // current ones), `stored` the record's result. A tape of another build's
    // mark is refused. When the record's colours differ from the current ones,
    // the machine's pictures of those balls are rendered in the record's first
    // (a few frames behind the progress panel) and put back after the replay.
    // `time` is the record's time stamp, which its board shows again.
    static bool replay(const draw_tape_entry& entry, std::string names = {}, std::string colors = {},
                       std::string stored = {}, std::string time = {});
    static bool replaying() { return state_ == state::playing; }
    // A replay drew `result`, other balls than its record holds.
    static bool replay_differs(std::string_view result);
    static bool replay_waiting() { return state_ == state::armed; }
    // The tape of the draw that ran last (or is running).
    static const draw_tape_entry& last() { return tape_; }
    // The version the running (or next) draw moves with: the replayed one's, else the newest.
    static int draw_version() { return state_ == state::playing ? tape_.version : kDrawVersion; }
    // The plan the running draw draws from: the replayed one, else the stored one.
    static plan_lists draw_plan();
    // The names and colours records a replay shows its balls with.
    static const std::string& replay_names() { return names_; }
    static const std::string& replay_colors() { return colors_; }
    // The replayed record's time stamp (empty: not replaying, or none kept).
    static std::string replay_time() { return replaying() ? time_ : std::string(); }

private:
    enum class state { idle, recording, armed, playing };
    static inline state state_ = state::idle;
    static inline draw_tape_entry tape_;
    static inline long start_frame_ = 0;
    static inline std::size_t next_event_ = 0;
    static inline float last_scale_ = 1.0f;
    static inline eng::Random::State before_replay_;
    static inline std::string names_, colors_, stored_, time_;
    static inline draw_tape* instance_ = nullptr;

    void at(int moment);
    void begin_replay();
    void play_events(draw_tape_entry::event::kind k, long now);
    void note_scale(draw_tape_entry::event::kind k, long now);
    void set_pause_controls(bool on);
    bool pause_controls_on_ = true;

    // The machine's own pictures, kept while the record's colours stand in.
    bool pictures_ready();
    void put_back_pictures();
    void refresh_ball_pictures();
    bool pictures_swapped_ = false;
    int renders_after_swap_ = 0;
    std::vector<std::shared_ptr<gfx::Texture>> own_numbers_, own_letters_;

public:
    // The picture renderer's object (the play scene's capture rig).
    eng::Ref pictures;
};

// The small "Replay" mark over the machine, shown while a replay runs.
eng::GameObject& build_replay_mark(eng::Scene& scene, eng::GameObject& canvas);

}  // namespace plk
