#pragma once
// Draw version 3: balls enter at free places spread over the whole glass, in an order
// that is a fresh shuffle of those places; a blower runs from the first ball on, its air
// rising up the middle, spreading under the cap, falling along the glass and swirling
// round the upright axis, with gusts that change at every pulse; when the blow time is
// over a downdraft lays the balls on the bottom. Every push is the air's drag on a ball,
// so no ball flies faster than the air (or a tap) carries it.
//
// Released: never change what this file does. A new motion is a new version beside it.
#include <vector>

#include "machine/motion/draw_motion.hpp"

namespace plk {

class motion_v3 final : public draw_motion {
public:
    int version() const override { return 3; }
    ball_material ball() const override;
    float glass_restitution() const override;
    float glass_friction() const override;
    eng::Curve size_curve() const override;

    void plan_entries(int count, float size) override;
    glm::vec3 next_entry(const std::vector<eng::RigidBody*>& in_glass) override;
    glm::vec3 entry_kick() override;

    void blow_starts(const std::vector<eng::RigidBody*>& balls, int kept) override;
    float pulse(int force_time, const std::vector<eng::RigidBody*>& balls) override;
    void air_step(air_phase phase, const std::vector<eng::RigidBody*>& balls, float dt) override;
    float pick_turn() override;
    float tap_pass(glm::vec3 point, const std::vector<eng::RigidBody*>& balls, float dt) override;

    // The air's own velocity at a point of the glass (centre at the origin), without gusts.
    static glm::vec3 air_velocity(glm::vec3 p);

private:
    std::vector<glm::vec3> places_;  // planned entries not yet taken, in entry order
    std::vector<glm::vec3> held_;    // where each ball entered, in creation order
    float size_ = 1.0f;
    std::vector<glm::vec3> gusts_;  // per ball of the glass, in creation order
    float settled_for_ = 0.0f;      // seconds of the current settle so far
    int kept_ = -1;                 // the ball the last pick drew, while the air lifts it
    float lifting_ = 0.0f;          // seconds of its lift left
    std::vector<glm::vec3> tap_winds_;  // the last tap's puff on each ball
    float puff_left_ = 0.0f;            // seconds of that puff left
    // Places spread over the glass for `count` balls of the glass's size, shuffled.
    std::vector<glm::vec3> spread_places(int count) const;
};

}  // namespace plk
