// A floor for the peer table, not a peer: the plainest sphere solver that runs the scenario.
// Sort-and-sweep pairs along x, one point per touching pair and per ball at the glass,
// sequential impulses (normal with restitution and a speculative gap, one friction direction),
// no warm start, no sleeping, no islands. It was written to show what the step could cost
// once Bullet's general machinery was gone (phys::World used Bullet then); its quality
// columns show what that buys.
//   plinkora_plain_reference scenario.json [best|none]
#include <numeric>

#include "peer_common.hpp"

namespace {

constexpr float kBounceThreshold = 0.2f;  // as phys::World: slower approaches do not bounce
constexpr float kBaumgarte = 0.2f;        // share of an overlap pushed out per step
constexpr float kSlop = 0.02f;            // gap within which a resting pair keeps its point

struct Point {
    std::uint32_t a, b;  // b == kGlass: the ball against the glass
    glm::vec3 n;         // from b towards a
    float gap;
    float bounce;        // target separating speed
    float mass_n, mass_t;
    glm::vec3 t;
    float jn = 0, jt = 0;
};

constexpr std::uint32_t kGlass = 0xffffffffu;

class Plain {
public:
    const char* engine = "plain-reference";
    const char* version = "not a peer";
    std::string glass_shape;

    Plain(const peer::Scenario& s, peer::Glass glass, const std::vector<glm::dvec3>& start)
        : glass_(glass != peer::Glass::None), iterations_(s.solver_iterations), dt_(static_cast<float>(s.dt)), r_(static_cast<float>(s.ball_radius)),
          shell_(static_cast<float>(s.shell_radius)), inv_m_(1.0f / static_cast<float>(s.ball_mass)),
          inv_i_(1.0f / (0.4f * static_cast<float>(s.ball_mass * s.ball_radius * s.ball_radius))),
          e_(static_cast<float>(s.restitution)), mu_(static_cast<float>(s.friction)), g_(glm::vec3(s.gravity)) {
        if (glass == peer::Glass::Mesh) throw std::runtime_error("plain-reference has no mesh glass");
        glass_shape = glass_ ? "analytic shell" : "none (clamp only)";
        for (const auto& p : start) pos_.push_back(glm::vec3(p));
        vel_.assign(pos_.size(), glm::vec3(0.0f));
        ang_.assign(pos_.size(), glm::vec3(0.0f));
        force_.assign(pos_.size(), glm::vec3(0.0f));
        order_.resize(pos_.size());
        std::iota(order_.begin(), order_.end(), 0u);
    }

    glm::dvec3 velocity(std::size_t i) const { return glm::dvec3(vel_[i]); }
    void set_velocity(std::size_t i, glm::dvec3 v) { vel_[i] = glm::vec3(v); }
    void add_force(std::size_t i, glm::dvec3 f) { force_[i] += glm::vec3(f); }
    glm::dvec3 position(std::size_t i) const { return glm::dvec3(pos_[i]); }
    void set_position(std::size_t i, glm::dvec3 p) { pos_[i] = glm::vec3(p); }

    void step() {
        const std::size_t n = pos_.size();
        for (std::size_t i = 0; i < n; ++i) {
            vel_[i] += (force_[i] * inv_m_ + g_) * dt_;
            force_[i] = glm::vec3(0.0f);
        }
        find_points();
        for (int it = 0; it < iterations_; ++it) {
            for (Point& c : points_) solve(c);
        }
        for (std::size_t i = 0; i < n; ++i) pos_[i] += vel_[i] * dt_;
    }

private:
    float speculative(glm::vec3 va, glm::vec3 vb) const { return glm::length(va - vb) * dt_ + kSlop; }

    void add_point(std::uint32_t a, std::uint32_t b, glm::vec3 normal, float gap) {
        const glm::vec3 vb = b == kGlass ? glm::vec3(0.0f) : vel_[b];
        const float approach = -glm::dot(vel_[a] - vb, normal);
        Point c{a, b, normal, gap, 0.0f, 0.0f, 0.0f, glm::vec3(0.0f)};
        // A bounce only for a pair that meets within this step (it turns up to one step's
        // travel early, like any speculative point).
        c.bounce = approach > kBounceThreshold && approach * dt_ >= gap ? e_ * approach : 0.0f;
        const float inv_b = b == kGlass ? 0.0f : inv_m_;
        c.mass_n = 1.0f / (inv_m_ + inv_b);
        // Tangent along the sliding velocity at the contact, if any.
        const glm::vec3 wb = b == kGlass ? glm::vec3(0.0f) : ang_[b];
        const glm::vec3 rel = vel_[a] + glm::cross(ang_[a], -normal * r_) - vb - glm::cross(wb, normal * r_);
        glm::vec3 tangent = rel - normal * glm::dot(rel, normal);
        const float tl = glm::length(tangent);
        c.t = tl > 1e-6f ? tangent / tl : glm::vec3(0.0f);
        // Both arms have length r and are perpendicular to t: each adds r^2 / I to the mass.
        const float inv_ib = b == kGlass ? 0.0f : inv_i_;
        c.mass_t = tl > 1e-6f ? 1.0f / (inv_m_ + inv_b + r_ * r_ * (inv_i_ + inv_ib)) : 0.0f;
        points_.push_back(c);
    }

