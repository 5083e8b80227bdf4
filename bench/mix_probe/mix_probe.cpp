// Where the balls sit, glass by glass: after filling, at the end of the blow, after the
// settle and after the turn, and where a drawn ball that stays goes. A diagnostic for
// the fairness figures in bench/README.md; it watches the real app, changing nothing.
//
//   plinkora_mix_probe BALLS SECONDS [PICKS=5] [SEEDS=40] [keep|pop]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include "bench_app.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/rigid_body.hpp"
#include "machine/ball_bloom.hpp"
#include "machine/camera_0.hpp"

namespace {

using plk::camera_0;
using plk::zhuangtai;

// Gives each value its 0-based place in ascending order by sorting indices instead of the values:
// {3, 1, 2} becomes {2, 0, 1}. Equal values still get different ranks, in whatever order the sort
// leaves them.
std::vector<double> ranks(const std::vector<double>& v) {
    std::vector<size_t> idx(v.size());
    std::iota(idx.begin(), idx.end(), 0);
    std::sort(idx.begin(), idx.end(), [&](size_t a, size_t b) { return v[a] < v[b]; });
    std::vector<double> r(v.size());
    for (size_t i = 0; i < idx.size(); ++i) r[idx[i]] = static_cast<double>(i);
    return r;
}

// Rank correlation from -1 to 1. The ranks are a permutation of 0 to n-1, so their mean is (n-1)/2
// and needs no summing. For ranks {0, 1, 2} and {2, 1, 0} the mean is 1, sab is -2 and both
// squares sum to 2, which gives -1. `b` must hold at least as many values as `a`; a single ball
// has no spread and gives 0.
double spearman(const std::vector<double>& a, const std::vector<double>& b) {
    auto ra = ranks(a), rb = ranks(b);
    const double n = static_cast<double>(a.size());
    const double m = (n - 1) / 2;
    double sab = 0, saa = 0, sbb = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        sab += (ra[i] - m) * (rb[i] - m);
        saa += (ra[i] - m) * (ra[i] - m);
        sbb += (rb[i] - m) * (rb[i] - m);
    }
    return saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : 0.0;
}

// Running average that reads 0 when nothing was added, so a printed 0.000 can also mean that no
// sample was taken.
struct Mean {
    double sum = 0;
    long n = 0;
    void add(double x) { sum += x; ++n; }
    double get() const { return n ? sum / static_cast<double>(n) : 0.0; }
};

// State of the balls in one frame; entry i of both vectors is ball i of balls_rig.
struct Snapshot {
    std::vector<glm::vec3> pos;
    std::vector<double> speed;
};

}  // namespace

