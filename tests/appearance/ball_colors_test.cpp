// The colours record: colour texts, the three readers, entry indices and the
// step that creates or pads the record.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "appearance/ball_colors.hpp"
#include "appearance/color_text.hpp"
#include "appearance/qiu_jie_tu.hpp"
#include "engine/prefs/store.hpp"

namespace {

using plk::sz_ball_color;

// Takes bytes from 0 to 255 and divides by 255, so 128 becomes about 0.50196 and not 0.5. Alpha is
// opaque unless given.
glm::vec4 rgba(int r, int g, int b, int a = 255) {
    return glm::vec4(r, g, b, a) / 255.0f;
}

// The tolerance of 1e-4 absorbs float rounding but is far below one byte step (1/255, about
// 0.0039), so a colour that is off by one in a single channel still fails.
void expect_color(glm::vec4 got, glm::vec4 want, const std::string& what) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << what << " channel " << i;
}

TEST(ColorText, EightUpperCaseDigitsRoundedAndClamped) {
    struct Case {
        glm::vec4 c;
        const char* text;
    } cases[] = {
        {{1.0f, 0.5f, 0.0f, 1.0f}, "FF8000FF"},
        {{0.0f, 0.0f, 0.0f, 0.0f}, "00000000"},
        {{-0.3f, 1.7f, 0.2f, 0.999f}, "00FF33FF"},
        {{128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f}, "808080FF"},
        {{0.0039f, 0.0021f, 0.5f, 0.25f}, "01018040"},
    };
    // Each channel is clamped to 0..1, multiplied by 255 and rounded to nearest: 0.5 gives 127.5
    // and so 80, 0.25 gives 63.75 and so 40, 0.0021 gives 0.54 and so 01. Out of range, -0.3 ends
    // as 00 and 1.7 as FF.
    for (const auto& c : cases) EXPECT_EQ(plk::color_text(c.c), c.text);
}

TEST(ColorDefaults, GreyLabelBlackOutlineWhiteBall) {
    EXPECT_EQ(plk::color_text(plk::qiu_jie_tu::ball_text_mr_color), "808080FF");
    EXPECT_EQ(plk::color_text(plk::qiu_jie_tu::ball_text_out_mr_color), "000000FF");
    // White has no constant here; it is what the ball reader returns for an entry with no colour
    // in it.
    EXPECT_EQ(plk::color_text(sz_ball_color::Huo_ball_c_by_date("")), "FFFFFFFF");
}

// An entry is ball, label and outline colour on separate lines. Each reader looks only at its own
// line, so a bad or empty line gives that reader's default and leaves the other two alone:
// "\n\n00FF00FF" sets the outline only. A fourth line is ignored.
TEST(ColorReaders, PartsMissingOrUnreadableFallBackOneByOne) {
    const glm::vec4 white = rgba(255, 255, 255), grey = rgba(128, 128, 128), black = rgba(0, 0, 0);
    struct Case {
        const char* entry;
        glm::vec4 ball, text, outline;
    } cases[] = {
        {"", white, grey, black},
        {"FF0000FF", rgba(255, 0, 0), grey, black},
        {"00FF00FF\nzz", rgba(0, 255, 0), grey, black},
        {"FF0000FF\nFFFFFFFF\n000000FF", rgba(255, 0, 0), white, black},
        {"12345678\n9ABCDEF0\nFF00FF80", rgba(0x12, 0x34, 0x56, 0x78), rgba(0x9A, 0xBC, 0xDE, 0xF0), rgba(255, 0, 255, 128)},
        {"00FF00\n0000FF\nFF0000", rgba(0, 255, 0), rgba(0, 0, 255), rgba(255, 0, 0)},  // six digits: alpha 1
        {"nothex\n\nFF00F", white, grey, black},  // five digits is no colour
        {"#FF0000FF\nFFFFFFFF", white, white, black},  // a stored "#" doubles up and does not read
        {"\n\n00FF00FF", white, grey, rgba(0, 255, 0)},
        {"FF0000FF\nFFFFFFFF\n000000FF\nextra", rgba(255, 0, 0), white, black},
    };
    for (const auto& c : cases) {
        std::string what = "entry \"" + std::string(c.entry) + "\"";
        expect_color(sz_ball_color::Huo_ball_c_by_date(c.entry), c.ball, what + " ball");
        expect_color(sz_ball_color::Huo_ball_txt_c_by_date(c.entry), c.text, what + " text");
        expect_color(sz_ball_color::Huo_ball_txt_out_c_by_date(c.entry), c.outline, what + " outline");
    }
}

