// Watches the real app's balls frame by frame, as anyone could from the scene: label
// moves between frames (and labels that jump), overlaps, balls past the glass, how the
// balls spread over the glass while blowing and whether a heap at rest keeps still.
// The figures behind bench/README.md "Motion".
//
//   plinkora_motion_probe BALLS SECONDS [PICKS=3] [SEEDS=4] [keep|pop] [taps=N] [storm] [pause-fill]
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench_app.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/mesh_renderer.hpp"
#include "engine/scene/rigid_body.hpp"
#include "machine/ball_bloom.hpp"
#include "machine/ball_cs.hpp"
#include "machine/camera_0.hpp"
#include "app/motion_stats.hpp"

namespace {

using plk::camera_0;
using plk::zhuangtai;

// The figures of one stage of a draw, added up over all seeds. The overlap of each frame is kept
// so that quantiles can be taken at the end. In the two frozen stages the moves are scaled
// distances, not plain units.
struct Phase {
    explicit Phase(const char* n) : name(n) {}
    const char* name;
    std::vector<double> overlap;  // per frame
    double largest_move = 0.0;
    long jumps = 0;  // label moves past the bound
    double pulled = 0.0;  // farthest the glass's hold pulled a ball back in
    long frames = 0;
};

// Lists the balls that count in this frame and sets pulled to the largest pulled_in among them, or
// 0 when no listed ball has one. The caller gets positions by value, so the list stays usable
// after the next frame removes a ball.
std::vector<motion::BallView> view_of(eng::GameObject& container, double& pulled) {
    std::vector<motion::BallView> out;
    pulled = 0.0;
    for (auto& c : container.children()) {
        if (c->destroyed() || !c->active_in_hierarchy()) continue;
        // A drawn ball that pops is hidden at once, then goes.
        if (auto* ren = c->get<eng::MeshRenderer>(); ren && !ren->enabled()) continue;
        auto* rb = c->get<eng::RigidBody>();
        if (auto* cs = c->get<plk::ball_cs>()) pulled = std::max(pulled, static_cast<double>(cs->pulled_in));
        // A ball without a rigid body falls back to half its x scale, so a scale of 0.6 gives a
        // radius of 0.3.
        out.push_back({c->name, c->position(), rb ? rb->world_radius() : 0.5f * c->lossy_scale().x});
    }
    return out;
}

}  // namespace