// Plays one full draw per seed and watches the machine's state after each frame. Changes of state
// mark the moments to measure: entering BLOOM starts a blow, GET_BALL after BLOOM ends the settle,
// entering OUT_BALL is a pick, and OVER ends the draw. The averages and counts are pooled over all
// seeds and printed once at the end. Returns 1 for missing arguments and 2 when the machine can't
// be found or the draw doesn't start.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s BALLS SECONDS [PICKS] [SEEDS] [keep|pop]\n", argv[0]);
        return 1;
    }
    const int balls = std::atoi(argv[1]);
    const int seconds = std::atoi(argv[2]);
    const int picks = argc > 3 ? std::atoi(argv[3]) : 5;
    const int seeds = argc > 4 ? std::atoi(argv[4]) : 40;
    // Any fifth argument other than "pop" keeps the balls, as does leaving it out.
    const bool keep = argc > 5 ? std::string(argv[5]) != "pop" : true;
    // With fewer than ten balls each ball gets its own bin, so the "tenths" printed below are then
    // single balls.
    const int bins = std::min(balls, 10);

    Mean stir_turn, freeze_moving, fill_y, blow_end_y, settle_y, settle_frames, freeze_speed, blow_speed, stir_rank, stir_move,
        stir_layer, pick_to_pick, kept_rank, kept_height_blow, all_height_blow, kept_first_y;
    std::vector<Mean> kept_rank_by_pick(static_cast<size_t>(picks));
    std::vector<long> drawn_bin(static_cast<size_t>(bins), 0), first_bin(static_cast<size_t>(bins), 0);
    std::vector<long> kept_rank_hist(10, 0);
    long settled_early = 0, settles = 0, repeats = 0, pairs = 0;

    for (int seed = 1; seed <= seeds; ++seed) {
        bench::Presets plan = bench::one_glass_plan(balls, picks, seconds);
        // Must be in the presets before the app is built, since they are handed to its
        // constructor.
        plan.push_back({"date_shan_-1", keep ? "1" : "0"});
        bench::BenchApp app(plan, static_cast<std::uint64_t>(seed) * 7919u, 0);
        auto* machine = app.rt().scene().find("/kuang");
        auto* bloom = machine ? machine->get<plk::ball_bloom>() : nullptr;
        auto* dian = app.rt().scene().find_any("/kuang/get_ball_dian");
        if (!bloom || !dian || !app.start_draw()) return 2;

        // Copies positions and speeds by ball index. A ball that no longer exists gets a zero
        // entry instead of being skipped, so that later indices still name the same balls.
        auto snap = [&] {
            Snapshot s;
            for (auto& w : bloom->balls_rig) {
                auto rb = w.lock();
                s.pos.push_back(rb ? rb->position() : glm::vec3(0.0f));
                s.speed.push_back(rb ? glm::length(rb->velocity()) : 0.0);
            }
            return s;
        };
        auto heights = [](const Snapshot& s) {
            std::vector<double> y;
            for (auto& p : s.pos) y.push_back(p.y);
            return y;
        };
        auto pick_distance = [&](const Snapshot& s) {
            std::vector<double> d;
            for (auto& p : s.pos) d.push_back(glm::distance(p, dian->position()));
            return d;
        };
        // The index in balls_rig stands for the fill order: 0, 1, 2 and so on, compared with
        // heights below.
        std::vector<double> fill_index(static_cast<size_t>(balls));
        std::iota(fill_index.begin(), fill_index.end(), 0.0);

        // Starting from the current state keeps the first frame from looking like a change of
        // state.
        zhuangtai last = camera_0::zt_ti;
        // blow_frames counts frames after the blow has ended, not during it. kept is the index of
        // the last drawn ball that stayed in the glass, or -1 for none.
        int pick = 0, blow_frames = 0, kept = -1;
        bool blow_ended = false;
        Snapshot blow_start, last_settle;
        std::vector<double> last_pick_distance;
        Mean kept_y, all_y;
        // A cap of 108,000 frames, 30 minutes of app time at 60 frames a second, so a draw that
        // never reaches OVER still ends.
        for (int f = 0; f < 60 * 60 * 30; ++f) {
            app.frame();
            const zhuangtai z = camera_0::zt_ti;
            if (z == zhuangtai::BLOOM && last != zhuangtai::BLOOM) {
                blow_start = snap();
                blow_ended = false;
                blow_frames = 0;
                // Measured before the first blow alone, because later blows start from balls that
                // have already been stirred.
                if (pick == 0) fill_y.add(spearman(fill_index, heights(blow_start)));
            }
            if (z == zhuangtai::BLOOM) {
                // The state stays BLOOM after the blow's timer runs out, so the timer is what
                // separates blowing from settling.
                if (!blow_ended && plk::ball_bloom::time <= 0.0f) {
                    blow_ended = true;
                    blow_end_y.add(spearman(fill_index, heights(snap())));
                } else if (!blow_ended) {
                    Snapshot s = snap();
                    for (size_t i = 0; i < s.pos.size(); ++i) {
                        blow_speed.add(s.speed[i]);
                        all_y.add(s.pos[i].y);
                        if (static_cast<int>(i) == kept) kept_y.add(s.pos[i].y);
                    }
                }
                // Not an else branch: the frame in which the blow ends already counts as settle
                // frame 1. Overwriting last_settle each time leaves it with the last frame before
                // the freeze.
                if (blow_ended) {
                    ++blow_frames;
                    last_settle = snap();
                }
            }
            if (z == zhuangtai::GET_BALL && last == zhuangtai::BLOOM) {
                Snapshot s = snap();
                settle_y.add(spearman(fill_index, heights(s)));
                settle_frames.add(blow_frames);
                ++settles;
                // The settle may last one second, 60 frames; fewer than 59 counts as having come
                // to rest early.
                if (blow_frames < 59) ++settled_early;
                // The freeze stops the balls; their speeds are those of the frame before.
                for (double v : last_settle.speed) {
                    freeze_speed.add(v);
                    freeze_moving.add(v > 0.5 ? 1.0 : 0.0);
                }
                // Near 1 means the blow left the height order as it was, near 0 that it mixed it
                // well.
                stir_rank.add(spearman(heights(blow_start), heights(s)));
                double moved = 0;
                for (size_t i = 0; i < s.pos.size(); ++i) moved += glm::distance(s.pos[i], blow_start.pos[i]);
                stir_move.add(moved / static_cast<double>(s.pos.size()));
                // Ranks are turned into height layers before comparing: with 50 balls and 10 bins,
                // rank 37 is 37 * 10 / 50 = 7.4, so layer 7. A ball that moves within its layer
                // doesn't count as changed.
                auto a = ranks(heights(blow_start)), b = ranks(heights(s));
                double changed = 0;
                for (size_t i = 0; i < a.size(); ++i)
                    changed += static_cast<int>(a[i] * bins / balls) != static_cast<int>(b[i] * bins / balls);
                stir_layer.add(changed / static_cast<double>(a.size()));
                // Turn about the upright axis: the blow's pushes and pulls have no sideways
                // part, so only collisions move a ball round the glass.
                for (size_t i = 0; i < s.pos.size(); ++i) {
                    const double a0 = std::atan2(blow_start.pos[i].z, blow_start.pos[i].x);
                    const double a1 = std::atan2(s.pos[i].z, s.pos[i].x);
                    // The cosine is 1 for no turn and -1 for half a turn, and it avoids the jump
                    // of atan2 at half a turn: going from 3.1 to -3.1 radians gives about 0.997,
                    // the small move it is.
                    stir_turn.add(std::cos(a1 - a0));
                }
                if (kept >= 0) {
                    kept_height_blow.add(kept_y.get());
                    all_height_blow.add(all_y.get());
                }
                // Cleared after each settle so that the next blow's averages hold that blow alone.
                kept_y = Mean{};
                all_y = Mean{};
            }
            if (z == zhuangtai::OUT_BALL && last != zhuangtai::OUT_BALL) {
                Snapshot s = snap();
                auto* drawn = eng::get(bloom->get_ball_ti);
                // The drawn ball is found by comparing its game object with each ball's; who stays
                // -1 if none matches, and the counts that need it are skipped.
                int who = -1;
                for (size_t i = 0; i < bloom->balls_rig.size(); ++i) {
                    auto rb = bloom->balls_rig[i].lock();
                    if (rb && &rb->game_object() == drawn) who = static_cast<int>(i);
                }
                if (who >= 0) {
                    // Integer bins by fill order: ball 37 of 50 gives 37 * 10 / 50 = 7.
                    ++drawn_bin[static_cast<size_t>(who * bins / balls)];
                    if (pick == 0) ++first_bin[static_cast<size_t>(who * bins / balls)];
                }
                auto d = pick_distance(s);
                if (!last_pick_distance.empty()) pick_to_pick.add(spearman(last_pick_distance, d));
                if (kept >= 0) {
                    // Where the ball drawn last stands in the queue for this pick: 0 = drawn again.
                    double r = ranks(d)[static_cast<size_t>(kept)] / static_cast<double>(balls);
                    kept_rank.add(r);
                    kept_rank_by_pick[static_cast<size_t>(pick)].add(r);
                    // The rank is at most N-1, so r stays below 1: the last of 50 balls has r =
                    // 0.98 and lands in bin 9.
                    ++kept_rank_hist[static_cast<size_t>(std::min(9.0, r * 10))];
                    ++pairs;
                    repeats += who == kept;
                }
                // Must follow the comparison above, which needs the ball of the previous pick.
                // When balls pop, kept stays -1 and no kept-ball figure is gathered.
                if (keep && who >= 0) {
                    kept = who;
                    kept_first_y.add(s.pos[static_cast<size_t>(who)].y);
                }
                last_pick_distance = d;
                ++pick;
            }
            // Updated after all the checks, since each of them compares this frame's state with
            // the one before.
            last = z;
            if (z == zhuangtai::OVER) break;
        }
    }

    std::printf("probe balls=%d blow=%ds picks=%d seeds=%d glass=%s\n", balls, seconds, picks, seeds,
                keep ? "keeps" : "pops");
    std::printf("spearman(fill order, height): after fill %.3f  blow end %.3f  settled %.3f\n", fill_y.get(),
                blow_end_y.get(), settle_y.get());
    std::printf("settle: %.1f frames on average, %ld of %ld at rest before the 1 s ran out; mean speed at freeze %.3f; "
                "balls faster than 0.5 then %.3f; mean speed while blowing %.2f\n",
                settle_frames.get(), settled_early, settles, freeze_speed.get(), freeze_moving.get(), blow_speed.get());
    std::printf("stir per blow: spearman(height before, after) %.3f  mean move %.2f  balls changing height tenth %.2f  "
                "mean cos(turn about the axis) %.3f\n",
                stir_rank.get(), stir_move.get(), stir_layer.get(), stir_turn.get());
    std::printf("spearman(distance to pick point, pick k vs k+1) %.3f\n", pick_to_pick.get());
    // An even draw gives about equal counts: 40 seeds with 50 balls would put about 4 first picks
    // in each tenth.
    std::string h;
    for (long c : first_bin) h += " " + std::to_string(c);
    std::printf("first pick by fill tenth:%s\n", h.c_str());
    h.clear();
    for (long c : drawn_bin) h += " " + std::to_string(c);
    std::printf("all picks by fill tenth:%s\n", h.c_str());
    if (keep) {
        h.clear();
        for (long c : kept_rank_hist) h += " " + std::to_string(c);
        // The fair value is the mean of the places 0 to N-1 divided by N: for 50 balls 24.5 / 50 =
        // 0.49. A lower figure means the kept ball stands nearer the pick point than chance would
        // put it.
        std::printf("kept ball: height right after its pick %.2f; mean height over the next blow %.2f (all balls "
                    "%.2f); queue place at the next pick %.3f (fair 0.5 - 0.5/N), by tenth:%s; repeats %ld of %ld\n",
                    kept_first_y.get(), kept_height_blow.get(), all_height_blow.get(), kept_rank.get(), h.c_str(),
                    repeats, pairs);
    }
    return 0;
}
