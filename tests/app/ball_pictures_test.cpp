// Ball pictures rendered at launch and again on request: real renders of the
// capture rig read back pixel by pixel.
#include <gtest/gtest.h>

#include <string>

#include "appearance/ball_colors.hpp"
#include "appearance/qiu_jie_tu.hpp"
#include "appearance/qiu_jie_tu_ti.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/gfx/image.hpp"
#include "engine/gfx/png_io.hpp"
#include "engine/gfx/read_pixels.hpp"
#include "engine/gfx/texture.hpp"
#include "headless_app.hpp"
#include "appearance/picture_aids.hpp"
#include "engine/scene/mesh_renderer.hpp"
#include "machine/ball_bloom.hpp"

using testing_app::AppConfig;
using testing_app::HeadlessApp;

namespace {

// Pixel tally of one picture: total is the number of pixels looked at, and like is how many of
// them matched.
struct Counts {
    int total = 0;
    int like = 0;
};

bool near_color(gfx::Rgba8 p, gfx::Rgba8 c, int tol = 40) {
    // Each channel has to be within the tolerance on its own, and alpha is ignored. With 40, a
    // pixel of 220, 30, 30 still counts as red because its largest difference is 35.
    return std::abs(p.r - c.r) <= tol && std::abs(p.g - c.g) <= tol && std::abs(p.b - c.b) <= tol;
}

// Pixels within `tol` of `c` per channel.
Counts count_like(const gfx::Image& img, gfx::Rgba8 c, int tol = 40) {
    Counts n;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            gfx::Rgba8 p = img.at(x, y);
            ++n.total;
            if (near_color(p, c, tol)) ++n.like;
        }
    return n;
}

float share(const gfx::Image& img, gfx::Rgba8 c, int tol = 40) {
    Counts n = count_like(img, c, tol);
    // An image without pixels gives 0 and avoids a division by zero. Such a 0 would satisfy an
    // upper bound, so a test with one has to rule out an empty image first.
    return n.total ? static_cast<float>(n.like) / static_cast<float>(n.total) : 0.0f;
}

constexpr gfx::Rgba8 kRed{255, 0, 0, 255}, kWhite{255, 255, 255, 255}, kGrey{128, 128, 128, 255},
    kBlack{0, 0, 0, 255}, kBlue{0, 0, 255, 255};

// Launches through the loading scene and runs until the pictures are rendered.
plk::qiu_jie_tu_ti& launch_until_rendered(HeadlessApp& app) {
    // Game time is stopped while pictures are rendered and set back to 1 at the end, which makes
    // the time scale the signal that they are ready.
    EXPECT_TRUE(app.run_until([] { return eng::time().time_scale == 1.0f; }, 60));
    auto* holder = app.scene().find("/kuang_ti_obj");
    EXPECT_NE(holder, nullptr);
    // The reference is good only until the play scene takes over, because the holder object is
    // destroyed then.
    return *holder->get<plk::qiu_jie_tu_ti>();
}

// Starts from the empty record and adds one entry per pair, each call returning the record that
// the next one extends.
std::string colors_with(std::initializer_list<std::pair<int, const char*>> entries) {
    std::string r = plk::empty_colors_record();
    for (auto [ball, e] : entries) r = plk::with_ball_entry(r, ball, e);
    return r;
}

}  // namespace

