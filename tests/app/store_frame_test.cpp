// Frames never look values up in the store: what they need (the camera's lock,
// the sound switch and volume, the language of the texts) is kept in memory and
// read again only after the store changed. A 10 MB value under one of those
// keys, or anywhere else, used to slow every frame by milliseconds.
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/store.hpp"
#include "machine/camera_0.hpp"
#include "machine_helpers.hpp"

using namespace machine_tests;

namespace {

TEST(StoreFrames, BlowingFramesLookNothingUpUntilAValueChanges) {
    AppConfig c = config_for({"1*10*1*30", "", "", ""}, 3);
    const std::string big(10u << 20, 'x');
    c.prefs.push_back({"zz_unread", big});
    c.prefs.push_back({"sound_volume", big});
    HeadlessApp app(c);
    ASSERT_TRUE(app.run_until_state("BIAN_JI", 600));
    ASSERT_TRUE(press_when_shown(app, "create_balls"));
    ASSERT_TRUE(app.run_until_state("BLOOM", kDrawFrames));
    app.frames(30);
    auto& store = app.rt().prefs();
    const std::uint64_t before = store.lookups();
    // Balls knock (sounds start), the camera turns under a drag, texts are shown.
    app.frames(60);
    app.drag({40, 100}, {70, 120});
    app.frames(60);
    EXPECT_EQ(store.lookups(), before) << "frames looked values up";
    ASSERT_EQ(std::string(plk::camera_0::state_name(plk::camera_0::zt_ti)), "BLOOM");
    // A change: the values are read again, once.
    store.set_int("is_lock_camera", 1);
    app.frames(30);
    const std::uint64_t after_change = store.lookups();
    EXPECT_GT(after_change, before);
    EXPECT_LE(after_change - before, 8u);
    app.frames(60);
    EXPECT_EQ(store.lookups(), after_change);
}

}  // namespace
