#pragma once
// The draw machine on "/kuang": fills the glass, blows the balls, picks, ejects,
// clears each glass and ends or stops the draw.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/curve.hpp"
#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/routine.hpp"
#include "machine/motion/draw_motion.hpp"

namespace gfx {
class Texture;
}
namespace eng {
class RigidBody;
class Animator;
}  // namespace eng

namespace plk {

using Picture = std::shared_ptr<gfx::Texture>;

class ball_bloom : public eng::Component {
public:
    // Shared values of the draw.
    static bool is_shan_ball;
    static int ball_peng_sound_shu;
    static float time;
    static float time_set;
    static std::string use_last_glass_balls;
    static int use_last_glass_ke_shu;
    // The order in which balls entered each glass of the current draw, laid out like the
    // drawn result ("_" between glasses, "*" between balls). A watcher sees it on screen.
    static std::string fill_order;

    // Scene fields.
    eng::Prefab ball_obj;
    eng::Ref ball_all;
    eng::Curve ball_size_qu_xian;
    std::string txt_date = "1*10*1*10";
    eng::Ref p_s_obj;
    eng::Ref bian_ji_obj;
    eng::Prefab ball_txt_obj;
    eng::Ref get_ball_xz;
    eng::Ref zhou_ti;
    eng::Ref get_ball_dian;
    eng::Prefab over_obj;
    eng::Ref ads_obj;
    eng::Animator* animator = nullptr;

    std::vector<std::weak_ptr<eng::RigidBody>> balls_rig;
    std::vector<Picture> qiu_tu_all;
    std::vector<Picture> zi_mu_tu_all;
    int ci_shu = 0;
    int ci_shu_max = 0;
    int xuan_ci_shu = 1;
    int xuan_ci_shu_max = 0;
    int force_time = 0;
    float power = 10.0f;
    float jg_time = 0.0f;
    float pan_sleep_time = 0.0f;
    bool is_dian_ke = false;
    glm::vec3 dian_ke_dian{0.0f};
    eng::Ref ball_txt_obj_ti;
    eng::Ref get_ball_ti;
    eng::Ref over_obj_ti;
    float over_time = 0.0f;

    std::string_view kind() const override { return "ball_bloom"; }
    void awake() override;
    void fixed_update() override;
    void update() override;

    void create_balls();
    eng::Routine get_balls();
    void ks_bloom();
    void ball_get_force();
    void ball_get_down_force();
    bool pan_is_sleep() const;
    void set_ball_rig_enable(bool i_b);

    void set_get_ball_zt();
    void get_ball();
    void set_ball_txt();
    static std::string pai_xv_txt(const std::string& i_s);
    void after_out_ball();
    void stop_balls();
    void pause_time();
    void play_time();
    void ks_zt_bj();
    void zt_bj();

    void sz_dian_ke_dian(glm::vec3 i_v3);
    // A tap's pushes at a point of the glass while the balls blow; false (and
    // nothing done) outside the blow time.
    bool dian_ke_at(glm::vec3 i_v3);
    eng::Routine dian_ke_force();

    // The glass list as the machine reads it ("date_-1", default txt_date).
    std::string glass_list() const;
    // The turns a draw leaves on the machine's parts and the next one starts
    // from: the balls' container, the pick turner and its child.
    std::vector<glm::quat> carried_turns() const;
    void put_turns(const std::vector<glm::quat>& turns);
    // Number of balls made so far in the current glass (for tests and reports).
    int made_count() const { return made_; }

    // How this draw's version moves the balls.
    draw_motion& motion();

private:
    int made_ = 0;
    std::unique_ptr<draw_motion> motion_;
    void note_filled(int n);
    // The glass's balls in creation order, null where one has gone.
    std::vector<eng::RigidBody*> live_balls() const;
    void blow_frame();
    void turn_frame();
    void out_ball_frame();
    void shan_ball_frame();
    void stoping_frame();
    // The one ending of a draw, finished or stopped, once the machine is empty: the
    // overlay closes, and a second later the result board comes (board_follows) or
    // the machine shrinks back to editing.
    void begin_ending(bool board_follows);
    void ending_frame(bool board_follows);
    void start_first_glass();
    void set_animator_bool(const char* name, bool v);
    eng::GameObject* overlay_child(const char* path) const;
};

}  // namespace plk