TEST(BallPictures, StoredColoursShowInThePixels) {
    AppConfig c;
    // Starting in the loading scene is what makes the app render the pictures at launch; the play
    // scene starts with plain ones.
    c.start_in_play_scene = false;
    c.prefs = {{"save_date_colors_-1", colors_with({{7, "FF0000FF\nFFFFFFFF\n000000FF"},
                                                     {-27, "0000FFFF\nFFFFFFFF\nFF0000FF"}})}};
    HeadlessApp app(c);
    auto& holder = launch_until_rendered(app);
    // Number pictures are indexed by the ball itself. Letters are negative, so ball n sits at -n -
    // 1: -1 at 0, -27 at 26 and -52 at 51.
    ASSERT_EQ(holder.jie_tu_ti.size(), 100u);
    ASSERT_EQ(holder.zi_mu_ti.size(), 52u);

    const auto& seven = *holder.jie_tu_ti[7];
    EXPECT_EQ(seven.name, "7");
    EXPECT_FALSE(seven.options().linear) << "point filtering";
    EXPECT_FALSE(seven.options().mipmaps);
    EXPECT_TRUE(seven.options().rgb) << "24-bit";
    gfx::Image img = gfx::read_texture(seven);
    // Without this, the upper bound on grey below would pass for a picture that could not be read.
    ASSERT_FALSE(img.empty());
    EXPECT_GT(share(img, kRed), 0.6f) << "mostly the ball colour";
    EXPECT_GT(share(img, kWhite, 30), 0.04f) << "white label pixels";
    EXPECT_GT(share(img, kBlack, 30), 0.01f) << "black outline pixels";
    // Grey is the default label colour, so a visible share of it would mean that the stored white
    // label was not applied.
    EXPECT_LT(share(img, kGrey, 20), 0.01f) << "no default grey label";
    // The rim is the ball colour all round: nothing of the rig's background.
    int rim_off = 0;
    // Walks the top and bottom rows, then the left and right columns. Corners are visited twice,
    // which does not matter as the expected count is zero.
    for (int x = 0; x < img.width(); ++x)
        for (int y : {0, img.height() - 1}) rim_off += near_color(img.at(x, y), kRed) ? 0 : 1;
    for (int y = 0; y < img.height(); ++y)
        for (int x : {0, img.width() - 1}) rim_off += near_color(img.at(x, y), kRed) ? 0 : 1;
    EXPECT_EQ(rim_off, 0);

    // A letter with a white label and red outline, like a number ball.
    const auto& big_a = *holder.zi_mu_ti[26];
    EXPECT_EQ(big_a.name, "-27");
    gfx::Image a = gfx::read_texture(big_a);
    EXPECT_GT(share(a, kBlue), 0.6f);
    EXPECT_GT(share(a, kWhite, 30), 0.03f);
    EXPECT_GT(share(a, kRed, 30), 0.01f);

    // Ball 8 has no entry: the defaults.
    gfx::Image eight = gfx::read_texture(*holder.jie_tu_ti[8]);
    EXPECT_GT(share(eight, kWhite, 10), 0.6f);
    EXPECT_GT(share(eight, kGrey, 20), 0.03f);
}

TEST(BallPictures, EmptyRecordGivesWhiteBallsGreyLabelsBlackOutlines) {
    AppConfig c;
    c.start_in_play_scene = false;
    HeadlessApp app(c);
    auto& holder = launch_until_rendered(app);
    // Runs over all 152 balls, -52 to 99, and turns each into its list and index: -52 becomes 51
    // in the letter list.
    for (int n = -52; n < 100; ++n) {
        const auto& pic = n >= 0 ? holder.jie_tu_ti[static_cast<std::size_t>(n)] : holder.zi_mu_ti[static_cast<std::size_t>(-n - 1)];
        ASSERT_NE(pic, nullptr) << n;
        EXPECT_EQ(pic->name, std::to_string(n));
        gfx::Image img = gfx::read_texture(*pic);
        // These floors have to hold for every label, a single thin glyph as well as two digits, so
        // they are lower than those for the balls checked one by one.
        EXPECT_GT(share(img, kWhite, 10), 0.55f) << n;
        EXPECT_GT(share(img, kGrey, 20), 0.02f) << n;
        EXPECT_GT(share(img, kBlack, 30), 0.005f) << n;
    }
}

TEST(BallPictures, LabelReadsUprightAndUnmirrored) {
    // "L": its stem is on the left and its foot at the bottom, so its ink lies
    // left of and below the picture's centre.
    AppConfig c;
    c.start_in_play_scene = false;
    HeadlessApp app(c);
    auto& holder = launch_until_rendered(app);
    gfx::Image img = gfx::read_texture(*holder.zi_mu_ti[37]);  // -38 is "L"
    ASSERT_EQ(holder.zi_mu_ti[37]->name, "-38");
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.at(x, y).r < 200) sx += x, sy += y, n += 1;
    ASSERT_GT(n, 0);
    // A mirrored L would have its stem, and so its average, on the right.
    EXPECT_LT(sx / n, img.width() / 2.0) << "ink left of centre";
    // Row 0 is the top, so a larger y is lower; an upside-down L would average above the centre.
    EXPECT_GT(sy / n, img.height() / 2.0) << "ink below centre (rows top first)";
}