TEST(ColorEntries, WrittenEntryReadsBack) {
    plk::ball_colors c{rgba(255, 0, 0), rgba(255, 255, 255), rgba(0, 0, 0)};
    const std::string e = plk::color_entry(c);
    EXPECT_EQ(e, "FF0000FF\nFFFFFFFF\n000000FF");
    // Exact comparison works because the channels are all 0 or 255, which become exactly 0.0 and
    // 1.0.
    EXPECT_EQ(plk::colors_of_entry(e), c);
}

// Letters use -ball - 1, so -1 is entry 0 and -52 is entry 51. Numbers use ball + 52, so 0 is
// entry 52 and 99 is entry 151.
TEST(EntryIndex, LettersFirstThenNumbers) {
    struct Case {
        int ball, index;
    } cases[] = {{-52, 51}, {-27, 26}, {-26, 25}, {-1, 0}, {0, 52}, {7, 59}, {99, 151}};
    for (const auto& c : cases) EXPECT_EQ(plk::huo_ball_shu(c.ball), c.index) << c.ball;
}

TEST(EntryForBall, WorkedExampleAndShortRecords) {
    // Ball 7 red with white text: 59 form feeds, its entry, 92 form feeds.
    const std::string entry = "FF0000FF\nFFFFFFFF\n000000FF";
    // The entry index equals the number of form feeds before it. Ball 7 is entry 59, and 59 + 92 =
    // 151 separators make 152 entries.
    const std::string record = std::string(59, '\f') + entry + std::string(92, '\f');
    auto entries = plk::split_colors_record(record);
    ASSERT_EQ(entries.size(), 152u);
    EXPECT_EQ(plk::entry_for_ball(entries, 7), entry);
    EXPECT_EQ(plk::entry_for_ball(entries, 8), "");
    EXPECT_EQ(plk::entry_for_ball(entries, -1), "");
    // Writing into an empty record must give the same bytes as the record built by hand, so the
    // separators on both sides of the entry are checked too.
    EXPECT_EQ(plk::with_ball_entry(plk::empty_colors_record(), 7, entry), record);

    // Absent and short records have no element for most balls: defaults, no fault.
    auto none = plk::split_colors_record("");
    EXPECT_EQ(plk::entry_for_ball(none, 99), "");
    // Ball -1 is entry 0 and is found, but ball 0 wants entry 52, far past the end of this record.
    // The lookup has to check the size before it indexes.
    auto short_one = plk::split_colors_record("FF0000FF\f");
    EXPECT_EQ(plk::entry_for_ball(short_one, -1), "FF0000FF");
    EXPECT_EQ(plk::entry_for_ball(short_one, 0), "");
}

// Gives each test a store in a folder of its own, so no record is carried over from another test.
class ColorsRecordStore : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        // The random suffix keeps test processes that run at the same time out of each other's
        // database file.
        dir_ = std::filesystem::temp_directory_path() / ("plinkora-colors-" + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        store_ = std::make_unique<prefs::store>(dir_ / "p.sqlite3");
    }
    void TearDown() override {
        // The store goes before its folder, so no live store is left over deleted files.
        store_.reset();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
    std::unique_ptr<prefs::store> store_;
};

TEST_F(ColorsRecordStore, EnsureCreatesPadsOrKeeps) {
    const std::string key = "save_date_colors_-1";
    EXPECT_EQ(plk::colors_record_key(), key);
    const std::string e = "FF0000FF\nFFFFFFFF\n000000FF";
    // Ball 99 is entry 151, the last one, so writing it into an empty text gives 151 form feeds
    // and then the entry: a record of exactly full length.
    std::string exact = plk::with_ball_entry("", 99, e);
    // Three more form feeds make 155 entries. Their odd content shows that a record that is long
    // enough is not parsed and rewritten.
    std::string long_one = exact + "\f\fextra\n0000\f";
    struct Case {
        const char* what;
        bool present;
        std::string before, after;
    } cases[] = {
        {"absent", false, "", std::string(151, '\f')},
        {"empty text", true, "", std::string(151, '\f')},
        {"short", true, e + "\f" + e, e + "\f" + e + std::string(150, '\f')},
        {"exact", true, exact, exact},
        {"long, kept byte for byte", true, long_one, long_one},
    };
    for (const auto& c : cases) {
        // The previous case left its record behind. Deleting it first lets the "absent" case
        // differ from the one whose key exists but holds an empty text.
        store_->delete_key(key);
        if (c.present) store_->set_string(key, c.before);
        plk::ensure_colors_record(*store_);
        // The fallback "?" matches no expected record, so a key that was never written cannot pass
        // for an empty one.
        EXPECT_EQ(store_->get_string(key, "?"), c.after) << c.what;
        EXPECT_EQ(plk::read_colors_record(*store_), c.after) << c.what;
    }
    // The last case left the 155-entry record in the store, so this starts from a long one.
    plk::reset_colors_record(*store_);
    EXPECT_EQ(store_->get_string(key, "?"), std::string(151, '\f')) << "reset drops even the extra entries";
}

}  // namespace
