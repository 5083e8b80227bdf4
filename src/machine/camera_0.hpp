#pragma once
// The play scene's camera controller: owns the machine state and the drawn result,
// keeps the screen awake during draws, and turns the camera rig on drags.
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"

namespace eng {
class Camera;
}

namespace plk {

class ball_bloom;

class camera_0 : public eng::Component {
public:
    enum class zhuangtai : std::int32_t {
        BIAN_JI = 0,
        CREATE = 1,
        BLOOM = 2,
        GET_BALL = 3,
        OUT_BALL = 4,
        SHAN_BALL = 5,
        OVER = 6,
        STOPING = 7,
        STOPING_OVER = 8,
        PAUSE = 9,
    };
    // The machine state, read anywhere; it changes only through set_zt / reset_zt.
    static const zhuangtai& zt_ti;
    static std::string jg_shu;

    // Whether the machine may go from one state to another.
    static bool zt_allowed(zhuangtai from, zhuangtai to);
    // Moves the machine to `to` when the transition table allows it. A refused change
    // leaves the state as it was and is reported on stderr, once per kind.
    static bool set_zt(zhuangtai to);
    // The play scene begins in editing, whatever state an earlier scene left behind.
    static void reset_zt();
    // Refused changes since the last forget_refused_zt, every one counted.
    static int refused_zt_count();
    // Reports refused changes again (a process that starts the app more than once).
    static void forget_refused_zt();

    // Scene fields.
    eng::Camera* bg_camera = nullptr;
    eng::Ref zhou_y;
    eng::Ref zhou_x;
    eng::Ref ke_bian;
    eng::Prefab ui_sound;
    ball_bloom* bloom_cs = nullptr;
    std::uint32_t dian_ke_cheng = 0;
    eng::Ref force_ball_tip;
    eng::Camera* main_camera = nullptr;

    bool if_sleep = false;
    glm::vec2 ks_dian{0.0f};
    glm::vec2 yd_dian{0.0f};
    glm::vec2 cha_dian{0.0f};
    bool is_move_camera = false;

    std::string_view kind() const override { return "camera_0"; }
    void start() override;
    void update() override;

    void an_shou();
    void xz_camera();
    void xz_camera_c();
    void tai_shou();
    void out_ui_sound();
    void sc_obj(const eng::Prefab& i_obj);

    // Rig clamp on local angles in degrees, read in the range 0 to 360.
    static float clamp_tilt(float x_degrees);
    static float clamp_turn(float y_degrees);
    static const char* state_name(zhuangtai z);

private:
    // The gesture over the view: presses on it not yet released, and whether a
    // second finger has touched since its first press. Such a gesture never
    // taps; the next first finger starts afresh.
    int view_presses_ = 0;
    bool many_fingers_ = false;

    static zhuangtai zt_;
    void sleep_control();
    void camera_lock();
    void face_ke_bian();
};

using zhuangtai = camera_0::zhuangtai;

}  // namespace plk