TEST(BallPictures, TargetFollowsTheScreenAndMachineTakesThePictures) {
    AppConfig c;
    c.start_in_play_scene = false;
    c.width = 1080;
    c.height = 1920;
    HeadlessApp app(c);
    auto* renderer = app.scene().find("/jie_tu_rig/qiu_jie_tu")->get<plk::qiu_jie_tu>();
    ASSERT_NE(renderer, nullptr);
    int frames = 1;  // the app's first frame started the rendering
    // Steps one frame at a time because the number of frames is itself checked below. The limit of
    // 60 ends the loop if rendering never finishes.
    while (eng::time().time_scale != 1.0f && frames < 60) {
        app.frames(1);
        ++frames;
    }
    // Tied to the 1080 x 1920 window set above: both sides come out just under half of the
    // window's.
    EXPECT_EQ(renderer->last_target_size(), glm::ivec2(537, 954));
    EXPECT_EQ(renderer->renders(), 152) << "one render per picture";
    // 152 renders in 18 frames means several per frame. Nine to a pass fits both counts: 100
    // numbers take 12 passes and 52 letters take 6.
    EXPECT_EQ(frames, 18) << "12 number passes and 6 letter passes";
    auto& holder = *app.scene().find("/kuang_ti_obj")->get<plk::qiu_jie_tu_ti>();
    // Copied out of the list before the scene changes, since the holder reference must not be used
    // after that.
    auto pic = holder.jie_tu_ti[57];

    ASSERT_TRUE(app.run_until([&] { return app.scene().name() == "play_0"; }, 120));
    EXPECT_EQ(app.scene().find("/kuang_ti_obj"), nullptr) << "the machine destroyed the holder";
    auto* bloom = app.scene().find("/kuang")->get<plk::ball_bloom>();
    ASSERT_EQ(bloom->qiu_tu_all.size(), 100u);
    // Equality of the handles shows that the picture is passed on as it is and not rendered a
    // second time.
    EXPECT_EQ(bloom->qiu_tu_all[57], pic) << "the machine wears the rendered pictures";
    EXPECT_EQ(bloom->qiu_tu_all[57]->name, "57");
}

TEST(BallPictures, RerenderingRefillsTheMachineBehindTheProgressPanel) {
    AppConfig c;  // the play scene: the machine starts with plain pictures
    c.prefs = {{"save_date_colors_-1", colors_with({{7, "FF0000FF\nFFFFFFFF\n000000FF"}})}};
    HeadlessApp app(c);
    ASSERT_TRUE(app.run_until_state("BIAN_JI"));
    auto* bloom = app.scene().find("/kuang")->get<plk::ball_bloom>();
    // The rig and the panel are inactive outside a rendering, so they are looked up with find_any,
    // which returns inactive objects too.
    auto* rig = app.scene().find_any("/jie_tu_rig");
    ASSERT_NE(rig, nullptr);
    EXPECT_FALSE(rig->active_self());
    auto* renderer = rig->find("qiu_jie_tu")->get<plk::qiu_jie_tu>();
    auto* panel = app.scene().find_any("/UI_S/loading_pa");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->active_self());
    // Keeps the earlier picture to show that a refill puts a different one into the slot.
    auto old = bloom->qiu_tu_all[7];

    // Takes effect within the call: panel, rig and stopped time are checked before any frame runs.
    renderer->ks_jie_tu();
    EXPECT_TRUE(panel->active_self());
    EXPECT_TRUE(rig->active_self());
    EXPECT_EQ(eng::time().time_scale, 0.0f);
    // Frames go on while the time scale is 0, so the rendering has to advance by frames and not by
    // scaled game time.
    ASSERT_TRUE(app.run_until([&] { return !renderer->rendering(); }, 60));
    EXPECT_FALSE(panel->active_self());
    EXPECT_FALSE(rig->active_self());
    EXPECT_EQ(eng::time().time_scale, 1.0f);
    ASSERT_NE(bloom->qiu_tu_all[7], old);
    // The machine started with plain pictures, so red can only come from the stored entry being
    // read during this rendering.
    EXPECT_GT(share(gfx::read_texture(*bloom->qiu_tu_all[7]), kRed), 0.6f);
}

