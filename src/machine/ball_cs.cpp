/*
 * Carries one ball from growth to removal. Updates scale it up, late updates hold its body inside
 * a glass sphere centred on the origin, and collisions spawn sounds. The out_ball message starts a
 * routine that ends by sending after_out_ball to the root, while shan_ball destroys the ball at
 * once. The sound counters and pop flag are shared by all balls and released by the on_destroy
 * components at the bottom.
 */
#include "machine/ball_cs.hpp"

#include <algorithm>

#include "core/text_util.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/mesh_renderer.hpp"
#include "engine/scene/rigid_body.hpp"
#include "machine/ball_bloom.hpp"
#include "machine/ball_speech.hpp"
#include "machine/camera_0.hpp"
#include "machine/messages.hpp"

namespace plk {

bool ball_cs::is_pop = false;
int ball_cs::sound_shu = 0;

namespace {
bool sounds_allowed() {
    auto z = camera_0::zt_ti;
    return z != zhuangtai::GET_BALL && z != zhuangtai::OUT_BALL;
}
}  // namespace

void ball_cs::awake() {
    on_message(msg::out_ball, [this] { start_routine(out_ball()); });
    on_message(msg::shan_ball, [this] { shan_ball(); });
}

void ball_cs::start() {
    is_scale_ball = false;
    rig = game_object().get<eng::RigidBody>();
    is_pop = false;
}

void ball_cs::update() {
    if (is_scale_ball) return;
    auto& s = game_object().local_scale;
    // Covers 12% of the remaining gap per update, whatever the frame time. From scale 0 to size 1
    // the gap is about 0.088 after 19 updates, and the snap below ends the growth.
    s += (glm::vec3(ball_size) - s) * 0.12f;
    if (std::abs(ball_size - s.x) < 0.1f) {
        s = glm::vec3(ball_size);
        is_scale_ball = true;
    }
}

void ball_cs::late_update() {
    // A frame in which no game time passed (a pause) must leave the balls as they
    // are, or a paused draw would end differently from one never paused.
    pulled_in = 0.0f;
    if (!rig || eng::time().delta == 0.0f) return;
    // A frozen ball goes where the turning cluster takes it; its body follows only at the
    // next step, so its place there would pull it back.
    if (rig->is_kinematic()) return;
    // The limit applies to the ball's centre: at size 1 it is 3.02, so a centre 3.10 out moves
    // back along its radius and pulled_in becomes 0.08.
    const float limit = kGlassRadius - ball_size * 0.5f;
    glm::vec3 p = rig->position();
    float d = glm::length(p);
    if (d > limit && d > 0.0f) {
        rig->set_position(p * (limit / d));
        pulled_in = d - limit;
    }
}

void ball_cs::on_collision(const eng::Collision& c) {
    // Tested before the increment, so counts 0, 1 and 2 pass and a fourth sound is dropped until
    // one is destroyed.
    if (c.other_tag == "ball" && sound_shu <= 2 && sounds_allowed() && ball_peng_sound) {
        scene().instantiate(ball_peng_sound);
        ++sound_shu;
    }
    if (c.other_tag == "kuang" && ball_bloom::ball_peng_sound_shu <= 2 && sounds_allowed() && ball_ke_sound) {
        scene().instantiate(ball_ke_sound);
        ++ball_bloom::ball_peng_sound_shu;
    }
}

eng::Routine ball_cs::out_ball() {
    if (camera_0::zt_ti != zhuangtai::OUT_BALL) co_return;
    speak_drawn_ball(parse_int(game_object().name));
    if (ball_bloom::is_shan_ball) {
        if (auto* ren = game_object().get<eng::MeshRenderer>()) ren->set_enabled(false);
        if (pop_sound) scene().instantiate(pop_sound);
        if (ball_shan_p) scene().instantiate(ball_shan_p, nullptr, game_object().position(), glm::quat(1, 0, 0, 0));
        co_await eng::wait_seconds(0.3f);
        // Fetched through this ball before it is destroyed, as the message goes out afterwards.
        eng::GameObject& root = game_object().root();
        scene().destroy(game_object());
        root.send_message(msg::after_out_ball);
        co_return;
    }
    game_object().root().send_message(msg::after_out_ball);
}

void ball_cs::shan_ball() {
    if (ball_shan_p) scene().instantiate(ball_shan_p, nullptr, game_object().position(), glm::quat(1, 0, 0, 0));
    // When many balls clear together, the first sets the flag and the others stay silent.
    if (!is_pop && pop_sound) {
        scene().instantiate(pop_sound);
        is_pop = true;
    }
    scene().destroy(game_object());
}

void on_ball_sound_shan::on_destroy() { ball_cs::sound_shu = std::max(0, ball_cs::sound_shu - 1); }
void on_ball_ke_shan::on_destroy() {
    ball_bloom::ball_peng_sound_shu = std::max(0, ball_bloom::ball_peng_sound_shu - 1);
}
void on_pop_shan::on_destroy() { ball_cs::is_pop = false; }

}  // namespace plk
