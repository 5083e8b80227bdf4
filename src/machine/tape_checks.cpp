/*
 * Decides whether a stored replay entry could have come from a real draw, and says why not in
 * words. read_replay_entry() decodes the text and hands the entry to fault(), which checks the
 * single fields first and then walks the events in order. The limits for the events are worked out
 * from the entry's own plan, while the random stream is held against one fixed bound. The first
 * fault found ends the check.
 */
#include "machine/tape_checks.hpp"

#include <cmath>
#include <cstdio>

#include "engine/core/time.hpp"
#include "machine/parts/machine_look.hpp"

namespace plk::tape_checks {

namespace {

using event = draw_tape_entry::event;

// Nine significant digits tell any two floats apart: 0.1f prints as 0.100000001.
std::string number(double v) {
    char b[48];
    std::snprintf(b, sizeof b, "%.9g", v);
    return b;
}

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The tap ray meets the glass's tap sphere, about the machine's centre, at its
// size of the moment (grown, with its bounce).
bool on_the_glass(glm::vec3 p) {
    // With a radius of 3.52 the band is 2.64 to 4.4, ends included.
    const float d = glm::length(p);
    return d >= 0.75f * look::kGlassRadius && d <= 1.25f * look::kGlassRadius;
}

std::optional<std::string> event_fault(const std::vector<event>& events, long running_bound) {
    float scale = 1.0f;
    // paused sums finished pauses only. paused_since is read only on a resume, which needs an
    // earlier pause because the scale starts at 1.
    long paused = 0, paused_since = -1;
    long frame = -1;
    int starts = 0, afters = 0, taps = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const event& e = events[i];
        const std::string which = "event " + std::to_string(i + 1) + " (frame " + std::to_string(e.frame) + ")";
        if (e.frame < frame) return which + " comes before the one ahead of it";
        if (e.frame != frame) {
            frame = e.frame;
            starts = afters = taps = 0;
        }
        switch (e.what) {
            case event::kind::scale_at_start:
                // A frame's start comes before its pointers.
                if (++starts > 1 || afters > 0 || taps > 0) return which + " is a second frame start";
                break;
            case event::kind::scale_after_pointers:
                if (++afters > 1) return which + " is a second time scale after the pointers";
                break;
            case event::kind::tap:
                if (++taps > kTapsPerFrame) return which + " is one tap too many for a frame";
                if (!finite(e.point) || !on_the_glass(e.point)) return which + " taps a point off the glass";
                // Goes on to the next event: a tap has no time scale, so the checks below the
                // switch are not for it.
                continue;
        }
        // NaN differs from both values, so it is refused here too.
        if (e.scale != 0.0f && e.scale != 1.0f)
            return which + " sets the time scale " + number(e.scale) + ", where a draw runs (1) or pauses (0)";
        // A repeated scale must not restart the pause: paused at 100, again at 120 and resumed at
        // 160 counts 60 frames.
        if (e.scale == scale) continue;
        if (e.scale == 0.0f) {
            paused_since = e.frame;
        } else {
            paused += e.frame - paused_since;
            if (paused > kPausedFrames) return "the draw pauses for more than a week";
        }
        scale = e.scale;
    }
    // A pause still open is not in the sum, so this has to come before the running frames are
    // worked out. An empty event list passes both checks.
    if (scale != 1.0f) return std::string("the draw ends paused");
    if (frame - paused > running_bound)
        return "its inputs run to frame " + std::to_string(frame) + ", later than a draw of its plan lasts (" +
               std::to_string(running_bound + paused) + " frames with its pauses)";
    return std::nullopt;
}

}  // namespace

std::uint64_t draw_numbers(const plan_view& plan) {
    std::uint64_t n = 0;
    for (int g = 0; g < plan.draw_glass_count(); ++g) {
        // Rounded up to whole seconds so the bound never falls short. One glass with one pick of 8
        // s gives 152 * 2416 + 306 + 8 * 3503 = 395,562.
        const auto blow = static_cast<std::uint64_t>(std::ceil(plan.blow_time(g)));
        n += kMaxBalls * kFillNumbersPerBall +
             static_cast<std::uint64_t>(plan.picks(g)) * (kPickNumbers + blow * (kBlowNumbersPerSecond + kTapNumbers));
    }
    return n;
}

long running_frames(const plan_view& plan) {
    long n = kDrawFrames;
    for (int g = 0; g < plan.draw_glass_count(); ++g) {
        // Rounded up to whole frames here, not seconds. One glass with one pick of 8 s gives 600 +
        // 1200 + (480 + 600) = 2880.
        const long blow = static_cast<long>(std::ceil(plan.blow_time(g) * static_cast<float>(kFramesPerSecond)));
        n += kGlassFrames + plan.picks(g) * (blow + kPickFrames);
    }
    return n;
}

std::uint64_t stream_bound() {
    std::string longest = "1*152*8*99";
    for (int g = 1; g < max_glasses; ++g) longest += "_1*152*8*99";
    // Worked out on the first call and kept. One such glass takes 3,144,056 numbers, so the total
    // for a thousand draws needs 64 bits.
    static const std::uint64_t bound = kEarlierDraws * draw_numbers(plan_view(plan_lists{longest, "", "", ""}));
    return bound;
}

std::optional<std::string> fault(const draw_tape_entry& t) {
    if (t.random.taken > stream_bound())
        return "its random stream stands " + std::to_string(t.random.taken) +
               " numbers in, more than a run of a thousand of the longest draws takes (" +
               std::to_string(stream_bound()) + ")";
    const double step = static_cast<double>(eng::Time{}.fixed_delta);
    // Zero passes, a full step does not. NaN would slip through both comparisons, hence the finite
    // test.
    if (!std::isfinite(t.accumulator) || t.accumulator < 0.0 || t.accumulator >= step)
        return "its physics phase " + number(t.accumulator) + " is not within one step (0 to " + number(step) + " s)";
    if (t.force_time != 0 && t.force_time != 1)
        return "its blow alternation " + std::to_string(t.force_time) + " is neither 0 nor 1";
    if (!t.turns.empty() && t.turns.size() != 3)
        return "it holds " + std::to_string(t.turns.size()) + " machine turns, where a draw keeps 3";
    for (const glm::quat& q : t.turns) {
        // The squared length, which is 1 for a rotation; the tolerance leaves room for float
        // rounding.
        const float n = q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z;
        if (!std::isfinite(n) || std::abs(n - 1.0f) > 1e-3f) return std::string("a machine turn is no rotation");
    }
    const plan_view plan(t.plan);
    return event_fault(t.events, running_frames(plan));
}

}  // namespace plk::tape_checks

namespace plk {

std::optional<draw_tape_entry> read_replay_entry(std::string_view text, std::string* why) {
    // Returns nullopt so that each refusal below is a single return, whether or not the caller
    // asked for the reason.
    const auto say = [&](std::string s) {
        if (why) *why = std::move(s);
        return std::nullopt;
    };
    if (text.empty()) return say("was kept without a replay");
    auto entry = draw_tape_entry::decode(text);
    if (!entry) return say("has a replay entry that cannot be read");
    if (auto f = tape_checks::fault(*entry)) return say("has a replay entry no real draw can make: " + *f);
    // Clears what an earlier call may have left, so an empty reason goes with success.
    if (why) why->clear();
    return entry;
}

}  // namespace plk