// Runs the app once per seed and prints one table for all of them. Returns 1 on missing arguments,
// and 2, with no table, when the machine or its container is not found or the draw does not start.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s BALLS SECONDS [PICKS] [SEEDS] [keep|pop] [taps=N] [storm] [pause-fill]\n", argv[0]);
        return 1;
    }
    const int balls = std::atoi(argv[1]);
    const int seconds = std::atoi(argv[2]);
    const int picks = argc > 3 ? std::atoi(argv[3]) : 3;
    const int seeds = argc > 4 ? std::atoi(argv[4]) : 4;
    bool keep = false, storm = false, pause_fill = false;
    int taps = 0;
    // Flags are looked for from the fifth argument on, so PICKS and SEEDS must both be written out
    // before the first flag. A word that matches none of them is ignored.
    for (int i = 5; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "keep") keep = true;
        else if (a == "pop") keep = false;
        else if (a == "storm") storm = true;
        else if (a == "pause-fill") pause_fill = true;
        else if (a.rfind("taps=", 0) == 0) taps = std::atoi(a.c_str() + 5);
    }
    // A free ball that moves farther than this between two frames has not flown there (one
    // physics step a frame at most, at the world's top speed); a frozen one must move as
    // the turning cluster does.
    constexpr double kJump = 0.7;
    // Frozen distances are multiplied by kJump / kRigid, which is 70, so a drift of 0.01 reads as
    // 0.7 and one jump test serves both kinds of frame.
    constexpr double kRigid = 0.01;

    Phase fill("fill"), blow("blow"), settle("settle"), turn("turn"), out("pick");
    std::vector<double> half_share;
    long crowded = 0, blow_frames = 0, glasses = 0;
    double rest_move = 0.0;  // largest move of a frame in which the heap was at rest
    long rest_frames = 0, settles = 0, settles_at_rest = 0;

    for (int seed = 1; seed <= seeds; ++seed) {
        bench::Presets plan = bench::one_glass_plan(balls, picks, seconds);
        plan.push_back({"date_shan_-1", keep ? "1" : "0"});
        bench::BenchApp app(plan, static_cast<std::uint64_t>(seed) * 7919u, 0);
        auto* machine = app.rt().scene().find("/kuang");
        auto* bloom = machine ? machine->get<plk::ball_bloom>() : nullptr;
        auto* container = app.rt().scene().find_any("/kuang/ball_all");
        if (!bloom || !container || !app.start_draw()) return 2;
        // Tap points come from a generator of their own, seeded by the run's number, so the same
        // arguments tap the same places again.
        std::mt19937 rng(static_cast<unsigned>(seed));
        std::uniform_real_distribution<float> u(-1.0f, 1.0f);
        motion::Moves moves;
        bool rested = false;
        std::map<std::string, glm::vec3> seen;
        glm::quat turn_before = container->rotation();
        zhuangtai last = camera_0::zt_ti;
        long blow_frame = 0;
        // The cap is 108,000 frames, which ends a run that never reaches OVER.
        for (int f = 0; f < 60 * 60 * 30; ++f) {
            const zhuangtai before = camera_0::zt_ti;
            // With pause-fill the time scale is held at 0 for as long as the state is CREATE, and
            // goes back to 1 at the first frame that starts in another state.
            if (pause_fill && before == zhuangtai::CREATE) eng::time().time_scale = 0.0f;
            if (pause_fill && before != zhuangtai::CREATE && eng::time().time_scale == 0.0f) eng::time().time_scale = 1.0f;
            if (before == zhuangtai::BLOOM && plk::ball_bloom::time > 0.0f) {
                // A storm taps on even blow counts below 40. Otherwise taps are spaced evenly: 20
                // taps in 10 seconds give 600 / 20 = 30, so counts 5, 35, 65 and so on. The max
                // keeps the divisor of the remainder from being 0.
                const bool tap_now = storm ? (blow_frame < 40 && blow_frame % 2 == 0)
                                           : (taps > 0 && blow_frame % std::max(1L, 60L * seconds / taps) == 5);
                if (tap_now) {
                    glm::vec3 p(u(rng), u(rng), u(rng));
                    // A point this close to the centre has no usable direction to normalise, so
                    // straight down stands in for it.
                    if (glm::length(p) < 1e-3f) p = {0, -1, 0};
                    bloom->sz_dian_ke_dian(glm::normalize(p) * 3.52f);
                }
            }
            app.frame();
            const zhuangtai z = camera_0::zt_ti;
            // A new glass may use the same labels again, so the old positions are forgotten first;
            // otherwise a new ball would be measured against the last glass's ball of that name.
            if (z == zhuangtai::CREATE && last != zhuangtai::CREATE) {
                moves.forget();
                ++glasses;
            }
            double pulled = 0.0;
            const auto view = view_of(*container, pulled);
            // Called in frozen frames too, although their result is replaced below, so that the
            // tracker is given each frame in turn.
            auto m = moves.next(view);
            const bool frozen = z == zhuangtai::GET_BALL || z == zhuangtai::OUT_BALL;
            const bool was_frozen = last == zhuangtai::GET_BALL || last == zhuangtai::OUT_BALL;
            // Both this frame and the last must be frozen. In the frame that enters the freeze the
            // balls may still have flown, so it is measured as a free move.
            if (frozen && was_frozen) {
                // Frozen: each ball against where the cluster's turn takes it.
                const glm::quat turn = container->rotation() * glm::inverse(turn_before);
                m.clear();
                for (const auto& b : view) {
                    auto was = seen.find(b.label);
                    // The expected place is last frame's position turned about the world origin by
                    // the container's change of rotation. A label not seen last frame has nothing
                    // to compare with and is left out.
                    if (was != seen.end()) m.push_back(glm::distance(b.position, turn * was->second) * (kJump / kRigid));
                }
            }
            // Rebuilt in each frame, frozen or not, so the first frozen pair has positions to
            // start from and a ball that has gone leaves no stale entry.
            seen.clear();
            for (const auto& b : view) seen[b.label] = b.position;
            turn_before = container->rotation();
            // Stays null in states outside the five stages, and such frames add nothing to the
            // table. BLOOM is split in two by the blowing time: above 0 is blow, the rest is
            // settle.
            Phase* ph = nullptr;
            if (z == zhuangtai::CREATE) ph = &fill;
            else if (z == zhuangtai::BLOOM && plk::ball_bloom::time > 0.0f) ph = &blow;
            else if (z == zhuangtai::BLOOM) ph = &settle;
            else if (z == zhuangtai::GET_BALL) ph = &turn;
            else if (z == zhuangtai::OUT_BALL) ph = &out;
            double largest = 0.0, fastest = 0.0;
            for (double d : m) largest = std::max(largest, d);
            for (auto& c : container->children())
                if (auto* rb = c->get<eng::RigidBody>()) fastest = std::max(fastest, static_cast<double>(glm::length(rb->velocity())));
            // Frames without a visible ball are left out, so they do not dilute the overlap
            // quantiles with zeros.
            if (ph && !view.empty()) {
                ++ph->frames;
                ph->overlap.push_back(motion::deepest_overlap(view));
                ph->largest_move = std::max(ph->largest_move, largest);
                for (double d : m) ph->jumps += d > kJump;
                ph->pulled = std::max(ph->pulled, pulled);
            }
            if (ph == &blow) {
                ++blow_frames;
                ++blow_frame;
                const double s = motion::one_half_share(view, motion::Glass{});
                half_share.push_back(s);
                crowded += s >= 0.9;
            } else {
                // Tap timing counts from the start of each blow, so the count returns to 0 in any
                // other stage.
                blow_frame = 0;
            }
            // At 60 frames a second, 0.3 units a second is 0.005 units a frame, the scale against
            // which to read the largest move at rest.
            if (ph == &settle && last == zhuangtai::BLOOM && fastest < 0.3) {
                ++rest_frames;
                rest_move = std::max(rest_move, largest);
                rested = true;
            }
            // Counted once, on the change from BLOOM to GET_BALL. A settle counts as rested if any
            // of its frames was at rest, not just the last; the flag is then cleared for the next
            // glass.
            if (z == zhuangtai::GET_BALL && last == zhuangtai::BLOOM) {
                ++settles;
                settles_at_rest += rested;
                rested = false;
            }
            // Must come after all the tests above, which compare this frame's state with the one
            // before.
            last = z;
            if (z == zhuangtai::OVER) break;
        }
    }

    std::printf("probe balls=%d blow=%ds picks=%d seeds=%d glass=%s taps=%d%s%s\n", balls, seconds, picks, seeds,
                keep ? "keeps" : "pops", taps, storm ? " storm" : "", pause_fill ? " pause-fill" : "");
    std::printf("(turn and pick: move = distance from where the cluster's turn takes the ball, scaled so that %.2f is "
                "%.2f units)\n", kJump, kRigid);
    std::printf("%-7s %7s %10s %10s %10s %9s %9s %9s\n", "phase", "frames", "overlap50", "overlap99", "overlapmax",
                "move max", "jumps", "pulled in");
    for (Phase* p : {&fill, &blow, &settle, &turn, &out}) {
        std::printf("%-7s %7ld %10.3f %10.3f %10.3f %9.3f %9ld %9.3f\n", p->name, p->frames,
                    motion::quantile(p->overlap, 0.5), motion::quantile(p->overlap, 0.99),
                    motion::quantile(p->overlap, 1.0), p->largest_move, p->jumps, p->pulled);
    }
    std::printf("jumps per fill %.1f\n", glasses ? static_cast<double>(fill.jumps) / static_cast<double>(glasses) : 0.0);
    std::printf("blow frames with 90%% in one half: %.3f (%ld of %ld); median one-half share %.3f\n",
                blow_frames ? static_cast<double>(crowded) / static_cast<double>(blow_frames) : 0.0, crowded,
                blow_frames, motion::quantile(half_share, 0.5));
    std::printf("settles that came to rest (every ball slower than 0.3 u/s) before the freeze: %ld of %ld; "
                "largest move in the %ld frames at rest: %.5f\n",
                settles_at_rest, settles, rest_frames, rest_move);
    return 0;
}
