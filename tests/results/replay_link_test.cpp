// Replay links as text: a draw read back from its link is the draw that made
// it, any one character changed is refused, and every way a link can be
// untrustworthy is told apart and said in every language.
#include <gtest/gtest.h>

#include <string>

#include "appearance/ball_colors.hpp"
#include "appearance/ball_names.hpp"
#include "core/text_util.hpp"
#include "engine/core/base64url.hpp"
#include "engine/core/crc32.hpp"
#include "machine/parts/machine_look.hpp"
#include "machine/tape_checks.hpp"
#include "results/li_shi_records.hpp"
#include "results/replay_link.hpp"
#include "settings/texts/texts.hpp"

namespace {

using plk::link_reading;
using plk::shared_draw;
using fault = link_reading::fault;
using event = plk::draw_tape_entry::event;

// The README's three glasses, drawn with two taps and a pause.
shared_draw three_glasses(bool with_names) {
    shared_draw d;
    auto& t = d.tape;
    t.random = {4, 123456};
    // Has to stay small: the same field set to 0.5 is refused below as an impossible physics
    // phase.
    t.accumulator = 0.0133;
    t.force_time = 1;
    // The middle turn is normalised because its parts as written have a squared length of 0.95.
    // That also gives it components that are not round decimals, a harder test of an exact round
    // trip.
    t.turns = {glm::quat(1, 0, 0, 0), glm::normalize(glm::quat(0.9f, 0.1f, -0.3f, 0.2f)), glm::quat(0, 0, 1, 0)};
    t.plan = {"1*10*2*10_1*10*1*5_1*10*3*8", "-3*-2*-1*1*2*3*4*5*6*7*8*9*10__0*1*2*3*4*5*6*7*8*9", "0_1_0", "0*0*1"};
    const float r = plk::look::kGlassRadius;
    // The pause runs from the scale of 0 at 600 to the scale of 1 at 640. The "ends paused" case
    // drops the last two events, which leaves the tape ending on the 0.
    t.events = {{453, event::kind::tap, {-0.7f, -0.6f * r, -0.7f * r}, 1.0f},
                {600, event::kind::scale_after_pointers, {}, 0.0f},
                {640, event::kind::scale_at_start, {}, 1.0f},
                {1053, event::kind::tap, {0.3f * r, 0.5f * r, -0.8f * r}, 1.0f}};
    // Has to fit the plan above: three glasses, holding 2, 1 and 3 balls. Several refusal cases
    // break this fit in one place, such as "-2*8_1" with a glass too few, or "-2*8*3" with a ball
    // too many in the first glass.
    d.result = "-2*8_1_8*1*3";
    d.time = "2027*1*4*13*44*7";
    d.with_names = with_names;
    if (with_names) {
        // Balls 8 and -2 are both in the result, so both names outlast the snapshot. Quotes, angle
        // brackets and Chinese characters check that the link carries names unaltered.
        std::string names = plk::empty_names_record();
        names = plk::with_ball_name(names, 8, "Anna \"Ace\" <b>Smith</b>");
        names = plk::with_ball_name(names, -2, "王小明");
        d.names = plk::li_shi_records::huo_snapshot(names, d.result);
        std::string colors = plk::with_ball_entry(plk::empty_colors_record(), -1, "FF0000FF\n00FF00FF\n0000FFFF");
        colors = plk::with_ball_entry(colors, 8, "11223344\nAABBCCDD\n00000000");
        d.colors = plk::li_shi_records::huo_snapshot(colors, d.result);  // ball a was not drawn: not kept
    }
    return d;
}

// Dereferences the link unchecked, so it is only for draws that replay_link makes a link for. The
// impossible draws below are among them: refusing those is left to the reader.
std::string link_of(const shared_draw& d) { return *plk::replay_link("https://draws.example/plinkora/", d); }

// A fragment of the bytes given, with a good check sum.
std::string fragment_of_bytes(std::string bytes) {
    // Taken before the loop appends to bytes, since the sum must not cover itself. It goes on low
    // byte first: 0x11223344 would be added as 44 33 22 11. With a matching sum, the reader gets
    // past the damage check to the fault being tested.
    const std::uint32_t c = eng::crc32(bytes);
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((c >> (8 * i)) & 0xFF);
    return std::string(plk::kLinkMark) + eng::base64url_encode(bytes);
}

}  // namespace