// Covers the two ways a rendering can fail to run to its end. In both, the time scale must be 1
// afterwards, or the game would stay frozen.
TEST(BallPictures, WithoutAMachineOrCutShortNothingIsLeftStopped) {
    AppConfig c;
    HeadlessApp app(c);
    ASSERT_TRUE(app.run_until_state("BIAN_JI"));
    auto* bloom = app.scene().find("/kuang")->get<plk::ball_bloom>();
    auto* rig = app.scene().find_any("/jie_tu_rig");
    auto* renderer = rig->find("qiu_jie_tu")->get<plk::qiu_jie_tu>();
    auto before = bloom->qiu_tu_all;

    // No machine to fill: nothing happens at all.
    plk::picture_lists lists = renderer->kuang_cs;
    // An empty set of target lists stands for the absent machine; the real one is kept in a local
    // and put back for the second half.
    renderer->kuang_cs = {};
    renderer->ks_jie_tu();
    EXPECT_FALSE(rig->active_self());
    EXPECT_EQ(eng::time().time_scale, 1.0f);
    // Leaves time for a rendering that started by mistake to show up in the machine's pictures.
    app.frames(3);
    EXPECT_EQ(bloom->qiu_tu_all, before);

    // Hidden half way, the rendering gives game time back.
    renderer->kuang_cs = lists;
    renderer->ks_jie_tu();
    app.frames(4);
    // Makes sure that four frames are too few to finish, as otherwise hiding the rig would
    // interrupt nothing.
    ASSERT_TRUE(renderer->rendering());
    rig->set_active(false);
    // No frame runs in between, so the clean-up has to happen while the rig is being deactivated.
    EXPECT_FALSE(renderer->rendering());
    EXPECT_EQ(eng::time().time_scale, 1.0f);
    EXPECT_FALSE(app.scene().find_any("/UI_S/loading_pa")->active_self());
}

TEST(BallPictureAids, ShowHolderPicturesOnPlacedBallsAndStopTime) {
    AppConfig c;
    c.start_in_play_scene = false;
    HeadlessApp app(c);
    auto& holder = launch_until_rendered(app);
    auto& s = app.scene();
    auto& group = s.create("aid");
    // Objects are assembled while inactive so that names, renderers and ball numbers are in place
    // when activation sets the aids to work.
    group.set_active(false);
    auto& a = s.create("12", &group);
    auto& ra = a.add<eng::MeshRenderer>();
    auto& b = s.create("99", &group);
    auto& rb = b.add<eng::MeshRenderer>();
    // This aid sits on the parent and takes the picture number from each child's name, so "12"
    // gets picture 12.
    group.add<plk::sz_jt_bal>();
    auto& one = s.create("one");
    one.set_active(false);
    auto& r1 = one.add<eng::MeshRenderer>();
    // Here the number comes from qiu_hao, as the object's name, "one", is no ball number.
    one.add<plk::sz_over_jt_ball>().qiu_hao = 42;

    group.set_active(true);
    EXPECT_EQ(ra.texture, holder.jie_tu_ti[12]);
    EXPECT_EQ(rb.texture, holder.jie_tu_ti[99]);
    // Launch left the time scale at 1 and the single-ball object is still inactive, so the stop
    // comes from the group's aid.
    EXPECT_EQ(eng::time().time_scale, 0.0f);
    one.set_active(true);
    EXPECT_EQ(r1.texture, holder.jie_tu_ti[42]);
}

// The capture target follows the window's shape at 537 pixels wide; a narrow,
// tall window would make it taller than the GL takes, so the whole target
// shrinks, its shape kept, and is never empty.
TEST(BallPictures, CaptureTargetFitsTheGlForAnyWindow) {
    const struct {
        glm::vec2 screen;
        int max_side;
        glm::ivec2 size;
    } cases[] = {
        {{540, 1170}, 16384, {537, 1163}},
        {{64, 2000}, 16384, {524, 16384}},   // 537 x 16781 does not fit
        {{64, 8192}, 16384, {128, 16384}},
        {{8192, 64}, 16384, {537, 4}},
        {{8192, 8}, 16384, {537, 1}},        // never empty
        {{1000, 1000}, 400, {400, 400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
        EXPECT_EQ(plk::capture_target_size(537, c.screen, c.max_side), c.size);
    }
}

// Narrow, tall windows the app accepts (64x2000 to 100x8192 among them) used
// to abort at launch making the capture target; they now render every picture.
// The narrowest just past the GL's limit and the tallest the app accepts.
TEST(BallPictures, NarrowTallWindowsRenderEveryPicture) {
    for (const glm::ivec2 size : {glm::ivec2(64, 2000), glm::ivec2(100, 8192)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        AppConfig c;
        c.start_in_play_scene = false;
        c.width = size.x;
        c.height = size.y;
        HeadlessApp app(c);
        auto& holder = launch_until_rendered(app);
        ASSERT_EQ(holder.jie_tu_ti.size(), 100u);
        ASSERT_EQ(holder.zi_mu_ti.size(), 52u);
        for (const auto& pic : holder.jie_tu_ti) {
            ASSERT_TRUE(pic);
            EXPECT_GT(pic->width(), 0);
            EXPECT_GT(pic->height(), 0);
        }
    }
}
