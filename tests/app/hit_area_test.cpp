// Every control a finger can reach, on every screen a user reaches, on a phone
// of 1080x2400 pixels: its hit area is at least 44 points each way. Canvas units
// are two per point (1080x2340 reference canvas), so 88 units. The walk is over
// every active ui::Selectable, so panels added later are checked as well.
#include <cmath>
#include <sstream>

#include "engine/ui/raycast.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/style.hpp"
#include "machine_helpers.hpp"
#include "platform/platform.hpp"

using namespace machine_tests;

namespace {

constexpr float kMinUnits = 88.0f;  // 44 points

// The control a hit belongs to: the nearest Selectable at or above the object hit.
ui::Selectable* owner(eng::GameObject* g) {
    for (; g; g = g->parent())
        if (auto* s = g->get<ui::Selectable>(); s && s->enabled()) return s;
    return nullptr;
}

struct Measured {
    std::string path;
    float width = 0.0f;   // canvas units
    float height = 0.0f;
};

struct Walk {
    std::vector<Measured> measured;
    std::vector<std::string> unreachable;  // covered or clipped at their centre
};

// How far from the centre, in screen pixels, a finger still lands on the control.
float reach(const eng::Scene& s, glm::vec2 screen, ui::Selectable* c, glm::vec2 from, glm::vec2 dir) {
    float d = 0.0f;
    const float limit = std::max(screen.x, screen.y);
    while (d < limit) {
        auto hit = ui::raycast(s, from + dir * (d + 1.0f), screen);
        if (!hit || owner(hit->object) != c) break;
        d += 1.0f;
    }
    return d;
}

Walk walk_controls(HeadlessApp& app) {
    Walk w;
    auto& s = app.scene();
    const glm::vec2 screen = app.rt().screen_size();
    for (auto& comp : s.active_components()) {
        auto* c = dynamic_cast<ui::Selectable*>(comp.get());
        if (!c || !c->is_interactable()) continue;
        auto& g = c->game_object();
        auto centre = ui::screen_point_of(g, screen);
        auto hit = centre ? ui::raycast(s, *centre, screen) : std::nullopt;
        if (!hit || owner(hit->object) != c) {
            w.unreachable.push_back(g.path());
            continue;
        }
        const float l = reach(s, screen, c, *centre, {-1, 0}), r = reach(s, screen, c, *centre, {1, 0});
        const float d = reach(s, screen, c, *centre, {0, -1}), u = reach(s, screen, c, *centre, {0, 1});
        // The reached edges in the control's own rect space, which is in canvas units.
        auto a = ui::screen_to_local(g, *centre + glm::vec2{-l, -d}, screen);
        auto b = ui::screen_to_local(g, *centre + glm::vec2{r, u}, screen);
        if (!a || !b) {
            w.unreachable.push_back(g.path());
            continue;
        }
        w.measured.push_back({g.path(), std::abs(b->x - a->x), std::abs(b->y - a->y)});
    }
    return w;
}

void finger_tap(HeadlessApp& app, const std::string& name) {
    auto* g = app.scene().find_all_named(name).empty() ? nullptr : app.scene().find_all_named(name).front();
    ASSERT_NE(g, nullptr) << name;
    auto centre = ui::screen_point_of(*g, app.rt().screen_size());
    ASSERT_TRUE(centre);
    const glm::vec2 at = app.rt().to_platform_pixels(*centre);
    auto& in = app.rt().platform().inject();
    ASSERT_TRUE(in.finger_down(1, at));
    app.frames(1);
    ASSERT_TRUE(in.finger_up(1, at));
    app.frames(1);
}

std::string report(const std::string& screen, const Walk& w) {
    std::ostringstream o;
    o << screen << ": " << w.measured.size() << " controls";
    for (auto& m : w.measured) o << "\n  " << m.path << "  " << m.width << " x " << m.height << " units";
    for (auto& u : w.unreachable) o << "\n  (not under a finger here) " << u;
    return o.str();
}

}  // namespace

TEST(HitAreas, EveryControlOnEveryScreenIsAtLeast44Points) {
    AppConfig c = config_for({"1*20*1*1_1*10*1*1", "", "", ""});
    c.width = 1080;
    c.height = 2400;
    HeadlessApp app(c);
    app.frames(5);

    std::size_t total = 0;
    auto check = [&](const std::string& screen) {
        Walk w = walk_controls(app);
        const std::string text = report(screen, w);
        std::printf("%s\n", text.c_str());
        EXPECT_FALSE(w.measured.empty()) << screen;
        for (auto& m : w.measured) {
            EXPECT_GE(m.width, kMinUnits) << screen << ": " << m.path;
            EXPECT_GE(m.height, kMinUnits) << screen << ": " << m.path;
        }
        total += w.measured.size();
    };

    check("home");
    // Everything below by finger, as a phone delivers it.
    finger_tap(app, "create_balls");
    ASSERT_TRUE(app.run_until_state("BLOOM", 60 * 10));
    check("draw");
    finger_tap(app, "pause_time");
    ASSERT_EQ(eng::time().time_scale, 0.0f) << "a finger on Pause pauses";
    check("paused draw");
    finger_tap(app, "play_time");
    ASSERT_TRUE(app.run_until([&] { return board(app) != nullptr; }, kDrawFrames)) << app.state();
    app.frames(60);
    check("board");
    EXPECT_GE(total, 6u);
}