TEST(ReplayLink, ReadsBackTheDrawThatMadeIt) {
    struct Case {
        const char* name;
        shared_draw draw;
    } cases[] = {
        {"balls only", three_glasses(false)},
        {"names and colours", three_glasses(true)},
        {"sets not spelt as balls", [] {
             // The leading zero, the space and the empty set would be lost if the sets were packed
             // as plain numbers and written out again, so this text has to come back exactly as
             // spelt.
             auto d = three_glasses(false);
             d.tape.plan.ball_sets = "01*2*3__ 4*5";
             return d;
         }()},
        {"no inputs, no turns, no time stamp", [] {
             // Empty lists and an empty time are valid in a link, whereas a time that is present
             // but malformed is refused, as "yesterday" is below.
             auto d = three_glasses(false);
             d.tape.events.clear();
             d.tape.turns.clear();
             d.time.clear();
             return d;
         }()},
    };
    for (const auto& c : cases) {
        const std::string link = link_of(c.draw);
        // rfind with position 0 can match only at the very start, so this is a starts-with check.
        EXPECT_EQ(link.rfind("https://draws.example/plinkora/#replay=", 0), 0u) << c.name;
        const link_reading r = plk::read_replay_link(link);
        // Must stop here on failure, because a refused link has no draw to dereference.
        ASSERT_TRUE(r.ok()) << c.name << ": " << r.detail;
        EXPECT_EQ(*r.draw, c.draw) << c.name;
        // Compares the encoded tapes as well, since == on floats takes 0.0 and -0.0 as equal.
        EXPECT_EQ(r.draw->tape.encode(), c.draw.tape.encode()) << c.name << ": bit for bit";
    }
    // The fragment alone, or the link inside a pasted message, reads the same.
    const auto d = three_glasses(true);
    const std::string link = link_of(d);
    // The full stop straight after the link is not a base64url character, so the reader can tell
    // where the code ends.
    for (const std::string& text : {*plk::link_fragment(d), "Our raffle: " + link + ". Watch it!", "\n" + link + "\n"})
        EXPECT_EQ(plk::read_replay_link(text).draw, d) << text;
    EXPECT_LT(plk::link_fragment(three_glasses(false))->size(), 300u);
}

TEST(ReplayLink, AnyOneCharacterChangedIsRefused) {
    const std::string link = link_of(three_glasses(true));
    // The first character after the mark. Only the code is altered below, not the page address or
    // the mark.
    const std::size_t code = link.find(plk::kLinkMark) + plk::kLinkMark.size();
    int tried = 0;
    auto refused = [&](const std::string& changed, const std::string& what) {
        ++tried;
        const link_reading r = plk::read_replay_link(changed);
        EXPECT_FALSE(r.ok()) << what;
        // Either fault will do: a '.' or a space in the first position can leave nothing after the
        // mark, which reads as no link rather than a damaged one.
        EXPECT_TRUE(r.why == fault::damaged || r.why == fault::no_link) << what << ": " << r.detail;
    };
    for (std::size_t i = code; i < link.size(); ++i) {
        // Five of these belong to the base64url alphabet and give a code that is wrong but well
        // formed; '.' and ' ' lie outside it and break the code off.
        for (char c : {'A', 'q', '7', '-', '_', '.', ' '}) {
            // Putting the same character back leaves the link intact, and it would rightly be
            // read.
            if (c == link[i]) continue;
            std::string changed = link;
            changed[i] = c;
            refused(changed, "position " + std::to_string(i) + " made '" + std::string(1, c) + "'");
        }
        refused(link.substr(0, i) + link.substr(i + 1), "position " + std::to_string(i) + " left out");
        refused(link.substr(0, i) + "A" + link.substr(i), "'A' put in at " + std::to_string(i));
    }
    // Guards against loops that hardly ran. Each position gives eight or nine tries, so passing
    // 1000 takes a code of at least 112 characters.
    EXPECT_GT(tried, 1000);
}

