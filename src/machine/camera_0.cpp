/*
 * Holds the machine's state and turns presses over the view into camera turns or taps on the
 * glass. State changes pass through a transition table, and update keeps the sleep mode and the
 * camera lock in step with the state and the stored setting. A gesture runs an_shou on press,
 * xz_camera on each drag and tai_shou on release. They share ks_dian, the point the next drag is
 * measured from, and the flags that tell a tap from a drag or a gesture of several fingers.
 */
#include "machine/camera_0.hpp"

#include <cmath>
#include <cstdio>

#include "engine/physics/same_bits_math.hpp"
#include "core/background_color.hpp"
#include "core/player_names.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/world.hpp"
#include "engine/prefs/kept_value.hpp"
#include "engine/prefs/store.hpp"
#include "engine/scene/camera.hpp"
#include "engine/runtime/runtime.hpp"
#include "machine/ball_bloom.hpp"
#include "platform/platform.hpp"
#include "machine/draw_tape.hpp"

namespace plk {

camera_0::zhuangtai camera_0::zt_ = camera_0::zhuangtai::BIAN_JI;
const camera_0::zhuangtai& camera_0::zt_ti = camera_0::zt_;
std::string camera_0::jg_shu;

namespace {

// Sizes the table below by the last enumerator. A state added after PAUSE would index outside it.
constexpr int kStates = static_cast<int>(zhuangtai::PAUSE) + 1;
// Refused changes already reported, by [from][to].
bool refused_seen[kStates][kStates] = {};
int refused_count = 0;

const plat::Input& input() { return eng::rt().platform().input(); }

glm::vec2 point_of(glm::vec2 platform_pixels) { return eng::rt().to_screen_point(platform_pixels); }

glm::vec2 mouse_point() { return point_of(input().mouse_position()); }

// fmod keeps the sign of its input, so -30 stays -30 there and becomes 330 here.
float wrap360(float a) {
    a = std::fmod(a, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

// Angle of a rotation about one axis only, in degrees 0..360.
float axis_angle(const glm::quat& q, int axis) {
    float s = axis == 0 ? q.x : (axis == 1 ? q.y : q.z);
    // For a turn about one axis, that component is the sine of half the angle and w its cosine, so
    // atan2 gives the half angle. The result means nothing for a rotation that mixes axes.
    return wrap360(glm::degrees(2.0f * sbm::atan2(s, q.w)));
}

// Fingers on the screen that have not lifted.
std::size_t fingers_down(const std::vector<plat::Touch>& touches) {
    std::size_t n = 0;
    for (const plat::Touch& t : touches)
        if (t.phase != plat::TouchPhase::Ended) ++n;
    return n;
}

// Read every frame: kept, and read from the store again only after it changed.
int lock_value() {
    static prefs::kept_value<int> lock(std::string(player_names::is_lock_camera), 0);
    return lock.get(eng::rt().prefs());
}

}  // namespace

const char* camera_0::state_name(zhuangtai z) {
    switch (z) {
        case zhuangtai::BIAN_JI: return "BIAN_JI";
        case zhuangtai::CREATE: return "CREATE";
        case zhuangtai::BLOOM: return "BLOOM";
        case zhuangtai::GET_BALL: return "GET_BALL";
        case zhuangtai::OUT_BALL: return "OUT_BALL";
        case zhuangtai::SHAN_BALL: return "SHAN_BALL";
        case zhuangtai::OVER: return "OVER";
        case zhuangtai::STOPING: return "STOPING";
        case zhuangtai::STOPING_OVER: return "STOPING_OVER";
        case zhuangtai::PAUSE: return "PAUSE";
    }
    return "?";
}

// Chosen by target state, then by where the change comes from. A glass with two picks runs CREATE,
// BLOOM, GET_BALL, OUT_BALL, BLOOM, GET_BALL, OUT_BALL, SHAN_BALL, then CREATE for another glass
// or OVER. No state may follow itself, so a repeated request is refused and counted.
bool camera_0::zt_allowed(zhuangtai from, zhuangtai to) {
    using Z = zhuangtai;
    switch (to) {
        case Z::CREATE:  // the filling of the first glass, or of the next one
            return from == Z::BIAN_JI || from == Z::SHAN_BALL;
        case Z::BLOOM:  // the filling is done, or a pick leaves picks to do
            return from == Z::CREATE || from == Z::OUT_BALL;
        case Z::GET_BALL: return from == Z::BLOOM;
        case Z::OUT_BALL: return from == Z::GET_BALL;
        case Z::SHAN_BALL:
            // After the last pick; also a glass with nothing to fill it with, and a pick
            // that finds no ball left, so the draw moves on instead of waiting.
            return from == Z::OUT_BALL || from == Z::CREATE || from == Z::GET_BALL;
        case Z::OVER: return from == Z::SHAN_BALL;
        case Z::STOPING: return from != Z::BIAN_JI && from != Z::STOPING;
        case Z::STOPING_OVER: return from == Z::STOPING;
        case Z::BIAN_JI:  // the machine has shrunk after a board or a stop
            return from == Z::OVER || from == Z::STOPING_OVER;
        case Z::PAUSE: return false;  // pausing holds time, not the state
    }
    return false;
}

bool camera_0::set_zt(zhuangtai to) {
    if (!zt_allowed(zt_, to)) {
        ++refused_count;
        bool& seen = refused_seen[static_cast<int>(zt_)][static_cast<int>(to)];
        if (!seen) {
            seen = true;
            std::fprintf(stderr, "machine: refused state change %s -> %s\n", state_name(zt_), state_name(to));
        }
        return false;
    }
    zt_ = to;
    return true;
}

// Bypasses the table, which would refuse a direct return to editing from a state such as BLOOM.
void camera_0::reset_zt() { zt_ = zhuangtai::BIAN_JI; }

int camera_0::refused_zt_count() { return refused_count; }

void camera_0::forget_refused_zt() {
    refused_count = 0;
    for (auto& row : refused_seen)
        for (bool& seen : row) seen = false;
}

void camera_0::start() {
    auto& p = eng::rt().platform();
    p.busy().hide();
    reset_zt();
    is_move_camera = false;
    view_presses_ = 0;
    many_fingers_ = false;
    // Set together with the System mode below, because sleep_control calls the platform only when
    // this flag disagrees with the state.
    if_sleep = false;
    p.sleep().set(plat::SleepMode::System);
    if (bg_camera)
        bg_camera->clear_color =
            stored_background_color(eng::rt().prefs().get_string(player_names::setting_bg_color, ""));
}

void camera_0::update() {
    sleep_control();
    camera_lock();
    // A second finger anywhere, even on a control, joins the gesture.
    if (view_presses_ > 0 && fingers_down(input().touches()) > 1) many_fingers_ = true;
}

void camera_0::sleep_control() {
    auto& sleep = eng::rt().platform().sleep();
    if (zt_ti == zhuangtai::BIAN_JI) {
        if (if_sleep) {
            if_sleep = false;
            sleep.set(plat::SleepMode::System);
        }
    } else if (!if_sleep) {
        if_sleep = true;
        sleep.set(plat::SleepMode::Never);
    }
}

// A stored 1 straightens both axes on every update, while xz_camera_c turns them only for 0. Any
// other value leaves the rig as it stands.
void camera_0::camera_lock() {
    if (lock_value() != 1) return;
    if (auto* x = eng::get(zhou_x)) x->local_rotation = glm::quat(1, 0, 0, 0);
    if (auto* y = eng::get(zhou_y)) y->local_rotation = glm::quat(1, 0, 0, 0);
}

void camera_0::an_shou() {
    const auto& touches = input().touches();
    const std::size_t fingers = fingers_down(touches);
    // With at most one finger down, no earlier press can still be held, so a count left over from
    // a missed release is dropped here.
    if (fingers <= 1) {
        view_presses_ = 0;
        many_fingers_ = false;
    }
    ++view_presses_;
    if (view_presses_ > 1 || fingers > 1) many_fingers_ = true;
    if (touches.empty()) {
        ks_dian = mouse_point();
    } else if (touches[0].phase == plat::TouchPhase::Began) {
        ks_dian = point_of(touches[0].position);
    }
}

void camera_0::face_ke_bian() {
    if (auto* k = eng::get(ke_bian)) k->look_at(game_object().position());
}

void camera_0::xz_camera() {
    // Set before any early return, so a drag that turns nothing, as with the camera locked, still
    // does not count as a tap on release.
    is_move_camera = true;
    const auto& touches = input().touches();
    if (touches.empty()) {
        yd_dian = mouse_point();
    } else if (touches[0].phase != plat::TouchPhase::Moved) {
        face_ke_bian();
        return;
    } else {
        yd_dian = point_of(touches[0].position);
    }
    cha_dian = yd_dian - ks_dian;
    xz_camera_c();
    // The next drag is measured from here, so each call adds only the movement since the last one.
    ks_dian = yd_dian;
    face_ke_bian();
}

// Keeps the tilt within 0 to 36.8. Angles from 90 up are taken as having passed below zero: 2 less
// 5 wraps to 357 and gives 0, while 40 gives 36.8.
float camera_0::clamp_tilt(float x) {
    x = wrap360(x);
    if (x > 36.8f && x < 90.0f) return 36.8f;
    if (x >= 90.0f) return 0.0f;
    return x;
}

// Allows 58 degrees to either side, the negative side being read as 302 to 360. So -60 wraps to
// 300 and gives 302, and 70 gives 58.
float camera_0::clamp_turn(float y) {
    y = wrap360(y);
    if (y > 180.0f && y < 302.0f) return 302.0f;
    if (y > 58.0f && y <= 180.0f) return 58.0f;
    return y;
}

void camera_0::xz_camera_c() {
    if (lock_value() != 0) return;
    if (zt_ti != zhuangtai::BIAN_JI && zt_ti != zhuangtai::CREATE && zt_ti != zhuangtai::BLOOM &&
        zt_ti != zhuangtai::OVER)
        return;
    auto* x = eng::get(zhou_x);
    auto* y = eng::get(zhou_y);
    if (!x || !y) return;
    // Ten units of drag make 2.6 degrees: from a tilt of 5, a cha_dian.y of 10 gives 2.4. Each
    // node turns about its own single axis, which axis_angle relies on.
    float tilt = clamp_tilt(axis_angle(x->local_rotation, 0) + cha_dian.y * -0.26f);
    float turn = clamp_turn(axis_angle(y->local_rotation, 1) + cha_dian.x * 0.26f);
    x->local_rotation = sbm::angle_axis(glm::radians(tilt), glm::vec3(1, 0, 0));
    y->local_rotation = sbm::angle_axis(glm::radians(turn), glm::vec3(0, 1, 0));
}

void camera_0::tai_shou() {
    const auto& touches = input().touches();
    // When the first finger lifts and another is listed, the start point moves to that one, so a
    // continued drag does not jump by the distance between them.
    if (!touches.empty() && touches[0].phase == plat::TouchPhase::Ended && touches.size() >= 2)
        ks_dian = point_of(touches[1].position);
    if (view_presses_ > 0) --view_presses_;
    // A tap needs a press without drag or second finger, during BLOOM with time left, and not
    // while a tape replays. is_move_camera must therefore be cleared only after this test.
    if (!is_move_camera && !many_fingers_ && touches.size() <= 1 && zt_ti == zhuangtai::BLOOM &&
        ball_bloom::time > 0.0f && main_camera && bloom_cs && !draw_tape::replaying()) {
        eng::Ray ray = main_camera->screen_point_to_ray(ks_dian, eng::rt().screen_size());
        auto hit = scene().physics().raycast(ray.origin, ray.dir, 100.0f, dian_ke_cheng);
        if (hit) {
            if (auto* tip = eng::get(force_ball_tip)) {
                // Moved while inactive and then switched on, so a tap during an earlier showing
                // activates the marker afresh at the new point.
                tip->set_active(false);
                tip->set_position(hit->point);
                tip->look_at(glm::vec3(0.0f));
                tip->set_active(true);
            }
            bloom_cs->sz_dian_ke_dian(hit->point);
        }
    }
    is_move_camera = false;
}

void camera_0::out_ui_sound() {
    if (ui_sound) scene().instantiate(ui_sound);
}

void camera_0::sc_obj(const eng::Prefab& i_obj) {
    if (i_obj) scene().instantiate(i_obj);
}

}  // namespace plk
