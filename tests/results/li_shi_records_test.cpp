// The stored history: appending a finished draw's record with its names,
// colours and time entries, the 999-record limit, locked records, backfilling
// companion lists older histories lack, and the end-of-draw texts.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "appearance/ball_colors.hpp"
#include "appearance/ball_names.hpp"
#include "core/player_names.hpp"
#include "core/text_util.hpp"
#include "engine/prefs/store.hpp"
#include "prefs/temp_folder.hpp"
#include "results/copy_jg_txt.hpp"
#include "results/li_shi_records.hpp"
#include "results/over_li_shi.hpp"

namespace {

using plk::li_shi_records;
using plk::player_names;

const std::string kHistory(player_names::li_shi_date);
const std::string kNames(player_names::li_shi_name_date);
const std::string kColors(player_names::li_shi_color_date);
const std::string kTimes(player_names::li_shi_time_date);

const std::string FF = "\f";
const std::string VT = "\v";

// A record of 152 entries holds 151 separators, so the runs in an expected full-length text add up
// to 151, as 59 + 92 do around one name.
std::string ffs(int n) { return std::string(static_cast<std::size_t>(n), '\f'); }

// A per-ball record whose entry e is prefix + e.
std::string full_record(const std::string& prefix) {
    // Entries 0 to 51 belong to the letters -1 to -52, and entries 52 to 151 to the balls 0 to 99:
    // -27 is entry 26 and ball 7 is entry 59. With the index in its text, an entry shows which
    // slot it came from.
    std::vector<std::string> e;
    for (int i = 0; i < 152; ++i) e.push_back(prefix + std::to_string(i));
    return plk::join(e, FF);
}

// A \v parts one record's snapshot from the next, while \f parts the slots inside a snapshot, so
// this split leaves the slots whole.
std::vector<std::string> split_vt(const std::string& s) { return plk::split(s, '\v'); }

// Every test gets a fresh fixture with its own folder and database, so nothing stored by one test
// reaches another.
class History : public ::testing::Test {
protected:
    // The store's file lies in this folder, so the folder must be declared first: members are
    // built in order and destroyed in reverse, and the store has to go before its folder does.
    prefs_test::temp_folder dir;
    prefs::store store{dir / "p.sqlite3"};

    // Holds the raw texts rather than split lists, so a comparison also catches a stray or missing
    // separator.
    struct Keys {
        std::string history, names, colors, times;
        bool operator==(const Keys&) const = default;
    };
    Keys keys() const {
        return {store.get_string(kHistory), store.get_string(kNames), store.get_string(kColors),
                store.get_string(kTimes)};
    }
    // Entry k of the three companion lists belongs to record k of the history, so callers pass
    // lists of matching length. The ASSERT macros return from the function they stand in, which is
    // why this helper has to return void.
    void put(const Keys& k) {
        ASSERT_TRUE(store.set_string(kHistory, k.history));
        ASSERT_TRUE(store.set_string(kNames, k.names));
        ASSERT_TRUE(store.set_string(kColors, k.colors));
        ASSERT_TRUE(store.set_string(kTimes, k.times));
    }

