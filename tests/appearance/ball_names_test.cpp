// The names record: its default, the step that creates or pads it, and
// writing one ball's name without breaking the record.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "appearance/ball_names.hpp"
#include "core/text_util.hpp"
#include "engine/prefs/store.hpp"
#include "prefs/temp_folder.hpp"

namespace {

// A record with n form feeds has n + 1 entries, so 151 of them mean a full record of 152.
std::size_t form_feeds(const std::string& s) { return static_cast<std::size_t>(std::count(s.begin(), s.end(), '\f')); }

// Joins n entries with n - 1 form feeds: entries(3, "n") is "n0\fn1\fn2". Without a prefix the
// entries are empty and only the separators remain.
std::string entries(int n, const std::string& each = "") {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? "\f" : "") + (each.empty() ? "" : each + std::to_string(i));
    return out;
}

class NamesRecord : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the folder must be declared before the store: the
    // store is then gone when its folder is removed.
    prefs_test::temp_folder dir;
    prefs::store store{dir / "p.sqlite3"};
    const std::string key = plk::names_record_key();
};

TEST_F(NamesRecord, FirstStartStoresExactly151FormFeeds) {
    EXPECT_EQ(key, "save_date_names_-1");
    // Shows that the record checked below comes from ensure_names_record and that opening the
    // store did not create it.
    ASSERT_FALSE(store.has_key(key));
    plk::ensure_names_record(store);
    EXPECT_EQ(store.get_string(key), std::string(151, '\f'));
    plk::ensure_names_record(store);  // again: nothing to do
    EXPECT_EQ(store.get_string(key), std::string(151, '\f'));
}

// Padding adds only the missing separators: 100 entries hold 99 form feeds, and 52 more make 151.
// The last case has 161 entries and keeps its trailing empty one.
TEST_F(NamesRecord, ShortRecordPaddedAtItsEndOnceLongOnesLeftByteForByte) {
    struct Case {
        std::string stored;
        std::string after;
        bool logged;
    } cases[] = {
        {entries(100, "n"), entries(100, "n") + std::string(52, '\f'), true},
        {"", std::string(151, '\f'), true},  // present but empty: one empty entry
        {entries(152, "n"), entries(152, "n"), false},
        {entries(160, "n") + "\f", entries(160, "n") + "\f", false},  // entries past 151 are never removed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.size());
        ASSERT_TRUE(store.set_string(key, c.stored));
        ::testing::internal::CaptureStderr();
        plk::ensure_names_record(store);
        // The second call must find nothing left to do. If it padded again, "add_date" would be
        // printed twice and the comparison below would fail.
        plk::ensure_names_record(store);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(store.get_string(key), c.after);
        EXPECT_EQ(said, c.logged ? "add_date\n" : "");
        const auto split = plk::split_names_record(store.get_string(key));
        // The cases that are kept as they are stop here, since one of them has 161 entries and
        // would fail the size check.
        if (!c.logged) continue;
        EXPECT_EQ(split.size(), 152u);
        // EXPECT does not stop the test, so the size is checked again before indexing. The empty
        // record is left out because it has no "n0" to find.
        if (split.size() == 152u && !c.stored.empty()) {
            EXPECT_EQ(split[0], "n0");
            EXPECT_EQ(split[99], "n99");  // the first 100 kept in place
            EXPECT_EQ(split[100], "");
        }
    }
}

TEST_F(NamesRecord, NamingABallWritesItsEntryIndex) {
    struct Case {
        int ball;
        std::size_t entry;
    } cases[] = {{-1, 0}, {-26, 25}, {-27, 26}, {-52, 51}, {0, 52}, {7, 59}, {99, 151}};
    plk::ensure_names_record(store);
    // The names pile up in one record, so each later write also has to work on a record that
    // already holds names.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ball);
        ASSERT_TRUE(plk::write_ball_name(store, c.ball, "Team " + std::to_string(c.ball)));
        const auto split = plk::split_names_record(store.get_string(key));
        ASSERT_EQ(split.size(), 152u);
        EXPECT_EQ(split[c.entry], "Team " + std::to_string(c.ball));
        EXPECT_EQ(plk::read_ball_name(store, c.ball), "Team " + std::to_string(c.ball));
    }
    // Ann at a and Lucky at 7 alone: Ann, 59 form feeds, Lucky, 92 form feeds.
    plk::reset_names_record(store);
    ASSERT_TRUE(plk::write_ball_name(store, -1, "Ann"));
    ASSERT_TRUE(plk::write_ball_name(store, 7, "Lucky"));
    // Ann is entry 0 and Lucky entry 59, so 59 form feeds lie between them and 151 - 59 = 92
    // follow.
    EXPECT_EQ(store.get_string(key), "Ann" + std::string(59, '\f') + "Lucky" + std::string(92, '\f'));
}

// Form feed separates entries and vertical tab is removed with it. Ball 7 is renamed in every
// case, so each write must also replace the previous name completely, even with an empty one.
TEST_F(NamesRecord, SeparatorsInANameAreStrippedNothingElse) {
    struct Case {
        std::string typed;
        std::string stored;
    } cases[] = {
        {"Al\fpha", "Alpha"},
        {"\f\v\f", ""},
        {"a\vb", "ab"},
        {"  名前\f ", "  名前 "},  // no trimming, other text kept as typed
        {"<color=red>x", "<color=red>x"},
        {"7", "7"},  // a name equal to the label is stored as typed
    };
    plk::ensure_names_record(store);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(plk::write_ball_name(store, 7, c.typed));
        const std::string record = store.get_string(key);
        // A form feed that got through would add an entry and move the names of all later balls
        // along by one.
        EXPECT_EQ(form_feeds(record), 151u) << "the record keeps its 152 entries";
        EXPECT_EQ(record.find('\v'), std::string::npos);
        EXPECT_EQ(plk::read_ball_name(store, 7), c.stored);
    }
}

TEST_F(NamesRecord, WritingIntoAMissingOrShortRecordPadsItAndNoBallChangesNothing) {
    // No ensure_names_record call comes first: the write itself has to create the record. Ball 99
    // is the last entry, so nothing follows its name.
    ASSERT_TRUE(plk::write_ball_name(store, 99, "last"));
    EXPECT_EQ(store.get_string(key), std::string(151, '\f') + "last");
    ASSERT_TRUE(store.set_string(key, "x\fy"));
    // The record has two entries and ball 0 is entry 52. The name must land there after padding,
    // not directly behind "y".
    ASSERT_TRUE(plk::write_ball_name(store, 0, "zero"));
    const auto split = plk::split_names_record(store.get_string(key));
    ASSERT_EQ(split.size(), 152u);
    EXPECT_EQ(split[0], "x");
    EXPECT_EQ(split[1], "y");
    EXPECT_EQ(split[52], "zero");
    const std::string before = store.get_string(key);
    // The values just outside both ends, then the smallest int, written as a subtraction because
    // 2147483648 does not fit an int. Negating that value overflows, so the range has to be
    // checked before an index is worked out.
    for (int no_ball : {-53, 100, -2147483647 - 1}) {
        EXPECT_FALSE(plk::write_ball_name(store, no_ball, "x"));
        EXPECT_EQ(plk::read_ball_name(store, no_ball), "");
    }
    EXPECT_EQ(store.get_string(key), before);
}

}  // namespace
