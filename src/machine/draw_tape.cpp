/*
 * Records what happens during a draw and feeds it into a replay of that draw. The state is static:
 * a draw goes from idle to recording and back, a replay from idle through armed to playing and
 * back. The input hook set in awake drives at(), which notes changes of the time scale, begins a
 * waiting replay or plays the events due in this frame. Draws and replays share one tape_, so an
 * accepted replay takes the place of the last draw's tape. The text form of a tape is written by
 * encode and read by decode, which have to agree field by field.
 */
#include "machine/draw_tape.hpp"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "appearance/ball_colors.hpp"
#include "appearance/ball_names.hpp"
#include "appearance/qiu_jie_tu.hpp"
#include "core/stored_plan.hpp"
#include "core/text_util.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/world.hpp"
#include "engine/scene/mesh_renderer.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/orientation.hpp"
#include "engine/ui/show_when.hpp"
#include "engine/ui/style.hpp"
#include "engine/ui/text.hpp"
#include "machine/ball_bloom.hpp"
#include "machine/camera_0.hpp"
#include "machine/motion/draw_motion.hpp"
#include "machine/tape_checks.hpp"
#include "settings/texts/texts.hpp"

namespace plk {

namespace {

using event = draw_tape_entry::event;

// The states in which Stop and Pause show.
bool draw_controls_showing() {
    // play_events asks this before it applies a recorded pause, so a state in which the controls
    // newly show has to be added here as well.
    const auto z = camera_0::zt_ti;
    return z == zhuangtai::CREATE || z == zhuangtai::BLOOM || z == zhuangtai::GET_BALL || z == zhuangtai::OUT_BALL ||
           z == zhuangtai::SHAN_BALL;
}

// Floats and doubles as hexadecimal text: read back bit for bit.
std::string hex(double v) {
    // A float widens to double without loss, so one function serves both. 1.0 gives "0x1p+0", and
    // 64 characters are ample for any double in this form.
    char b[64];
    std::snprintf(b, sizeof b, "%a", v);
    return b;
}

bool read_double(const std::string& s, double& out) {
    // strtod reads nothing from an empty text yet leaves end at the terminator, so without this
    // check an empty field would pass as 0. The integer readers need it for the same reason.
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return errno == 0 && end && *end == '\0';
}

bool read_float(const std::string& s, float& out) {
    double d = 0.0;
    if (!read_double(s, d)) return false;
    out = static_cast<float>(d);  // written from a float: exact
    return true;
}

bool read_u64(const std::string& s, std::uint64_t& out) {
    // strtoull accepts a minus sign and wraps: "-1" would come out as 18446744073709551615.
    if (s.empty() || s[0] == '-') return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtoull(s.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}

bool read_long(const std::string& s, long& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtol(s.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}

// Plan text is whatever the store held: the tape's own separators, and those of
// the lists it sits in, are escaped.
constexpr std::string_view kEscaped = "%;|,:\v\f!";

std::string escape(std::string_view s) {
    std::string out;
    for (char c : s) {
        // ";" becomes "%3B". "%" is in the set itself; otherwise a plan that really holds the text
        // "%3B" would come back as ";".
        if (kEscaped.find(c) != std::string_view::npos) {
            char b[4];
            std::snprintf(b, sizeof b, "%%%02X", static_cast<unsigned char>(c));
            out += b;
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> unescape(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // Two digits must follow the "%". A text cut off inside an escape makes the whole decode
        // fail instead of giving a shortened plan.
        if (i + 2 >= s.size()) return std::nullopt;
        const std::string h(s.substr(i + 1, 2));
        char* end = nullptr;
        const long v = std::strtol(h.c_str(), &end, 16);
        if (!end || *end != '\0' || h.size() != 2) return std::nullopt;
        out += static_cast<char>(v);
        // Steps over the two digits; the loop's own ++i steps over the "%".
        i += 2;
    }
    return out;
}

// One flat list, four numbers to a turn in the order w, x, y, z. decode relies on that order and
// on a count divisible by four. No turns give an empty field.
std::string turns_text(const std::vector<glm::quat>& turns) {
    std::string out;
    for (const glm::quat& q : turns)
        for (float v : {q.w, q.x, q.y, q.z}) {
            if (!out.empty()) out += ':';
            out += hex(v);
        }
    return out;
}

}  // namespace

bool draw_tape_entry::replayable() const { return draw_version_runs(version); }

std::string draw_tape_entry::encode() const {
    // Nine fields between semicolons: the "r1" tag, seed, numbers taken, accumulator, force_time,
    // turns, the four plan lists joined by "|", events, and the version. The plan lists are the
    // only free text and so the only part escaped.
    std::string out = "r1;" + std::to_string(random.seed) + ";" + std::to_string(random.taken) + ";" +
                      hex(accumulator) + ";" + std::to_string(force_time) + ";" + turns_text(turns) + ";" +
                      escape(plan.glasses) + "|" +
                      escape(plan.ball_sets) + "|" + escape(plan.links) + "|" + escape(plan.pops) + ";";
    for (std::size_t i = 0; i < events.size(); ++i) {
        const event& e = events[i];
        if (i) out += ',';
        out += std::to_string(e.frame);
        out += ':';
        out += static_cast<char>(e.what);
        // A tap in frame 12 is written "12:t:" and its three coordinates; a pause noted at the
        // start of frame 30 is "30:s:0x0p+0".
        if (e.what == event::kind::tap) {
            out += ':' + hex(e.point.x) + ':' + hex(e.point.y) + ':' + hex(e.point.z);
        } else {
            out += ':' + hex(e.scale);
        }
    }
    out += ";v" + std::to_string(version);
    return out;
}

// Strict on purpose of replaying exactly: one field that does not read makes the result empty, and
// no half-filled tape gets out. Splitting before unescaping is what keeps separators inside the
// plan from counting.
std::optional<draw_tape_entry> draw_tape_entry::decode(std::string_view text) {
    const auto f = split(text, ';');
    if ((f.size() != 8 && f.size() != 9) || f[0] != "r1") return std::nullopt;
    draw_tape_entry t;
    // No mark: written by the first build that kept tapes.
    t.version = 1;
    if (f.size() == 9) {
        long v = 0;
        // strtol would take a sign after the "v", so it is refused first. The upper bound keeps
        // the cast to int in range.
        if (f[8].size() < 2 || f[8][0] != 'v' || f[8][1] == '-' || f[8][1] == '+' || !read_long(f[8].substr(1), v) ||
            v < 1 || v > 1000000)
            return std::nullopt;
        t.version = static_cast<int>(v);
    }
    long ft = 0;
    if (!read_u64(f[1], t.random.seed) || !read_u64(f[2], t.random.taken) || !read_double(f[3], t.accumulator) ||
        !read_long(f[4], ft))
        return std::nullopt;
    t.force_time = static_cast<int>(ft);
    if (!f[5].empty()) {
        const auto q = split(f[5], ':');
        if (q.size() % 4 != 0) return std::nullopt;
        for (std::size_t i = 0; i < q.size(); i += 4) {
            glm::quat r;
            if (!read_float(q[i], r.w) || !read_float(q[i + 1], r.x) || !read_float(q[i + 2], r.y) ||
                !read_float(q[i + 3], r.z))
                return std::nullopt;
            t.turns.push_back(r);
        }
    }
    const auto p = split(f[6], '|');
    // Empty lists still leave their separators, so there are four parts even for an empty plan.
    if (p.size() != 4) return std::nullopt;
    std::string* lists[] = {&t.plan.glasses, &t.plan.ball_sets, &t.plan.links, &t.plan.pops};
    for (std::size_t i = 0; i < 4; ++i) {
        auto u = unescape(p[i]);
        if (!u) return std::nullopt;
        *lists[i] = std::move(*u);
    }
    if (!f[7].empty()) {
        for (const auto& item : split(f[7], ',')) {
            const auto g = split(item, ':');
            event e;
            if (g.size() < 3 || g[1].size() != 1 || !read_long(g[0], e.frame) || e.frame < 0) return std::nullopt;
            // The letter is cast unchecked; the branches below accept the three known kinds, and
            // another letter rejects the tape. A tap has five parts, a change of scale three.
            e.what = static_cast<event::kind>(g[1][0]);
            if (e.what == event::kind::tap) {
                if (g.size() != 5 || !read_float(g[2], e.point.x) || !read_float(g[3], e.point.y) ||
                    !read_float(g[4], e.point.z))
                    return std::nullopt;
            } else if (e.what == event::kind::scale_at_start || e.what == event::kind::scale_after_pointers) {
                if (g.size() != 3 || !read_float(g[2], e.scale)) return std::nullopt;
            } else {
                return std::nullopt;
            }
            t.events.push_back(e);
        }
    }
    return t;
}

void draw_tape::awake() {
    state_ = state::idle;
    instance_ = this;
    // The hook holds this, so on_destroy has to clear it before the component is gone. FrameStart
    // arrives as moment 0, any other moment as 1.
    eng::rt().input_hook = [this](eng::InputMoment m) { at(m == eng::InputMoment::FrameStart ? 0 : 1); };
}

void draw_tape::on_destroy() {
    if (eng::Runtime::exists()) eng::rt().input_hook = nullptr;
    // If the component goes in the middle of a replay, back_in_editing can no longer hand the
    // random stream back, so it happens here.
    if (state_ == state::playing) eng::random().restore(before_replay_);
    state_ = state::idle;
    if (instance_ == this) instance_ = nullptr;
}

plan_lists draw_tape::draw_plan() {
    // During a draw the plan is the copy taken at its start, so an edit to the stored plan does
    // not reach a draw that is already running.
    if (state_ == state::recording || state_ == state::playing) return tape_.plan;
    return read_plan_lists(eng::rt().prefs());
}

// Takes the snapshot that a replay starts from. It has to run before the draw's first random
// choice, or the recorded stream would stand too far on.
void draw_tape::draw_starting(const ball_bloom& machine) {
    if (state_ == state::playing) return;  // the replay put the start state back itself
    // The physics world holds only the machine's fixed parts now; how it came to
    // hold them (every ball of earlier draws added and removed) must not count.
    eng::rt().scene().physics().restart();
    tape_ = {};
    tape_.random = eng::random().state();
    tape_.accumulator = eng::rt().fixed_accumulator();
    tape_.force_time = machine.force_time;
    tape_.turns = machine.carried_turns();
    tape_.plan = read_plan_lists(eng::rt().prefs());
    start_frame_ = eng::time().frame;
    // Only changes from this value are noted, so the scale at the start makes no event.
    last_scale_ = eng::time().time_scale;
    state_ = state::recording;
}

void draw_tape::tap_taken(glm::vec3 point) {
    // Taps that a replay feeds in come by here as little as they count: in any state but
    // recording, nothing is added to the tape.
    if (state_ != state::recording) return;
    tape_.events.push_back({eng::time().frame - start_frame_, event::kind::tap, point, 1.0f});
}

void draw_tape::back_in_editing() {
    // Must come before the state changes, since only a replay has a random state and pictures to
    // give back. An armed replay stays armed, as it is waiting for just this return to editing.
    if (state_ == state::playing) {
        eng::random().restore(before_replay_);
        if (instance_) instance_->put_back_pictures();
    }
    if (state_ != state::armed) state_ = state::idle;
}

bool draw_tape::replay(const draw_tape_entry& entry, std::string names, std::string colors, std::string stored,
                       std::string time) {
    // The checks come before any assignment, so a refused replay leaves the last tape and its
    // names and colours as they were.
    if (state_ == state::armed || state_ == state::playing || camera_0::zt_ti != zhuangtai::BIAN_JI) return false;
    if (!entry.replayable() || tape_checks::fault(entry)) return false;
    tape_ = entry;
    auto& store = eng::rt().prefs();
    names_ = names.empty() ? read_names_record(store) : std::move(names);
    colors_ = colors.empty() ? read_colors_record(store) : std::move(colors);
    stored_ = std::move(stored);
    time_ = std::move(time);
    state_ = state::armed;
    return true;
}

bool draw_tape::replay_differs(std::string_view result) {
    // Without a stored result there is nothing to compare with, and the answer is false.
    return state_ == state::playing && !stored_.empty() && result != stored_;
}

// Called at successive input moments until it returns true. The first call with other colours
// keeps the machine's own pictures and starts the rendering; later calls return false while it
// runs, then true. Without a renderer or a machine it does not hold the replay up.
bool draw_tape::pictures_ready() {
    auto* obj = eng::get(pictures);
    auto* r = obj ? obj->get<qiu_jie_tu>() : nullptr;
    if (!r || !machine) return true;
    if (r->rendering()) return false;
    if (pictures_swapped_) return true;
    const std::string own = read_colors_record(eng::rt().prefs());
    if (colors_ == own) return true;
    own_numbers_ = machine->qiu_tu_all;
    own_letters_ = machine->zi_mu_tu_all;
    pictures_swapped_ = true;
    r->ks_jie_tu_in(colors_, own);
    // The finished count to expect once this rendering is done: with 4 finished and this one still
    // running, 5. put_back_pictures takes a different count as a sign that someone rendered again.
    renders_after_swap_ = r->finished_count() + (r->rendering() ? 1 : 0);
    return false;  // begins at an input moment after the rendering
}

void draw_tape::put_back_pictures() {
    if (!pictures_swapped_ || !machine) return;
    // Cleared first, so a second call does nothing, even if the pictures are then left as they
    // are.
    pictures_swapped_ = false;
    auto* obj = eng::get(pictures);
    auto* r = obj ? obj->get<qiu_jie_tu>() : nullptr;
    // Rendered again meanwhile (colours changed): those are the current ones.
    if (r && (r->rendering() || r->finished_count() != renders_after_swap_)) return;
    machine->qiu_tu_all = std::move(own_numbers_);
    machine->zi_mu_tu_all = std::move(own_letters_);
    own_numbers_.clear();
    own_letters_.clear();
    refresh_ball_pictures();
}

// Needs a machine; its caller has checked that. Walks the whole tree under the container with its
// own stack, and visits the children of nodes that are not balls too.
void draw_tape::refresh_ball_pictures() {
    // Balls a glass keeps in the machine wear the pictures they were made with.
    auto* container = eng::get(machine->ball_all);
    if (!container) return;
    std::vector<eng::GameObject*> stack{container};
    while (!stack.empty()) {
        auto* g = stack.back();
        stack.pop_back();
        for (auto& c : g->children()) stack.push_back(c.get());
        auto* ren = g == container ? nullptr : g->get<eng::MeshRenderer>();
        long n = 0;
        if (!ren || !read_long(g->name, n)) continue;
        // The object's name is its ball number. Numbers from 0 up index the first list directly;
        // negative ones index the letters, -1 at 0 and -3 at 2. A number beyond its list keeps its
        // texture.
        if (n >= 0 && static_cast<std::size_t>(n) < machine->qiu_tu_all.size())
            ren->texture = machine->qiu_tu_all[static_cast<std::size_t>(n)];
        else if (n < 0 && static_cast<std::size_t>(-n - 1) < machine->zi_mu_tu_all.size())
            ren->texture = machine->zi_mu_tu_all[static_cast<std::size_t>(-n - 1)];
    }
}

void draw_tape::note_scale(event::kind k, long now) {
    const float s = eng::time().time_scale;
    // An exact comparison is enough: it asks whether the scale was set anew, and a replay has to
    // get the very same value.
    if (s == last_scale_) return;
    last_scale_ = s;
    tape_.events.push_back({now, k, glm::vec3(0.0f), s});
}

void draw_tape::play_events(event::kind k, long now) {
    // Events are in frame order, and within a frame in the order they came: the
    // time scale at its start, then taps and pause controls after its pointers.
    const auto& ev = tape_.events;
    while (next_event_ < ev.size() && ev[next_event_].frame < now) ++next_event_;
    for (; next_event_ < ev.size() && ev[next_event_].frame == now; ++next_event_) {
        const event& e = ev[next_event_];
        const bool at_start = e.what == event::kind::scale_at_start;
        // With "s", "t" and "p" in one frame, the call at its start plays "s" and stops at "t";
        // next_event_ stays there, and the call after the pointers plays "t" and "p".
        if (at_start != (k == event::kind::scale_at_start)) {
            if (at_start) continue;  // cannot come after the frame's pointers
            break;
        }
        if (e.what == event::kind::tap) {
            if (machine) machine->dian_ke_at(e.point);
        } else if (e.scale != 0.0f || draw_controls_showing()) {
            // Pause is pressed (or the app left) only while the draw controls
            // show; a pause anywhere else would hold the machine with no Stop.
            eng::time().time_scale = e.scale;
        }
    }
}

void draw_tape::set_pause_controls(bool on) {
    for (const eng::Ref& r : pause_controls)
        if (auto* g = eng::get(r))
            if (auto* b = g->get<ui::Button>()) b->interactable = on;
}

void draw_tape::begin_replay() {
    // Saved before the tape's state goes in below; afterwards the user's own stream would be lost.
    before_replay_ = eng::random().state();
    eng::rt().scene().physics().restart();
    eng::random().restore(tape_.random);
    eng::rt().set_fixed_accumulator(tape_.accumulator);
    eng::time().time_scale = 1.0f;
    machine->force_time = tape_.force_time;
    machine->put_turns(tape_.turns);
    machine->is_dian_ke = false;
    start_frame_ = eng::time().frame;
    next_event_ = 0;
    // Set before create_balls, so that draw_starting leaves the tape alone and draw_plan and
    // draw_version answer with the tape's values from the first ball on.
    state_ = state::playing;
    machine->create_balls();
}

void draw_tape::at(int moment) {
    const long now = eng::time().frame - start_frame_;
    const auto k = moment == 0 ? event::kind::scale_at_start : event::kind::scale_after_pointers;
    switch (state_) {
        case state::recording:
            if (camera_0::zt_ti != zhuangtai::BIAN_JI) note_scale(k, now);
            break;
        case state::armed:
            // Only the moment after the pointers will do, the one at which the start control acts.
            // pictures_ready comes last because it can start a rendering, which should happen only
            // when the rest holds.
            if (moment == 1 && machine && camera_0::zt_ti == zhuangtai::BIAN_JI && pictures_ready()) begin_replay();
            break;
        case state::playing:
            play_events(k, now);
            break;
        case state::idle: break;
    }
    // The flag should be the opposite of replaying(), so equal values mean the state has just
    // changed. Being after the switch, this turns the buttons off in the same call that begins the
    // replay.
    if (replaying() == pause_controls_on_) {
        pause_controls_on_ = !replaying();
        set_pause_controls(pause_controls_on_);
    }
}

eng::GameObject& build_replay_mark(eng::Scene& s, eng::GameObject& canvas) {
    // Just above the stop and pause controls, clear of the tray and the glass;
    // in landscape, above them on the right.
    ui::RectLayout l;
    l.anchor_min = l.anchor_max = {0.5f, 0.0f};
    l.pivot = {0.5f, 0.0f};
    l.size_delta = {380.0f, 100.0f};
    l.anchored_position = {0.0f, 250.0f};
    ui::RectLayout side = l;
    // Only the horizontal anchor differs in landscape: the middle of the right part. The mark's
    // lower edge stays 250 units up.
    side.anchor_min = side.anchor_max = {(ui::kLandscapeSplit + 1.0f) * 0.5f, 0.0f};
    auto& mark = ui::node(s, "replay_mark", &canvas, l);
    mark.add<ui::OrientedRect>().landscape = side;
    ui::card(mark, ui::style::kPrimary, true, 50.0f);
    // A play triangle before the word, so the mark reads the same in every language.
    ui::label(s, "replay_txt", &mark, ui::RectLayout::filling(), "\u25B6 " + txt("replay_mark"), 46.0f,
              ui::style::kWhite);
    // The state stays playing until back_in_editing is called, so the machine's own state is asked
    // too, and the mark goes as soon as editing shows.
    mark.add<ui::ShowWhen>().when = [] { return draw_tape::replaying() && camera_0::zt_ti != zhuangtai::BIAN_JI; };
    return mark;
}

}  // namespace plk
