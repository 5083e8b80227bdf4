#pragma once
// One ball: grows to its size, never leaves the glass, makes its collision sounds
// within their limits, leaves the machine when drawn and pops when cleared.
#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"

namespace eng {
class RigidBody;
}

namespace plk {

class ball_cs : public eng::Component {
public:
    static bool is_pop;
    static int sound_shu;
    static constexpr float kGlassRadius = 3.52f;

    float ball_size = 1.0f;
    bool is_scale_ball = false;
    // How far the last frame's hold moved the ball back inside the glass (0: it was inside).
    float pulled_in = 0.0f;
    eng::RigidBody* rig = nullptr;
    eng::Prefab ball_peng_sound;
    eng::Prefab ball_ke_sound;
    eng::Prefab pop_sound;
    eng::Prefab ball_shan_p;

    std::string_view kind() const override { return "ball_cs"; }
    void awake() override;
    void start() override;
    void update() override;
    void late_update() override;
    void on_collision(const eng::Collision& c) override;

    eng::Routine out_ball();
    void shan_ball();
};

// Frees a ball-hit sound's place when the sound object goes.
class on_ball_sound_shan : public eng::Component {
public:
    std::string_view kind() const override { return "on_ball_sound_shan"; }
    void on_destroy() override;
};

// Frees a shell-hit sound's place when the sound object goes.
class on_ball_ke_shan : public eng::Component {
public:
    std::string_view kind() const override { return "on_ball_ke_shan"; }
    void on_destroy() override;
};

// Clears the pop-sound flag when the pop sound goes.
class on_pop_shan : public eng::Component {
public:
    std::string_view kind() const override { return "on_pop_shan"; }
    void on_destroy() override;
};

}  // namespace plk
