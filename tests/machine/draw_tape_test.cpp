// A draw's tape as text: read back exactly as written, whatever the plan text
// holds; anything else is no tape. And the random stream put back where a tape
// says it stood.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/random.hpp"
#include "machine/draw_tape.hpp"

namespace {

using plk::draw_tape_entry;
using event = draw_tape_entry::event;

// Round-trips a tape through encode and decode, feeds decode malformed text that must come back as
// an empty optional, and checks that the version carried in the text decides replayable(). The
// last test covers the other half of a replay: Random::state() captures a position in the stream
// and restore() brings another generator to it. The tests share nothing; each builds its own tapes
// and generators.
TEST(DrawTape, TextReadsBackBitForBit) {
    draw_tape_entry busy;
    // The first number is the largest 64-bit unsigned value, so reading it through a signed
    // integer or a double would not give it back.
    busy.random = {18446744073709551615ull, 123456789012ull};
    busy.accumulator = 0.1 + 0.2;  // not a short decimal
    busy.force_time = 1;
    busy.turns = {glm::quat(0.70710677f, 0.0f, -0.70710677f, 1e-38f), glm::quat(1, 0, 0, 0)};
    busy.plan = {"1*10*2*3_1*10*1*1", "1*2*3_", "0_1", "1*0"};
    // Two events share time 3, so their order in the list has to survive as well as their values.
    // nextafter gives the float just above 1, which a rounded decimal would turn into 1.
    busy.events = {{0, event::kind::scale_at_start, {}, 0.0f},
                   {3, event::kind::tap, {-0.0f, 3.5199999f, std::nextafter(1.0f, 2.0f)}, 1.0f},
                   {3, event::kind::scale_after_pointers, {}, 1.0f},
                   {90000, event::kind::tap, {1e-30f, -2.5f, 0.33333334f}, 1.0f}};
    draw_tape_entry hostile;  // plan text with every separator the tape and its lists use
    // "%41" guards the escape sign itself: written unescaped, it would read back as "A".
    hostile.plan = {"1;2|3,4:5%6", "\v\f!", "%41", ""};
    for (const draw_tape_entry& t : {draw_tape_entry{}, busy, hostile}) {
        const std::string text = t.encode();
        EXPECT_EQ(text.find_first_of("\v\f!"), std::string::npos) << text;
        const auto back = draw_tape_entry::decode(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_TRUE(*back == t) << text;
        // Encoding again also catches differences that == cannot see, such as the sign of a zero.
        EXPECT_EQ(back->encode(), text);
    }
    EXPECT_TRUE(std::signbit(draw_tape_entry::decode(busy.encode())->events[1].point.x)) << "-0 stays -0";
}

TEST(DrawTape, AnythingElseIsNoTape) {
    const std::string good = draw_tape_entry{}.encode();
    // Each text spoils one thing: the leading mark, the number of fields or lists, a sign, a
    // number, a turn with three parts instead of four, a cut-off escape, an event's kind, time or
    // values, or the version mark.
    for (const std::string& text :
         {std::string(), std::string("5*9?0"), std::string("r2") + good.substr(2), good + ";",
          good.substr(0, good.size() - 1), std::string("r1;1;2;0x0p+0;0;;a|b|c;"), std::string("r1;-1;2;0x0p+0;0;;|||;"),
          std::string("r1;1;2;zz;0;;|||;"), std::string("r1;1;2;0x0p+0;0;1:2:3;|||;"),
          std::string("r1;1;2;0x0p+0;0;;%4|||;"), std::string("r1;1;2;0x0p+0;0;;|||;5:q:1"),
          std::string("r1;1;2;0x0p+0;0;;|||;-1:s:0x1p+0"), std::string("r1;1;2;0x0p+0;0;;|||;5:t:1:2"),
          std::string("r1;1;2;0x0p+0;0;;|||;;v"), std::string("r1;1;2;0x0p+0;0;;|||;;v0"),
          std::string("r1;1;2;0x0p+0;0;;|||;;v-1"), std::string("r1;1;2;0x0p+0;0;;|||;;2"),
          std::string("r1;1;2;0x0p+0;0;;|||;;v2x"), std::string("r1;1;2;0x0p+0;0;;|||;;v1;v1")}) {
        EXPECT_FALSE(draw_tape_entry::decode(text).has_value()) << text;
    }
}

// The draw version a tape was made with: written with it, read back; a tape
// without one is of the first version. Only this build's version replays.
TEST(DrawTape, VersionMarkSaysWhetherItReplaysHere) {
    const std::string body = "r1;1;2;0x0p+0;0;;1*10*1*2|||;";
    const struct {
        const char* name;
        std::string text;
        int version;
    } cases[] = {
        {"same", body + ";v" + std::to_string(plk::kDrawVersion), plk::kDrawVersion},
        {"absent", body, 1},
        {"other", body + ";v" + std::to_string(plk::kDrawVersion + 1), plk::kDrawVersion + 1},
        {"older", body + ";v1", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto t = draw_tape_entry::decode(c.text);
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(t->version, c.version);
        // Compared with the constant instead of a fixed answer per row, so the table holds even
        // when the build's version is 1 and "absent" and "older" do replay.
        EXPECT_EQ(t->replayable(), c.version == plk::kDrawVersion);
        EXPECT_EQ(t->plan.glasses, "1*10*1*2");
        // The tape keeps its own version when written again, not the build's; the "absent" row
        // gains ";v1".
        EXPECT_TRUE(t->encode().ends_with(";v" + std::to_string(c.version)));
    }
    draw_tape_entry fresh;
    EXPECT_TRUE(fresh.replayable());
}

TEST(RandomState, RestoringPutsTheStreamWhereItStood) {
    eng::Random r;
    r.seed(42);
    for (int i = 0; i < 1000; ++i) r.range_int(0, 99);
    r.range_float(0.0f, 1.0f);
    const auto at = r.state();
    EXPECT_EQ(at.seed, 42u);
    // 1000 integers and one float take at least 1001 values; a single draw may take more, hence no
    // exact count.
    EXPECT_GE(at.taken, 1001u);
    std::vector<float> want;
    for (int i = 0; i < 50; ++i) want.push_back(r.range_float(-1.0f, 1.0f) + static_cast<float>(r.range_int(1, 5)));
    eng::Random other;
    // A different seed and position, so restore() must replace both to pass.
    other.seed(7);
    other.range_int(0, 3);
    other.restore(at);
    EXPECT_EQ(other.state().taken, at.taken);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(other.range_float(-1.0f, 1.0f) + static_cast<float>(other.range_int(1, 5)), want[static_cast<std::size_t>(i)]);
}

}  // namespace
