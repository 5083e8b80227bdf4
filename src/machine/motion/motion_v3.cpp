#include "machine/motion/motion_v3.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/random.hpp"
#include "engine/physics/same_bits_math.hpp"
#include "engine/scene/rigid_body.hpp"

namespace plk {

namespace {

constexpr float kGlass = 3.52f;
// Room kept between a planned place and the glass or another place.
constexpr float kPlaceGap = 0.04f;

// The blower: Hill's round vortex fills the glass exactly (its flow runs along the glass,
// never through it): up the middle at 1.5 times this, down along the equator as fast.
constexpr float kJet = 3.0f;
// Turn of the air about the upright axis, radians a second.
constexpr float kSwirl = 1.2f;
// How fast a ball takes up the air's speed (1/s): its drag in the air.
constexpr float kAirGrip = 16.0f;
// Gusts: a fresh random wind on every ball at each pulse, up to this speed.
constexpr float kGust = 16.0f;
// Bursts lift, pulls draw in (the blow's two kinds of pulse).
constexpr float kBurstLift = 2.0f;
constexpr float kPullIn = 1.5f;
// While filling, the air holds each ball near the place it came in at: its pull back
// there (1/s^2) and its damping (1/s).
constexpr float kHoldPull = 60.0f;
constexpr float kHoldDamp = 14.0f;
// The downdraft of the settle: the speed it draws the balls down at, and their grip in it.
constexpr float kDowndraft = 5.0f;
constexpr float kSettleGrip = 4.0f;
// The gusts die away within this first part of the settle (s).
constexpr float kGustFade = 0.01f;
// A drawn ball that stays is carried up by the air for this long (s), at this speed.
constexpr float kLift = 0.3f;
constexpr float kLiftSpeed = 12.0f;
// A tap: the speed it throws the balls near it away at, and pulls the others in at.
constexpr float kTapPush = 9.0f;
constexpr float kTapPull = 3.0f;
constexpr float kTapNear = 2.128f;
// How long a tap's puff of air lasts.
constexpr float kPuff = 0.1f;

glm::vec3 random_direction() {
    auto& r = eng::random();
    const float z = r.range_float(-1.0f, 1.0f);
    const float turn = r.range_float(0.0f, 6.2831853f);
    const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {s * sbm::cos(turn), z, s * sbm::sin(turn)};
}

// A point drawn evenly from the ball of this radius.
glm::vec3 random_inside(float radius) {
    auto& r = eng::random();
    for (;;) {
        // One statement each: the order a call's arguments are worked out in differs
        // between compilers, and the web build must draw the same places.
        const float x = r.range_float(-1.0f, 1.0f);
        const float y = r.range_float(-1.0f, 1.0f);
        const float z = r.range_float(-1.0f, 1.0f);
        const glm::vec3 p(x, y, z);
        if (glm::dot(p, p) <= 1.0f) return p * radius;
    }
}

// Air cannot blow through the glass: near it a gust turns along it.
glm::vec3 along_glass(glm::vec3 gust, glm::vec3 p) {
    const float d = glm::length(p);
    if (d < 1e-4f) return gust;
    const glm::vec3 out = p / d;
    const float towards = glm::dot(gust, out);
    if (towards <= 0.0f) return gust;
    const float near = std::min(1.0f, d * d / (kGlass * kGlass));
    return gust - out * (towards * near);
}

}  // namespace

ball_material motion_v3::ball() const { return {2.0f, 0.1f, 0.4f, 0.5f, 0.4f}; }
float motion_v3::glass_restitution() const { return 0.5f; }
float motion_v3::glass_friction() const { return 0.4f; }

eng::Curve motion_v3::size_curve() const {
    // A full glass stays about three quarters air, room for the balls to fly apart.
    return eng::Curve({{1.0f, 1.87f},
                                   {12.0f, 1.87f},
                                   {20.0f, 1.59f},
                                   {30.0f, 1.39f},
                                   {50.0f, 1.17f},
                                   {75.0f, 1.02f},
                                   {100.0f, 0.93f},
                                   {152.0f, 0.81f}});
}

void motion_v3::plan_entries(int count, float size) {
    size_ = size;
    held_.clear();
    gusts_.assign(static_cast<std::size_t>(std::max(count, 0)), glm::vec3(0.0f));
    places_ = spread_places(count);
}

std::vector<glm::vec3> motion_v3::spread_places(int count) const {
    // Places spread over the glass one after another, each clear of the others; then
    // shuffled, so a ball's place does not follow from when it enters or where it sat (the
    // later places of such a spread crowd the wall, where the earlier leave the most room).
    std::vector<glm::vec3> places;
    const float reach = std::max(kGlass - size_ * 0.5f - kPlaceGap, 0.0f);
    const float apart = size_ + kPlaceGap;
    for (int i = 0; i < count; ++i) {
        glm::vec3 at(0.0f);
        for (int attempt = 0; attempt < 200; ++attempt) {
            at = random_inside(reach);
            bool clear = true;
            for (const glm::vec3& q : places)
                if (glm::distance(at, q) < apart) {
                    clear = false;
                    break;
                }
            if (clear) break;
        }
        places.push_back(at);
    }
    // A full glass has no room left for the last few: places too close are pushed apart
    // (and back inside) until every ball has room.
    for (int round = 0; round < 400; ++round) {
        bool moved = false;
        for (std::size_t i = 0; i < places.size(); ++i)
            for (std::size_t j = i + 1; j < places.size(); ++j) {
                glm::vec3 d = places[j] - places[i];
                const float len = glm::length(d);
                if (len >= apart) continue;
                d = len > 1e-6f ? d / len : glm::vec3(0.0f, 1.0f, 0.0f);
                const glm::vec3 push = d * ((apart - len) * 0.5f + 1e-4f);
                places[i] -= push;
                places[j] += push;
                moved = true;
            }
        for (glm::vec3& q : places)
            if (glm::length(q) > reach) q *= reach / glm::length(q);
        if (!moved) break;
    }
    auto& r = eng::random();
    for (int i = count - 1; i > 0; --i)
        std::swap(places[static_cast<std::size_t>(i)], places[static_cast<std::size_t>(r.range_int(0, i))]);
    return places;
}

void motion_v3::blow_starts(const std::vector<eng::RigidBody*>&, int kept) {
    // A drawn ball that stays sits where it was drawn; the blow first carries it back up.
    kept_ = kept;
    lifting_ = kept >= 0 ? kLift : 0.0f;
}

glm::vec3 motion_v3::next_entry(const std::vector<eng::RigidBody*>& in_glass) {
    if (places_.empty()) return glm::vec3(0.0f);
    auto free_at = [&](glm::vec3 p) {
        for (const eng::RigidBody* b : in_glass)
            if (b && glm::distance(b->position(), p) < b->world_radius() + size_ * 0.5f) return false;
        return true;
    };
    // The planned place, or the first later one that nothing flew into meanwhile.
    std::size_t pick = 0;
    for (std::size_t i = 0; i < places_.size(); ++i)
        if (free_at(places_[i])) {
            pick = i;
            break;
        }
    const glm::vec3 at = places_[pick];
    places_.erase(places_.begin() + static_cast<std::ptrdiff_t>(pick));
    held_.push_back(at);
    return at;
}

glm::vec3 motion_v3::entry_kick() {
    auto& r = eng::random();
    const glm::vec2 c = r.inside_unit_circle();
    const float k = static_cast<float>(r.range_int(1686, 2867));
    // A little toss (up to about half a unit a second) that the air then stills: as a
    // force for one step of the ball's mass.
    return glm::vec3(c.x, 1.0f, c.y) * (k / 2867.0f) * (0.35f * ball().mass / 0.02f);
}

glm::vec3 motion_v3::air_velocity(glm::vec3 p) {
    const float a2 = kGlass * kGlass;
    const float rho2 = p.x * p.x + p.z * p.z;
    const float up = 1.5f * kJet * (1.0f - (2.0f * rho2 + p.y * p.y) / a2);
    const float out = 1.5f * kJet * p.y / a2;
    return {out * p.x - kSwirl * p.z, up, out * p.z + kSwirl * p.x};
}

float motion_v3::pulse(int force_time, const std::vector<eng::RigidBody*>& balls) {
    float power = 10.0f;
    if (gusts_.size() < balls.size()) gusts_.resize(balls.size(), glm::vec3(0.0f));
    for (std::size_t i = 0; i < balls.size(); ++i) {
        eng::RigidBody* b = balls[i];
        if (!b) continue;
        power = static_cast<float>(eng::random().range_int(1566, 2887));
        glm::vec3 g = random_direction() * (kGust * power / 2887.0f);
        if (force_time == 1) {
            g.y += kBurstLift;
        } else {
            const glm::vec3 p = b->position();
            const float d = glm::length(p);
            if (d > 1e-4f) g -= p / d * kPullIn;
        }
        gusts_[i] = g;
    }
    return power;
}

void motion_v3::air_step(air_phase phase, const std::vector<eng::RigidBody*>& balls, float dt) {
    if (gusts_.size() < balls.size()) gusts_.resize(balls.size(), glm::vec3(0.0f));
    const float m = ball().mass;
    // The last balls of a glass are still growing when its blow starts: the air goes on
    // holding every ball at its place (each clear of the glass and of the others at its
    // full size) until they have all grown.
    settled_for_ = phase == air_phase::settling ? settled_for_ + dt : 0.0f;
    if (phase == air_phase::blowing && lifting_ > 0.0f) lifting_ -= dt;
    if (puff_left_ > 0.0f) puff_left_ -= dt;
    bool growing = false;
    for (const eng::RigidBody* b : balls) growing = growing || (b && b->world_radius() < size_ * 0.5f - 1e-4f);
    for (std::size_t i = 0; i < balls.size(); ++i) {
        eng::RigidBody* b = balls[i];
        if (!b || b->is_kinematic()) continue;
        const glm::vec3 v = b->velocity();
        glm::vec3 wind(0.0f);
        float grip = kAirGrip;
        switch (phase == air_phase::blowing && growing ? air_phase::filling : phase) {
            case air_phase::filling: {
                const glm::vec3 to = i < held_.size() ? held_[i] - b->position() : glm::vec3(0.0f);
                // Held against gravity, pulled back to its place, its motion damped.
                b->add_force((to * kHoldPull - v * kHoldDamp + glm::vec3(0.0f, 9.81f, 0.0f)) * m);
                continue;
            }
            case air_phase::blowing:
                wind = static_cast<int>(i) == kept_ && lifting_ > 0.0f
                           ? glm::vec3(0.0f, kLiftSpeed, 0.0f)
                           : air_velocity(b->position()) + along_glass(gusts_[i], b->position());
                if (puff_left_ > 0.0f && i < tap_winds_.size()) wind += along_glass(tap_winds_[i], b->position());
                break;
            case air_phase::settling:
                // The gusts die away over the first part of the settle.
                wind = glm::vec3(0.0f, -kDowndraft, 0.0f) +
                       along_glass(gusts_[i], b->position()) * std::max(0.0f, 1.0f - settled_for_ / kGustFade);
                grip = kSettleGrip;
                break;
        }
        b->add_force((wind - v) * (m * grip));
    }
}

float motion_v3::pick_turn() {
    // Any way round, evenly: where a ball sat before the blow tells nothing of which side
    // of the heap the pick comes from.
    return eng::random().range_float(-180.0f, 180.0f);
}

float motion_v3::tap_pass(glm::vec3 point, const std::vector<eng::RigidBody*>& balls, float dt) {
    (void)dt;
    // A tap is a puff of air: it blows the balls near the finger away and draws the others
    // in for a moment, pushing each no faster than the puff itself however many taps come.
    float power = 10.0f;
    if (tap_winds_.size() < balls.size()) tap_winds_.resize(balls.size(), glm::vec3(0.0f));
    for (std::size_t i = 0; i < balls.size(); ++i) {
        eng::RigidBody* b = balls[i];
        if (!b) continue;
        power = static_cast<float>(eng::random().range_int(2586, 5125));
        const glm::vec3 to = b->position() - point;
        const float d = glm::length(to);
        const glm::vec3 dir = d > 1e-6f ? to / d : glm::vec3(0.0f, 1.0f, 0.0f);
        const float share = power / 5125.0f;
        tap_winds_[i] = d < kTapNear ? dir * (kTapPush * share) : dir * (-kTapPull * share);
    }
    puff_left_ = kPuff;
    return power;
}

}  // namespace plk