    // The clock is static and outlives the fixture; without this reset a fixed time set by one
    // test would stay in force for the next.
    void TearDown() override { plk::over_li_shi::clock = nullptr; }
};

TEST_F(History, WorkedExampleFourKeysByteForByte) {
    // Two records, newest first: "5*9" is locked (?1) and "1*2" is not (?0).
    put({"5*9?1!1*2?0", "S2" + VT + "S1", "C2" + VT + "C1", "2024*3*4*20*15*0" + VT + "2024*3*1*8*0*41"});
    // Letter -1 is entry 0 and ball 7 is entry 52 + 7 = 59. Both are drawn below, so the snapshot
    // comes out equal to this whole record.
    ASSERT_TRUE(store.set_string(plk::names_record_key(), "Team A" + ffs(59) + "Alpha" + ffs(92)));
    ASSERT_FALSE(store.has_key(plk::colors_record_key()));
    ASSERT_TRUE(store.set_string("yu_yan", "EN"));
    plk::over_li_shi::clock = [] { return plk::local_time{2024, 3, 5, 9, 7, 2}; };

    EXPECT_EQ(plk::over_li_shi::ks_over(store, "7*3*12_-1*-27"), li_shi_records::remove_none);

    const std::string n = "Team A" + ffs(59) + "Alpha" + ffs(92);
    // The new record gets the unlocked flag ?0 and goes in front. Its missing colours record gives
    // an empty snapshot, which still needs an entry: hence the bare \v that keeps C2 and C1 level
    // with their records.
    const Keys want{"7*3*12_-1*-27?0!5*9?1!1*2?0", n + VT + "S2" + VT + "S1", VT + "C2" + VT + "C1",
                    "2024*3*5*9*7*2" + VT + "2024*3*4*20*15*0" + VT + "2024*3*1*8*0*41"};
    const Keys got = keys();
    EXPECT_EQ(got.history, want.history);
    EXPECT_EQ(got.names, want.names);
    EXPECT_EQ(got.colors, want.colors);
    EXPECT_EQ(got.times, want.times);
    EXPECT_EQ(plk::over_li_shi::jg_time_date, "2024*3*5*9*7*2");
    EXPECT_EQ(plk::copy_jg_txt::ball_jg_txt, "7 - 3 - 12\n\na - A");
    EXPECT_EQ(plk::copy_jg_txt::date_txt, "2024 - March - 5 - 09:07:02");

    ASSERT_TRUE(store.set_string("yu_yan", "JA"));
    // This call stores one more record, so it has to come after the four keys were compared. The
    // clock still gives the same time, and only the language of the date text changes.
    plk::over_li_shi::ks_over(store, "1");
    EXPECT_EQ(plk::copy_jg_txt::date_txt, "2024年 - 3月 - 5日 - 09:07:02");
}

TEST(TimeStamp, PlainDecimalsWithoutLeadingZeros) {
    EXPECT_EQ(plk::over_li_shi::huo_time_date({2024, 3, 5, 9, 7, 2}), "2024*3*5*9*7*2");
    EXPECT_EQ(plk::over_li_shi::huo_time_date({2031, 12, 31, 0, 0, 5}), "2031*12*31*0*0*5");
    // The real clock can only be checked by range. The year must be the full one, not a count from
    // 1900, and months count from 1.
    const auto now = plk::over_li_shi::system_local_time();
    EXPECT_GE(now.year, 2024);
    EXPECT_TRUE(now.month >= 1 && now.month <= 12 && now.day >= 1 && now.day <= 31);
    EXPECT_TRUE(now.hour >= 0 && now.hour <= 23 && now.minute >= 0 && now.minute <= 59);
}

TEST_F(History, FirstDrawOnAFreshInstallIsOneEntryEverywhere) {
    ASSERT_TRUE(store.set_string(plk::names_record_key(), full_record("n")));
    // An empty history gives remove_first, and the new record then stands alone, with no separator
    // behind it in any of the four keys.
    ASSERT_EQ(li_shi_records::save_li_shi(store, "4*-2", "2024*1*2*3*4*5"), li_shi_records::remove_first);
    const Keys got = keys();
    EXPECT_EQ(got.history, "4*-2?0");
    // Letter -2 fills entry 1 and ball 4 fills entry 56, which leaves 1 + 55 + 95 = 151
    // separators.
    EXPECT_EQ(got.names, FF + "n1" + ffs(55) + "n56" + ffs(95));
    EXPECT_EQ(got.colors, "") << "no colours record: an empty snapshot";
    EXPECT_EQ(got.times, "2024*1*2*3*4*5");
}

// A history of n records "k?0" (k = 0 newest) and companion entries nk, ck, tk.
struct Stored {
    std::vector<std::string> history, names, colors, times;
    explicit Stored(int n) {
        for (int k = 0; k < n; ++k) {
            // Record 998 becomes "98*9?0". The two numbers together differ for each k used here,
            // so dropping the wrong record shows in the comparison.
            history.push_back(std::to_string(k % 100) + "*" + std::to_string(k / 100) + "?0");
            names.push_back("n" + std::to_string(k));
            colors.push_back("c" + std::to_string(k));
            times.push_back("t" + std::to_string(k));
        }
    }
    // The index counts in the list as it was before the new record, so drop has to run before
    // push_front, which moves every entry up by one. It must be below the size, because erase
    // needs an existing element.
    void drop(std::size_t d) {
        for (auto* v : {&history, &names, &colors, &times}) v->erase(v->begin() + static_cast<std::ptrdiff_t>(d));
    }
    void push_front(const std::string& h, const std::string& n, const std::string& c, const std::string& t) {
        history.insert(history.begin(), h);
        names.insert(names.begin(), n);
        colors.insert(colors.begin(), c);
        times.insert(times.begin(), t);
    }
};

TEST_F(History, RecordLimitDropsTheOldestUnlockedWithItsCompanions) {
    // The unlocked record with the highest index is dropped, and the code is that index. With 998,
    // 500 and 3 locked it is 997. With 1003 stored only record 1002 goes, so the count stays at
    // 1003 instead of shrinking to 999.
    struct Case {
        const char* what;
        int count;
        std::vector<std::size_t> locked;  // indices, 0 = newest
        std::optional<std::size_t> dropped;
        int code;
    } cases[] = {
        {"998 plus one", 998, {}, std::nullopt, li_shi_records::remove_none},
        {"999 drops the oldest", 999, {}, 998, 998},
        {"oldest three locked", 999, {996, 997, 998}, 995, 995},
        {"locked ones between", 999, {998, 3, 500}, 997, 997},
        {"past the limit, one drop", 1003, {}, 1002, 1002},
    };
    ASSERT_TRUE(store.set_string(plk::names_record_key(), full_record("name")));
    ASSERT_TRUE(store.set_string(plk::colors_record_key(), full_record("col")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Stored s(c.count);
        // The lock flag is the last character of "…?0", so this locks the record without touching
        // its balls.
        for (auto i : c.locked) s.history[i].back() = '1';
        put({plk::join(s.history, "!"), plk::join(s.names, VT), plk::join(s.colors, VT), plk::join(s.times, VT)});

        ASSERT_EQ(li_shi_records::save_li_shi(store, "-27*5", "2025*6*7*8*9*10"), c.code);

        if (c.dropped) s.drop(*c.dropped);
        // Letter -27 fills entry 26 and ball 5 entry 57; 26 + 31 + 94 again makes 151 separators.
        s.push_front("-27*5?0", ffs(26) + "name26" + ffs(31) + "name57" + ffs(94),
                     ffs(26) + "col26" + ffs(31) + "col57" + ffs(94), "2025*6*7*8*9*10");
        const Keys got = keys();
        EXPECT_EQ(plk::split(got.history, '!'), s.history);
        EXPECT_EQ(split_vt(got.names), s.names);
        EXPECT_EQ(split_vt(got.colors), s.colors);
        EXPECT_EQ(split_vt(got.times), s.times);
        EXPECT_EQ(s.history.size(), static_cast<std::size_t>(c.count == 998 ? 999 : c.count));
    }
}

TEST_F(History, OldestWithoutLockPartOrADeletionMarkCountsAsUnlocked) {
    for (const char* oldest : {"shan", "3*4", "3*4?"}) {
        SCOPED_TRACE(oldest);
        Stored s(999);
        // Everything is locked first and the oldest overwritten afterwards, so record 998 is the
        // only one that could be dropped and the code tells how its flag was read.
        for (auto& h : s.history) h.back() = '1';
        s.history[998] = oldest;
        put({plk::join(s.history, "!"), plk::join(s.names, VT), plk::join(s.colors, VT), plk::join(s.times, VT)});
        const bool unlocked = std::string(oldest) != "3*4?";  // an empty flag is not "0"
        EXPECT_EQ(li_shi_records::save_li_shi(store, "1", "t"),
                  unlocked ? 998 : li_shi_records::remove_all_locked);
        // The count is 999 either way: one dropped and one added, or the list left alone.
        EXPECT_EQ(plk::split(store.get_string(kHistory), '!').size(), 999u);
    }
}

TEST_F(History, AllLockedRecordsNothingAndLeavesTheFourKeysByteForByte) {
    Stored s(999);
    for (auto& h : s.history) h.back() = '1';
    put({plk::join(s.history, "!"), plk::join(s.names, VT), plk::join(s.colors, VT), plk::join(s.times, VT)});
    ASSERT_TRUE(store.set_string(plk::names_record_key(), full_record("name")));
    const Keys before = keys();
    EXPECT_EQ(li_shi_records::save_li_shi(store, "1*2", "2025*1*1*1*1*1"), li_shi_records::remove_all_locked);
    EXPECT_TRUE(keys() == before);
    // The same refusal has to hold through ks_over, which still sets the board's text although no
    // record is kept.
    plk::over_li_shi::clock = [] { return plk::local_time{2025, 1, 1, 1, 1, 1}; };
    plk::over_li_shi::ks_over(store, "5");
    EXPECT_TRUE(keys() == before);
    EXPECT_EQ(plk::copy_jg_txt::ball_jg_txt, "5") << "the board's texts are filled as usual";
}

TEST_F(History, EmptyCompanionKeysAreBackfilledBeforeTheNewEntry) {
    struct Case {
        int records;
        bool companions_absent;  // else present but empty
    } cases[] = {{1, true}, {3, true}, {3, false}, {999, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.records);
        Stored s(c.records);
        ASSERT_TRUE(store.set_string(kHistory, plk::join(s.history, "!")));
        // An absent key and a present but empty text must both count as a list that is still to be
        // backfilled.
        for (const auto& k : {kNames, kColors, kTimes}) {
            if (c.companions_absent) store.delete_key(k);
            else ASSERT_TRUE(store.set_string(k, ""));
        }
        ASSERT_TRUE(store.set_string(plk::colors_record_key(), full_record("col")));
        store.delete_key(plk::names_record_key());

        li_shi_records::save_li_shi(store, "0", "stamp");

        // With 999 records the backfill comes first and entry 998 is then dropped, so 998 old
        // entries remain; below the limit all of them do.
        const std::size_t old_kept = static_cast<std::size_t>(c.records == 999 ? 998 : c.records);
        const Keys got = keys();
        EXPECT_EQ(plk::split(got.history, '!').size(), old_kept + 1);
        EXPECT_EQ(got.names, std::string(old_kept, '\v')) << "new empty snapshot, then one empty per old record";
        // Ball 0 is entry 52, and 52 + 99 separators complete the snapshot. Each old record then
        // adds one \v with nothing after it, so three old records give three.
        EXPECT_EQ(got.colors, ffs(52) + "col52" + ffs(99) + std::string(old_kept, '\v'));
        EXPECT_EQ(got.times, "stamp" + std::string(old_kept, '\v'));
    }
}

TEST(Snapshot, SlotsByEntryIndexFromTheRecordAsItStands) {
    const std::string names = full_record("n");
    // The numbers -53 and 100 lie just outside the range -52 to 99. The lowest int has no positive
    // counterpart, so it must be turned away before its sign is flipped.
    struct Case {
        const char* jg;
        std::vector<int> slots;
    } cases[] = {
        {"-1*-27*0*99", {0, 26, 52, 151}},
        {"7*3_7", {55, 59}},         // a ball drawn twice fills its slot once
        {"5__", {57}},               // glasses that drew nothing have no ball 0
        {"-53*100*-2147483648", {}},  // numbers that are no ball fill no slot
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jg);
        // All 152 slots start empty, so even a draw that fills none is expected to give 151
        // separators.
        std::vector<std::string> want(152);
        for (int e : c.slots) want[static_cast<std::size_t>(e)] = "n" + std::to_string(e);
        EXPECT_EQ(li_shi_records::huo_snapshot(names, c.jg), plk::join(want, FF));
    }
    // An empty record is the exception: its snapshot is an empty text, not a row of separators.
    EXPECT_EQ(li_shi_records::huo_snapshot("", "1*2"), "");
    // A record shorter than the slot leaves it empty; a longer one is cut at 152.
    EXPECT_EQ(li_shi_records::huo_snapshot("a\fb", "-2*99"), "\fb" + ffs(150));
    EXPECT_EQ(li_shi_records::huo_snapshot(full_record("n") + "\fextra", "99"), ffs(151) + "n151");
    // A stored name holding a vertical tab (copied in from an older record)
    // must not split the snapshot list.
    EXPECT_EQ(li_shi_records::huo_snapshot("A\vnn" + ffs(151), "-1"), "Ann" + ffs(151));
}

TEST(CompanionList, RemovalCodes) {
    // A code from 0 up is the index to drop before N goes in front, counted from the newest: 2
    // takes "a" out of c, b, a. Code -1 drops nothing, -2 leaves N as the only entry and -3 leaves
    // the list as it was.
    struct Case {
        const char* before;
        int code;
        const char* after;
    } cases[] = {
        {"", -2, "N"},
        {"old", -2, "N"},
        {"b\va", -1, "N\vb\va"},
        {"c\vb\va", 2, "N\vc\vb"},
        {"c\vb\va", 0, "N\vb\va"},
        {"c\vb\va", 1, "N\vc\va"},
        {"c\vb\va", 7, "N\vc\vb\va"},  // no such entry: nothing dropped
        {"a", 0, "N"},                 // the only entry dropped: the new one alone
        {"c\vb\va", -3, "c\vb\va"},
    };
    prefs_test::temp_folder dir;
    prefs::store store(dir / "p.sqlite3");
    // Three records set the length for backfilling. Only an empty list is filled up: "b\va" has
    // two entries and code -1 still makes it three, not four.
    ASSERT_TRUE(store.set_string(kHistory, "3?0!2?0!1?0"));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " " + std::to_string(c.code));
        ASSERT_TRUE(store.set_string("list", c.before));
        ASSERT_TRUE(li_shi_records::sz_all_date_to_player(store, "list", c.code, "N"));
        EXPECT_EQ(store.get_string("list"), c.after);
    }
    // An empty list is backfilled to the three records first, even when nothing is recorded.
    ASSERT_TRUE(store.set_string("list", ""));
    ASSERT_TRUE(li_shi_records::sz_all_date_to_player(store, "list", -3, "N"));
    // Three empty entries are written as two separators.
    EXPECT_EQ(store.get_string("list"), "\v\v");
}

