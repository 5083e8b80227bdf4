// A replay entry is checked against what a real draw of its plan can leave in
// it before it is run: a tape recorded from a draw (taps, a pause) passes, and
// each field pushed past what a draw can make fails, saying which.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "machine/tape_checks.hpp"

namespace {

using plk::draw_tape_entry;
using event = draw_tape_entry::event;
namespace checks = plk::tape_checks;

// Recorded from a headless draw (1 glass of 10 balls, 1 pick, 3 s): two taps on
// the glass, then Pause and Resume.
const std::string kRecorded =
    "r1;3;0;0x1.47ae1cp-7;0;0x1p+0:0x0p+0:0x0p+0:0x0p+0:0x1p+0:0x0p+0:0x0p+0:0x0p+0:0x1p+0:0x0p+0:0x0p+0:0x0p+0;"
    "1*10*1*3|1*2*3*4*5*6*7*8*9*10|0|0;44:t:0x0p+0:-0x1.d2a6c4p+0:-0x1.81707p+1,"
    "66:t:0x1.f15a5p-2:-0x1.0923a8p+0:-0x1.aa1b1p+1,70:p:0x0p+0,101:p:0x1p+0;v3";

// Decodes the text anew on each call, so a case can change its copy without the change reaching
// the next case. The result is dereferenced at once, so kRecorded has to stay decodable.
draw_tape_entry recorded() { return *draw_tape_entry::decode(kRecorded); }

// The default point is the first recorded tap rounded to two decimals, about 3.52 from the origin.
// The table refuses points at distance 0 and 30 as off the glass, so a case about frames or counts
// needs a point like this one to get past that check.
event tap(long frame, glm::vec3 at = {0.0f, -1.82f, -3.01f}) { return {frame, event::kind::tap, at, 1.0f}; }
// Scale 0 pauses and 1 resumes; the table refuses values between or beyond them, 0.5 included. A
// frame takes one such event, ahead of its taps: a tap at frame 5 followed by a start at frame 5
// is reported as a second frame start.
event at_start(long frame, float scale) { return {frame, event::kind::scale_at_start, {}, scale}; }
// Counted apart from the frame start, again with at most one in a frame.
event after_pointers(long frame, float scale) { return {frame, event::kind::scale_after_pointers, {}, scale}; }

// Each case makes one change to a fresh copy of the recorded tape. Matching part of the sentence
// shows that the intended check refused it and not some other one, while the nullptr cases sit on
// or inside a limit, so a bound drawn too tight fails here too.
TEST(TapeChecks, EachFieldHeldToWhatADrawCanMake) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The limit depends on the plan, so it is worked out from the recorded one. It is inclusive: a
    // tap at plan_frames passes and a tap one frame later fails.
    const long plan_frames = checks::running_frames(plk::plan_view(recorded().plan));
    const struct {
        const char* name;
        std::function<void(draw_tape_entry&)> change;
        const char* fault;  // part of the sentence, or nullptr: no fault
    } cases[] = {
        {"as recorded", [](draw_tape_entry&) {}, nullptr},
        {"stream at the bound", [](draw_tape_entry& t) { t.random.taken = checks::stream_bound(); }, nullptr},
        {"stream past the bound", [](draw_tape_entry& t) { t.random.taken = checks::stream_bound() + 1; },
         "random stream"},
        {"stream at the end of 64 bits", [](draw_tape_entry& t) { t.random.taken = ~0ull; }, "random stream"},
        {"stream at 1e11", [](draw_tape_entry& t) { t.random.taken = 100000000000ull; }, "random stream"},
        {"phase at the step's end", [](draw_tape_entry& t) { t.accumulator = 0.02f; }, "physics phase"},
        {"phase negative", [](draw_tape_entry& t) { t.accumulator = -1e-9; }, "physics phase"},
        {"phase inf", [=](draw_tape_entry& t) { t.accumulator = inf; }, "physics phase"},
        {"phase nan", [=](draw_tape_entry& t) { t.accumulator = nan; }, "physics phase"},
        {"phase 1e300", [](draw_tape_entry& t) { t.accumulator = 1e300; }, "physics phase"},
        {"phase 1e6", [](draw_tape_entry& t) { t.accumulator = 1e6; }, "physics phase"},
        {"alternation 2", [](draw_tape_entry& t) { t.force_time = 2; }, "alternation"},
        {"alternation -1", [](draw_tape_entry& t) { t.force_time = -1; }, "alternation"},
        {"no turns (first tapes)", [](draw_tape_entry& t) { t.turns.clear(); }, nullptr},
        {"two turns", [](draw_tape_entry& t) { t.turns.pop_back(); }, "turns"},
        {"nan turn", [=](draw_tape_entry& t) { t.turns[1].w = nan; }, "no rotation"},
        {"stretched turn", [](draw_tape_entry& t) { t.turns[2] = glm::quat(2, 0, 0, 0); }, "no rotation"},
        {"events out of order", [](draw_tape_entry& t) { t.events.push_back(tap(50)); }, "before the one"},
        {"two frame starts", [](draw_tape_entry& t) { t.events = {at_start(5, 0), at_start(5, 1)}; }, "second frame start"},
        {"frame start after a tap", [](draw_tape_entry& t) { t.events = {tap(5), at_start(5, 0), at_start(9, 1)}; },
         "second frame start"},
        {"two scales after the pointers",
         [](draw_tape_entry& t) { t.events = {after_pointers(5, 0), after_pointers(5, 1)}; }, "second time scale"},
        {"ten taps in a frame", [](draw_tape_entry& t) { t.events.assign(10, tap(40)); }, nullptr},
        {"eleven taps in a frame", [](draw_tape_entry& t) { t.events.assign(11, tap(40)); }, "one tap too many"},
        {"tap at inf", [=](draw_tape_entry& t) { t.events = {tap(40, {inf, 0, 0})}; }, "off the glass"},
        {"tap at nan", [=](draw_tape_entry& t) { t.events = {tap(40, {0, nan, 0})}; }, "off the glass"},
        {"tap at the centre", [](draw_tape_entry& t) { t.events = {tap(40, {0, 0, 0})}; }, "off the glass"},
        {"tap far out", [](draw_tape_entry& t) { t.events = {tap(40, {0, 0, -30})}; }, "off the glass"},
        {"scale 1e30", [](draw_tape_entry& t) { t.events = {at_start(5, 1e30f)}; }, "time scale"},
        {"scale inf", [=](draw_tape_entry& t) { t.events = {after_pointers(5, inf)}; }, "time scale"},
        {"scale nan", [=](draw_tape_entry& t) { t.events = {at_start(5, nan)}; }, "time scale"},
        {"scale -5", [](draw_tape_entry& t) { t.events = {at_start(5, -5)}; }, "time scale"},
        {"scale 0.5", [](draw_tape_entry& t) { t.events = {at_start(5, 0.5f)}; }, "time scale"},
        {"ends paused", [](draw_tape_entry& t) { t.events = {at_start(5, 0)}; }, "ends paused"},
        {"a day's pause", [=](draw_tape_entry& t) {
             // A day is 24 * 3600 * 60 = 5,184,000 frames at 60 a second. The tap's frame number
             // is far past the plan, but without the pause it falls at plan_frames - 20, so this
             // passes only if paused frames are not charged to the running time.
             t.events = {after_pointers(80, 0), after_pointers(80 + 24L * 3600 * 60, 1),
                         tap(80 + 24L * 3600 * 60 + plan_frames - 100)};
         }, nullptr},
        {"pauses of more than a week", [](draw_tape_entry& t) {
             // The first pause lasts kPausedFrames / 2 and both together last kPausedFrames + 100.
             // Neither exceeds the limit alone, so the check has to add pauses up. Only 100 frames
             // run outside them, which keeps the running-time limit out of play.
             t.events = {after_pointers(80, 0), after_pointers(80 + checks::kPausedFrames / 2, 1),
                         after_pointers(100 + checks::kPausedFrames / 2, 0), after_pointers(200 + checks::kPausedFrames, 1)};
         }, "more than a week"},
        {"inputs as long as the plan", [=](draw_tape_entry& t) { t.events = {tap(plan_frames)}; }, nullptr},
        {"inputs past the plan", [=](draw_tape_entry& t) { t.events = {tap(plan_frames + 1)}; }, "later than a draw"},
        {"inputs far past the plan", [](draw_tape_entry& t) { t.events = {tap(1000000000L)}; }, "later than a draw"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        draw_tape_entry t = recorded();
        c.change(t);
        const auto f = checks::fault(t);
        if (!c.fault) {
            // The sentence is streamed only when the expectation fails, which is when f holds one.
            EXPECT_FALSE(f.has_value()) << *f;
        } else {
            // An assertion and not an expectation, because the next line dereferences f.
            ASSERT_TRUE(f.has_value());
            EXPECT_NE(f->find(c.fault), std::string::npos) << *f;
        }
    }
}

// The bounds follow the plan: a longer plan draws for longer and takes more.
TEST(TapeChecks, BoundsGrowWithThePlan) {
    const plk::plan_view shortest({"1*10*1*1", "", "", ""});
    // Seven parts of 8 picks at 99 s each make 5,544 s, or 92.4 minutes. At 60 frames a second
    // that is 332,640 frames, just above the 92 * 60 * 60 = 331,200 required below.
    const plk::plan_view longest({"1*152*8*99_1*152*8*99_1*152*8*99_1*152*8*99_1*152*8*99_1*152*8*99_1*152*8*99", "",
                                  "", ""});
    // Measured: 2,179 frames for a glass of 152 balls and 8 picks of 1 s.
    EXPECT_GT(checks::running_frames(plk::plan_view({"1*152*8*1", "", "", ""})), 2 * 2179);
    EXPECT_LT(checks::running_frames(shortest), checks::running_frames(longest));
    // Some 92 minutes of blowing, and more than 92 minutes in all.
    EXPECT_GT(checks::running_frames(longest), 92L * 60 * 60);
    // The stream bound takes no plan: it allows for kEarlierDraws draws of the longest plan, so it
    // is the same for a tape of a short plan.
    EXPECT_EQ(checks::stream_bound(), checks::kEarlierDraws * checks::draw_numbers(longest));
    // Measured: 218,819 numbers for a glass of 152 balls and one pick of 99 s.
    EXPECT_GT(checks::draw_numbers(plk::plan_view({"1*152*1*99", "", "", ""})), 218819u);
}

// The entries of the report that found these, as stored text: none is a replay.
TEST(TapeChecks, HostileEntriesAreNoReplay) {
    // The leading semicolons close the alternation field and leave the turns empty, which is
    // accepted by itself, so only the field varied in each text can be at fault. What follows the
    // last semicolon is the event list.
    const std::string plan = ";;1*10*1*1|1*2*3|0|0;";
    // The last text spells out its turns to put a nan in them, so it cannot use the shared piece.
    // It is wrapped in std::string because the braced list needs a single element type.
    for (const std::string& text : {
             "r1;5;18446744073709551615;0x0p+0;0" + plan + ";v3",
             "r1;5;100000000000;0x0p+0;0" + plan + ";v3",
             "r1;5;0;inf;0" + plan + ";v3",
             "r1;5;0;1e300;0" + plan + ";v3",
             "r1;5;0;1e6;0" + plan + ";v3",
             "r1;5;0;0x0p+0;0" + plan + "5:s:1e30;v3",
             "r1;5;0;0x0p+0;0" + plan + "5:p:inf;v3",
             "r1;5;0;0x0p+0;0" + plan + "5:s:0;v3",
             "r1;5;0;0x0p+0;0" + plan + "5:s:nan;v3",
             "r1;5;0;0x0p+0;0" + plan + "5:s:-5;v3",
             std::string("r1;5;0;0x0p+0;0;nan:0:0:0:1:0:0:0:1:0:0:0;1*10*1*1|1*2*3|0|0;;v3"),
         }) {
        // Declared inside the loop so that a sentence left by one text cannot satisfy the check
        // for the next.
        std::string why;
        EXPECT_FALSE(plk::read_replay_entry(text, &why).has_value()) << text;
        // This wording differs from the one for unreadable text below, so it shows that the entry
        // was decoded and then refused for its values.
        EXPECT_NE(why.find("no real draw can make"), std::string::npos) << why;
    }
    std::string why;
    EXPECT_FALSE(plk::read_replay_entry("", &why).has_value());
    EXPECT_EQ(why, "was kept without a replay");
    // Two fields and nothing after them: text that is present but cannot be decoded gets its own
    // sentence, apart from the empty one.
    EXPECT_FALSE(plk::read_replay_entry("r1;5", &why).has_value());
    EXPECT_EQ(why, "has a replay entry that cannot be read");
    EXPECT_TRUE(plk::read_replay_entry(kRecorded, &why).has_value()) << why;
    // The string still held the previous refusal before this call, so a successful read has to
    // clear it.
    EXPECT_EQ(why, "");
}

}  // namespace