TEST(ReplayLink, SaysWhyALinkCannotBeWatched) {
    // Applies the change to a fresh draw before the link is made, so the check sum matches the
    // altered content and the refusal comes from the content itself. Names are included because
    // some cases edit them.
    auto with = [](auto change) {
        auto d = three_glasses(true);
        change(d);
        return link_of(d);
    };
    // Each case is meant to have a single fault, as only one reason is reported. The cut at 200
    // characters lies well past the mark, so that link is found and then judged damaged.
    struct Case {
        const char* name;
        std::string text;
        fault why;
        const char* detail;  // a part of the sentence said on the command line
    } cases[] = {
        {"no link", "https://draws.example/plinkora/", fault::no_link, "no replay link"},
        {"nothing after the mark", "https://x/#replay=", fault::no_link, "no draw"},
        {"cut short", link_of(three_glasses(false)).substr(0, 200), fault::damaged, "cut short"},
        {"a newer format", fragment_of_bytes(std::string("\x02") + "whatever a later app packs"), fault::newer_format,
         "format 2"},
        {"an unknown packing", fragment_of_bytes(std::string("\x01") + "\xff\xff\xff\xff\x0f junk"), fault::impossible,
         "cannot be read"},
        {"another draw version", with([](shared_draw& d) { d.tape.version = 2; }), fault::other_draw_version,
         "draw version 2"},
        {"a stream past any run", with([](shared_draw& d) { d.tape.random.taken = plk::tape_checks::stream_bound() + 1; }),
         fault::impossible, "random stream"},
        {"a phase of half a second", with([](shared_draw& d) { d.tape.accumulator = 0.5; }), fault::impossible,
         "physics phase"},
        {"ends paused", with([](shared_draw& d) { d.tape.events.pop_back(), d.tape.events.pop_back(); }),
         fault::impossible, "ends paused"},
        {"a glass too few", with([](shared_draw& d) { d.result = "-2*8_1"; }), fault::impossible, "2 glasses"},
        {"a ball no set holds", with([](shared_draw& d) { d.result = "-2*800_1_8*1*3"; }), fault::impossible,
         "no ball"},
        {"more balls than picks", with([](shared_draw& d) { d.result = "-2*8*3_1_8*1*3"; }), fault::impossible,
         "more balls"},
        {"no date", with([](shared_draw& d) { d.time = "yesterday"; }), fault::impossible, "time stamp"},
        {"a name of a ball not drawn",
         with([](shared_draw& d) { d.names = plk::with_ball_name(d.names, 50, "Mallory"); }), fault::impossible,
         "did not draw"},
        {"a name with a line break", with([](shared_draw& d) { d.names = plk::with_ball_name(d.names, 8, "a\nb"); }),
         fault::impossible, "no record can"},
        {"a colour that is none", with([](shared_draw& d) { d.colors = d.names; }), fault::impossible, "colours"},
        {"a short snapshot", with([](shared_draw& d) { d.names = "Anna"; }), fault::impossible, "1 balls"},
    };
    for (const auto& c : cases) {
        const link_reading r = plk::read_replay_link(c.text);
        EXPECT_EQ(r.why, c.why) << c.name << ": " << r.detail;
        EXPECT_FALSE(r.draw) << c.name << ": nothing is shown of it";
        EXPECT_NE(r.detail.find(c.detail), std::string::npos) << c.name << ": " << r.detail;
    }
    // Index 5 is the "another draw version" case; a case inserted before it shifts this index.
    const link_reading v = plk::read_replay_link(cases[5].text);
    // The version reported is the link's own, while the sentence must also name the one this build
    // draws with.
    EXPECT_EQ(v.draw_version, 2);
    EXPECT_NE(v.detail.find("version " + std::to_string(plk::kDrawVersion)), std::string::npos) << v.detail;
}

TEST(ReplayLink, EveryRefusalIsSaidInEveryLanguage) {
    // Faults and languages are listed by hand, five by four for 20 texts, so a new one of either
    // has to be added here to be covered.
    for (fault f : {fault::no_link, fault::damaged, fault::newer_format, fault::other_draw_version, fault::impossible})
        for (plk::Language lang : {plk::Language::CN_S, plk::Language::CN_T, plk::Language::JA, plk::Language::EN}) {
            const std::string said = plk::txt_n(plk::link_fault_key(f), 2, lang);
            EXPECT_NE(said, plk::link_fault_key(f)) << "a text of the tables, not its key";
            // Of these texts only this one has to show the number passed in, the 2 given to txt_n
            // above.
            if (f == fault::other_draw_version) {
                EXPECT_NE(said.find('2'), std::string::npos) << said;
            }
        }
}
