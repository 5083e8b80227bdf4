// What a device other than a desktop tells the store (a browser page keeps the
// file in its own storage): that another tab holds it, that there is no
// storage, that its storage went away; and the store tells the device of
// every commit so it can copy the file out.
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/store.hpp"
#include "prefs/temp_folder.hpp"

namespace {

class StoreDevice : public ::testing::Test {
protected:
    prefs_test::temp_folder dir;
    std::filesystem::path file = dir / "prefs.sqlite3";
};

TEST_F(StoreDevice, EveryCommitIsToldOnceAndNothingElse) {
    prefs::store s(file);
    int told = 0;
    s.on_committed([&] { ++told; });
    s.set_string("a", "1");
    s.set_int("b", 2);
    s.delete_key("a");
    EXPECT_EQ(told, 3);
    {
        prefs::store::transaction t(s);
        s.set_string("c", "3");
        s.set_string("d", "4");
        {
            prefs::store::transaction inner(s);
            s.set_string("e", "5");
            inner.commit();
        }
        EXPECT_EQ(told, 3) << "nothing reached the file yet";
        t.commit();
    }
    EXPECT_EQ(told, 4) << "one transaction, one copy";
    {
        prefs::store::transaction t(s);
        s.set_string("f", "6");
    }  // rolled back
    EXPECT_EQ(told, 4);
}

TEST_F(StoreDevice, HeldElsewhereReadsTheFileAndWritesNothing) {
    {
        prefs::store first(file);
        first.set_string("plan", "1*10*4*10");
    }
    const auto before = std::filesystem::last_write_time(file);
    prefs::store second(file, prefs::file_access::held_elsewhere);
    int told = 0;
    second.on_committed([&] { ++told; });
    EXPECT_EQ(second.mode(), prefs::store_mode::locked);
    EXPECT_EQ(second.get_string("plan"), "1*10*4*10");
    EXPECT_TRUE(second.set_string("plan", "1*10*2*10"));
    EXPECT_EQ(second.get_string("plan"), "1*10*2*10") << "kept for this run";
    EXPECT_EQ(told, 0);
    EXPECT_EQ(std::filesystem::last_write_time(file), before);
    EXPECT_EQ(prefs::store(file).get_string("plan"), "1*10*4*10");
}

TEST_F(StoreDevice, NoStorageRunsInMemoryAndMakesNoFile) {
    prefs::store s(file, prefs::file_access::none);
    EXPECT_EQ(s.mode(), prefs::store_mode::memory);
    EXPECT_FALSE(s.message().empty());
    EXPECT_TRUE(s.set_string("k", "v"));
    EXPECT_EQ(s.get_string("k"), "v");
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(StoreDevice, StorageLostLaterKeepsTheValuesInMemory) {
    prefs::store s(file);
    s.set_string("kept", "yes");
    int told = 0;
    s.on_committed([&] { ++told; });
    s.carry_on_in_memory();
    EXPECT_EQ(s.mode(), prefs::store_mode::memory);
    EXPECT_FALSE(s.message().empty());
    EXPECT_EQ(s.get_string("kept"), "yes");
    s.set_string("later", "1");
    EXPECT_EQ(s.get_string("later"), "1");
    EXPECT_EQ(told, 0) << "nothing more to copy out";
    EXPECT_FALSE(prefs::store(file).has_key("later"));
}

}  // namespace
