#pragma once
// What a watcher can check of the machine from the balls' places frame by frame: how far
// two balls sink into each other, whether a ball passes the glass, how far a label moves
// between two frames, and whether the balls crowd into one half of the glass.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace motion {

struct BallView {
    std::string label;
    glm::vec3 position{0.0f};
    float radius = 0.0f;
};

struct Glass {
    glm::vec3 centre{0.0f};
    float radius = 3.52f;
};

// Deepest overlap of any two balls, as a share of their mean diameter (0: none touch deeper).
inline double deepest_overlap(const std::vector<BallView>& balls) {
    double worst = 0.0;
    for (std::size_t i = 0; i < balls.size(); ++i)
        for (std::size_t j = i + 1; j < balls.size(); ++j) {
            const double reach = balls[i].radius + balls[j].radius;
            if (reach <= 0.0) continue;
            const double d = glm::distance(balls[i].position, balls[j].position);
            if (d < reach) worst = std::max(worst, (reach - d) / reach);
        }
    return worst;
}

// How far the farthest ball reaches past the glass's inner face (<= 0: every ball inside).
inline double past_glass(const std::vector<BallView>& balls, const Glass& glass) {
    double worst = -1e9;
    for (const BallView& b : balls)
        worst = std::max(worst, static_cast<double>(glm::distance(b.position, glass.centre) + b.radius - glass.radius));
    return balls.empty() ? 0.0 : worst;
}

// The largest share of the balls on one side of a plane through the glass's centre, over
// the planes across the three axes and the one across the balls' mean direction (the side
// a crowd leans to).
inline double one_half_share(const std::vector<BallView>& balls, const Glass& glass) {
    if (balls.empty()) return 0.0;
    glm::vec3 mean(0.0f);
    for (const BallView& b : balls) mean += b.position - glass.centre;
    std::vector<glm::vec3> normals = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    if (glm::length(mean) > 1e-6f) normals.push_back(glm::normalize(mean));
    double best = 0.0;
    for (const glm::vec3& n : normals) {
        int above = 0;
        for (const BallView& b : balls) above += glm::dot(b.position - glass.centre, n) > 0.0f;
        const double share = static_cast<double>(std::max(above, static_cast<int>(balls.size()) - above)) /
                             static_cast<double>(balls.size());
        best = std::max(best, share);
    }
    return best;
}

// Label by label, how far each ball moved since the frame before. A label that appears or
// goes is not a move; a label shown twice (a glass that holds a ball twice cannot) is
// followed by its first ball.
class Moves {
public:
    // Moves of the labels seen in both this frame and the last.
    std::vector<double> next(const std::vector<BallView>& balls) {
        std::map<std::string, glm::vec3> now;
        for (const BallView& b : balls) now.emplace(b.label, b.position);
        std::vector<double> out;
        for (const auto& [label, at] : now) {
            auto was = last_.find(label);
            if (was != last_.end()) out.push_back(glm::distance(at, was->second));
        }
        last_ = std::move(now);
        return out;
    }
    void forget() { last_.clear(); }

private:
    std::map<std::string, glm::vec3> last_;
};

// Quantile q (0..1) of the values, nearest rank.
inline double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const auto at = static_cast<std::size_t>(std::clamp(q, 0.0, 1.0) * static_cast<double>(v.size() - 1) + 0.5);
    return v[at];
}

}  // namespace motion