    void find_points() {
        points_.clear();
        const std::size_t n = pos_.size();
        // Insertion sort on x: the order barely changes from one step to the next.
        for (std::size_t i = 1; i < n; ++i) {
            const std::uint32_t k = order_[i];
            std::size_t j = i;
            while (j > 0 && pos_[order_[j - 1]].x > pos_[k].x) {
                order_[j] = order_[j - 1];
                --j;
            }
            order_[j] = k;
        }
        float fastest = 0.0f;
        for (const glm::vec3& v : vel_) fastest = std::max(fastest, glm::length(v));
        const float reach = 2 * r_ + 2 * fastest * dt_ + kSlop;
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t a = order_[i];
            for (std::size_t j = i + 1; j < n; ++j) {
                const std::uint32_t b = order_[j];
                const glm::vec3 d = pos_[a] - pos_[b];
                if (d.x < -reach || d.x > reach) break;
                const float len2 = glm::dot(d, d);
                if (len2 > reach * reach) continue;
                const float len = std::sqrt(len2);
                const float gap = len - 2 * r_;
                if (gap > speculative(vel_[a], vel_[b])) continue;
                add_point(a, b, len > 1e-6f ? d / len : glm::vec3(0, 1, 0), gap);
            }
        }
        if (!glass_) return;
        // A neighbour's push can carry a ball to the glass within the step, so every ball
        // that close gets a glass point whatever its own motion (as phys::World does).
        const float guard = kSlop + 1.5f * fastest * dt_;
        for (std::uint32_t a = 0; a < n; ++a) {
            const float d = glm::length(pos_[a]);
            const float gap = shell_ - d - r_;
            if (gap > guard && gap > speculative(vel_[a], glm::vec3(0.0f))) continue;
            add_point(a, kGlass, d > 1e-6f ? -pos_[a] / d : glm::vec3(0, 1, 0), gap);
        }
    }

    void solve(Point& c) {
        const bool glass = c.b == kGlass;
        glm::vec3& va = vel_[c.a];
        glm::vec3 zero(0.0f);
        glm::vec3& vb = glass ? zero : vel_[c.b];
        const float vn = glm::dot(va - vb, c.n);
        // Normal: a bounce, else close at most the gap, or push an overlap out.
        const float target = c.bounce > 0 ? c.bounce : c.gap > 0 ? c.gap / dt_ * -1.0f : -kBaumgarte * c.gap / dt_;
        const float old_n = c.jn;
        c.jn = std::max(0.0f, c.jn + (target - vn) * c.mass_n);
        const glm::vec3 pn = c.n * (c.jn - old_n);
        va += pn * inv_m_;
        if (!glass) vb -= pn * inv_m_;
        if (c.mass_t == 0.0f) return;
        // Friction along t, within mu times the normal impulse.
        glm::vec3& wa = ang_[c.a];
        glm::vec3& wb = glass ? zero : ang_[c.b];
        const glm::vec3 arm_a = -c.n * r_, arm_b = c.n * r_;
        const glm::vec3 rel = va + glm::cross(wa, arm_a) - vb - glm::cross(wb, arm_b);
        const float vt = glm::dot(rel, c.t);
        const float old_t = c.jt;
        c.jt = std::clamp(c.jt - vt * c.mass_t, -mu_ * c.jn, mu_ * c.jn);
        const glm::vec3 pt = c.t * (c.jt - old_t);
        va += pt * inv_m_;
        wa += glm::cross(arm_a, pt) * inv_i_;
        if (!glass) {
            vb -= pt * inv_m_;
            wb -= glm::cross(arm_b, pt) * inv_i_;
        }
    }

    bool glass_;
    int iterations_;
    float dt_, r_, shell_, inv_m_, inv_i_, e_, mu_;
    glm::vec3 g_;
    std::vector<glm::vec3> pos_, vel_, ang_, force_;
    std::vector<std::uint32_t> order_;
    std::vector<Point> points_;
};

}  // namespace

int main(int argc, char** argv) {
    return peer::main_of("plinkora_plain_reference", argc, argv,
                         [](const peer::Scenario& s, peer::Glass glass, peer::Blow& blow, std::vector<glm::dvec3> pos) {
                             Plain engine(s, glass, pos);
                             return peer::run(s, glass, blow, std::move(pos), engine);
                         });
}