// One separator has to go with the entry: the one after it at the front, the one before it at the
// end. "!!" is three empty entries and keeps two, and an index past the end changes nothing.
TEST(CompanionList, DroppingAnEntryKeepsTheOthersInPlace) {
    const std::string list = "a!b!c!d";
    EXPECT_EQ(li_shi_records::without_entry(list, '!', 0), "b!c!d");
    EXPECT_EQ(li_shi_records::without_entry(list, '!', 2), "a!b!d");
    EXPECT_EQ(li_shi_records::without_entry(list, '!', 3), "a!b!c");
    EXPECT_EQ(li_shi_records::without_entry(list, '!', 4), list);
    EXPECT_EQ(li_shi_records::without_entry("!!", '!', 1), "!");
    EXPECT_EQ(li_shi_records::without_entry("x!", '!', 1), "x");
}

TEST_F(History, AnOuterScopeLeftUncommittedTakesTheWholeRecordBack) {
    put({"1?0", "n", "c", "t"});
    const Keys before = keys();
    {
        // save_li_shi must join a transaction that is already open. The new record is readable
        // inside the scope, but outer ends without a commit, so all four keys go back together.
        prefs::store::transaction outer(store);
        ASSERT_EQ(li_shi_records::save_li_shi(store, "2", "t2"), li_shi_records::remove_none);
        EXPECT_EQ(plk::split(store.get_string(kHistory), '!').size(), 2u);
    }
    EXPECT_TRUE(keys() == before);
}

}  // namespace

