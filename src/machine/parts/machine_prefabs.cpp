/*
 * Builds the templates for a ball, its three sounds and its pop burst, each a name plus a function
 * that fills in the object handed to it. ball_prefab() is the root: its function stores the other
 * four templates in the ball's ball_cs, so a ball carries them with it. The sounds and the burst
 * are short-lived and get a des_later with their time in seconds.
 */
#include "machine/parts/machine_prefabs.hpp"

#include "core/layers.hpp"
#include "machine/parts/machine_look.hpp"
#include "engine/audio/one_shot_sound.hpp"
#include "engine/fx/particle_burst.hpp"
#include "engine/gfx/material.hpp"
#include "engine/scene/mesh_renderer.hpp"
#include "engine/scene/rigid_body.hpp"
#include "machine/ball_color_sz.hpp"
#include "machine/ball_cs.hpp"
#include "machine/motion/draw_motion.hpp"
#include "core/des_later.hpp"
#include "platform/synth.hpp"

namespace plk {

namespace {
// A sound object that frees its place in a counter when it goes.
template <class Release>
eng::Prefab sound_prefab(const char* name, eng::Clip clip, float volume, int length_ms) {
    // Captures by value because the function is run after this call has returned; references to
    // the parameters would dangle.
    return {name, [=](eng::GameObject& g) {
                g.add<eng::OneShotSound>(clip, volume);
                // Milliseconds to seconds, plus 0.05 s so the object outlasts its clip: 200 ms
                // gives 0.25 s.
                g.add<plk::des_later>(static_cast<float>(length_ms) / 1000.0f + 0.05f);
                if constexpr (!std::is_same_v<Release, void>) g.add<Release>();
            }};
}
}  // namespace

eng::Prefab ball_hit_sound_prefab() {
    return sound_prefab<plk::on_ball_sound_shan>("ball_peng_sound", eng::Clip::BallHit, 0.55f,
                                                 plat::synth::kBallHitMs);
}
eng::Prefab shell_hit_sound_prefab() {
    return sound_prefab<plk::on_ball_ke_shan>("ball_ke_sound", eng::Clip::GlassHit, 0.45f,
                                              plat::synth::kGlassHitMs);
}
eng::Prefab pop_sound_prefab() {
    return sound_prefab<plk::on_pop_shan>("pop_sound", eng::Clip::Pop, 0.8f, plat::synth::kPopMs);
}
eng::Prefab pop_burst_prefab() {
    return {"ball_shan_p", [](eng::GameObject& g) {
                auto& b = g.add<eng::ParticleBurst>();
                b.count = 8;
                // The same constant as out_ball_c in ball_prefab(), so changing it recolours both.
                b.color = look::kBallFlash;
                g.add<plk::des_later>(0.5f);
            }};
}

eng::Prefab ball_prefab() {
    return {"ball", [](eng::GameObject& g) {
                g.tag = "ball";
                g.layer = kBallLayer;
                g.local_scale = glm::vec3(0.1f);
                auto& ren = g.add<eng::MeshRenderer>(eng::meshes::ball(), gfx::glossy_plastic(look::kBallWhite));
                (void)ren;
                auto& rb = g.add<eng::RigidBody>();
                rb.radius = 0.5f;
                // The newest draw version's balls (every ball of a draw is of one version).
                const ball_material m = newest_draw_motion().ball();
                // These values are looked up each time a ball is filled in, not when ball_prefab()
                // is called, so a template kept for long does not hold old ones.
                rb.mass = m.mass;
                rb.drag = m.drag;
                rb.angular_drag = m.angular_drag;
                rb.restitution = m.restitution;
                rb.friction = m.friction;
                auto& cs = g.add<plk::ball_cs>();
                cs.ball_peng_sound = ball_hit_sound_prefab();
                cs.ball_ke_sound = shell_hit_sound_prefab();
                cs.pop_sound = pop_sound_prefab();
                cs.ball_shan_p = pop_burst_prefab();
                auto& col = g.add<plk::ball_color_sz>();
                // Keep this equal to the colour of the material given to the renderer above, so
                // both start from the same white.
                col.unlock_c = look::kBallWhite;
                col.lock_c = look::kBallFrozen;
                col.out_ball_c = look::kBallFlash;
            }};
}

}  // namespace plk