namespace {

// This key is not among those put writes, so a test has to set or delete it itself.
const std::string kReplays(player_names::li_shi_replay_date);

// The replay list moves with the others at the record limit; a store kept
// before the list existed gets an empty entry for each old record.
TEST_F(History, ReplayListMovesWithTheHistoryAndOldStoresGetEmptyEntries) {
    struct Case {
        const char* what;
        int count;
        std::vector<std::size_t> locked;
        bool has_list;
        std::optional<std::size_t> dropped;
    } cases[] = {
        {"first record", 0, {}, false, std::nullopt},
        {"three kept before the list", 3, {}, false, std::nullopt},
        {"three with their replays", 3, {}, true, std::nullopt},
        {"999 drops the oldest replay", 999, {}, true, 998},
        {"999, the oldest locked", 999, {998}, true, 997},
        {"999 kept before the list", 999, {}, false, 998},
        {"all locked: nothing", 999, {}, true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The label also steers the test: a case locks every record only if its text starts with
        // "all locked".
        const bool all_locked = std::string(c.what).starts_with("all locked");
        Stored s(c.count);
        std::vector<std::string> replays;
        for (int k = 0; k < c.count; ++k) replays.push_back("r" + std::to_string(k));
        for (auto i : c.locked) s.history[i].back() = '1';
        if (all_locked)
            for (auto& h : s.history) h.back() = '1';
        put({plk::join(s.history, "!"), plk::join(s.names, VT), plk::join(s.colors, VT), plk::join(s.times, VT)});
        if (c.has_list) {
            ASSERT_TRUE(store.set_string(kReplays, plk::join(replays, VT)));
        } else {
            // Deleting must succeed even when the key is absent, as it is for the first case. The
            // expected list then starts with one empty entry per old record.
            ASSERT_TRUE(store.delete_key(kReplays));
            replays.assign(static_cast<std::size_t>(c.count), "");
        }
        // The tape's text reaches the list without the list's own separator.
        li_shi_records::save_li_shi(store, "4*5", "t", "tape\vone");
        std::vector<std::string> want = replays;
        // When all are locked, want stays equal to the old replays. Otherwise the drop comes
        // first, since its index counts without the new entry.
        if (!all_locked) {
            if (c.dropped) want.erase(want.begin() + static_cast<std::ptrdiff_t>(*c.dropped));
            want.insert(want.begin(), "tapeone");
        }
        const std::string got = store.get_string(kReplays);
        EXPECT_EQ(split_vt(got), want);
        // Both counts must agree, because a replay is matched to its record by position alone.
        EXPECT_EQ(split_vt(got).size(), li_shi_records::record_count(store.get_string(kHistory)));
    }
}

}  // namespace
