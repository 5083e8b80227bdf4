#include "machine/ball_bloom.hpp"

#include "engine/physics/same_bits_math.hpp"
#include "machine/ball_speech.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/plan_records.hpp"
#include "core/player_names.hpp"
#include "core/text_util.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/world.hpp"
#include "engine/prefs/store.hpp"
#include "engine/scene/mesh_renderer.hpp"
#include "engine/scene/rigid_body.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/toggle.hpp"
#include "machine/ball_color_sz.hpp"
#include "machine/ball_cs.hpp"
#include "machine/camera_0.hpp"
#include "machine/draw_tape.hpp"
#include "machine/motion/draw_motion.hpp"
#include "appearance/plain_ball_pictures.hpp"
#include "machine/messages.hpp"
#include "appearance/qiu_jie_tu_ti.hpp"
#include "ads/ad_messages.hpp"

namespace plk {

bool ball_bloom::is_shan_ball = true;
int ball_bloom::ball_peng_sound_shu = 0;
float ball_bloom::time = 0.0f;
float ball_bloom::time_set = 0.0f;
std::string ball_bloom::use_last_glass_balls;
int ball_bloom::use_last_glass_ke_shu = 0;
std::string ball_bloom::fill_order;

namespace {
constexpr const char* kTrayPath = "xuan_balls/Viewport/Content";
constexpr float kPickRadius = 12.8f;

void show(const eng::Ref& r, bool on) {
    if (auto* g = eng::get(r)) g->set_active(on);
}
}  // namespace

std::string ball_bloom::glass_list() const {
    return eng::rt().prefs().get_string(glass_list_key, txt_date);
}

void ball_bloom::awake() {
    auto& prefs = eng::rt().prefs();
    // Pictures rendered at launch arrive in a holder that outlives the loading scene.
    if (auto* holder = scene().find("/kuang_ti_obj")) {
        if (auto* src = holder->get<qiu_jie_tu_ti>()) {
            qiu_tu_all = src->jie_tu_ti;
            zi_mu_tu_all = src->zi_mu_ti;
        }
        scene().destroy(*holder);
    }
    if (qiu_tu_all.size() < 100 || zi_mu_tu_all.size() < 52) make_plain_ball_pictures(qiu_tu_all, zi_mu_tu_all);

    if (!prefs.has_key(glass_list_key)) prefs.set_string(glass_list_key, txt_date);
    if (!prefs.has_key(player_names::mr_all_ball_date_name))
        prefs.set_string(player_names::mr_all_ball_date_name,
                         build_ball_set_list(prefs.get_string(glass_list_key, txt_date)));

    ball_peng_sound_shu = 0;
    force_time = 0;
    is_dian_ke = false;
    ci_shu = 0;
    xuan_ci_shu = 1;
    if (auto* all = eng::get(ball_all)) all->set_rotation(glm::quat(1, 0, 0, 0));
    show(p_s_obj, false);
    show(bian_ji_obj, true);

    on_message(msg::create_balls, [this] { create_balls(); });
    on_message(msg::stop_balls, [this] { stop_balls(); });
    on_message(msg::pause_time, [this] { pause_time(); });
    on_message(msg::play_time, [this] { play_time(); });
    on_message(msg::after_out_ball, [this] { after_out_ball(); });
    on_message(msg::ks_zt_bj, [this] { ks_zt_bj(); });
    on_message(msg::zt_bj, [this] { zt_bj(); });
    on_message(msg::ks_get_balls, [this] { start_first_glass(); });
}

std::vector<glm::quat> ball_bloom::carried_turns() const {
    std::vector<glm::quat> out;
    auto* xz = eng::get(get_ball_xz);
    for (eng::GameObject* g : {eng::get(ball_all), xz, xz ? xz->child(0) : nullptr})
        out.push_back(g ? g->local_rotation : glm::quat(1, 0, 0, 0));
    return out;
}

void ball_bloom::put_turns(const std::vector<glm::quat>& turns) {
    auto* xz = eng::get(get_ball_xz);
    eng::GameObject* parts[] = {eng::get(ball_all), xz, xz ? xz->child(0) : nullptr};
    for (std::size_t i = 0; i < 3 && i < turns.size(); ++i)
        if (parts[i]) parts[i]->local_rotation = turns[i];
}

void ball_bloom::set_animator_bool(const char* name, bool v) {
    if (animator) animator->set_bool(name, v);
}

eng::GameObject* ball_bloom::overlay_child(const char* path) const {
    auto* o = eng::get(ball_txt_obj_ti);
    return o ? o->find(path) : nullptr;
}

void ball_bloom::create_balls() {
    if (camera_0::zt_ti != zhuangtai::BIAN_JI) return;
    // Before any random choice of the draw: its tape starts from here.
    draw_tape::draw_starting(*this);
    show(bian_ji_obj, false);
    ci_shu = 0;
    use_last_glass_ke_shu = 0;
    camera_0::jg_shu =
        std::string(static_cast<std::size_t>(draw_glass_count(glass_count(draw_tape::draw_plan().glasses)) - 1), '_');
    fill_order = camera_0::jg_shu;
    // A draw starts from the machine at rest. A shrink that ended this very frame
    // would go to rest only on the next one, and the draw would start a frame
    // late: how soon after the last draw the start came must not matter.
    if (animator && animator->state() == "shrink" && animator->state_ended()) animator->play("rest");
    set_animator_bool("bian_da", true);
}

void ball_bloom::start_first_glass() {
    // The grow clip ends once per draw start; ignore it outside that moment.
    if (camera_0::zt_ti != zhuangtai::BIAN_JI || !animator || !animator->get_bool("bian_da")) return;
    ci_shu = 0;
    start_routine(get_balls());
}

eng::Routine ball_bloom::get_balls() {
    if (!camera_0::set_zt(zhuangtai::CREATE)) co_return;
    show(p_s_obj, true);
    if (ci_shu == 0) {
        if (auto* old = eng::get(ball_txt_obj_ti)) scene().destroy(*old);
        auto& overlay = scene().instantiate(ball_txt_obj);
        ball_txt_obj_ti = overlay.ref();
        if (auto* canvas = overlay.get<ui::Canvas>()) {
            if (auto* cam = scene().find_any("/zhou_y/zhou_x/Main Camera/UI_world_Camera"))
                if (auto* c = cam->get<eng::Camera>()) canvas->set_world_camera(*c);
        }
    }
    if (auto* d = overlay_child("date_txt")) d->send_message(msg::set_date_txt, ci_shu);
    if (ci_shu != 0)
        if (auto* t = overlay_child(kTrayPath)) t->send_message(msg::ks_to_txt, ci_shu);
    xuan_ci_shu = 1;

    // The plan is read and split once per glass; picks and blow time come in
    // the range the draw works with, whatever the stored text says.
    ball_pool pool;
    bool glass_pops = true;
    {
        const plan_view plan(draw_tape::draw_plan());
        ci_shu_max = plan.draw_glass_count();
        time_set = plan.blow_time(ci_shu);
        xuan_ci_shu_max = plan.picks(ci_shu);
        glass_pops = plan.pops(ci_shu);
        pool = plan.glass_ball_pool(camera_0::jg_shu, ci_shu);
    }
    if (pool.linked) {
        use_last_glass_balls = pool.text;
    } else if (ci_shu > 0) {
        ++use_last_glass_ke_shu;
    }

    std::vector<int> working = pool.balls;
    balls_rig.assign(working.size(), {});
    made_ = 0;
    const float size = motion().size_curve().evaluate(static_cast<float>(working.size()));
    auto* container = eng::get(ball_all);
    motion().plan_entries(static_cast<int>(working.size()), size);

    while (made_ < static_cast<int>(balls_rig.size()) && camera_0::zt_ti == zhuangtai::CREATE && container) {
        int r = eng::random().range_int(0, static_cast<int>(working.size()) - 1);
        int n = working[static_cast<size_t>(r)];
        working.erase(working.begin() + r);
        // Each ball appears at a place of its own spread over the whole glass, small, and
        // grows there: where it enters is a fresh draw, and no label ever moves but by flying.
        const glm::vec3 entry = game_object().position() + motion().next_entry(live_balls());
        auto& ball = scene().instantiate(ball_obj, container, entry, eng::random().rotation_uniform());
        ball.name = std::to_string(n);
        note_filled(n);
        if (auto* cs = ball.get<ball_cs>()) cs->ball_size = size;
        balls_rig[static_cast<size_t>(made_)] = ball.get_shared<eng::RigidBody>();
        if (auto* ren = ball.get<eng::MeshRenderer>()) {
            if (n >= 0 && static_cast<size_t>(n) < qiu_tu_all.size())
                ren->texture = qiu_tu_all[static_cast<size_t>(n)];
            else if (n < 0 && static_cast<size_t>(-n - 1) < zi_mu_tu_all.size())
                ren->texture = zi_mu_tu_all[static_cast<size_t>(-n - 1)];
        }
        const glm::vec3 kick = motion().entry_kick();
        if (auto* rb = ball.get<eng::RigidBody>()) rb->add_force(kick);
        ++made_;
        co_await eng::next_frame();
    }

    is_shan_ball = glass_pops;
    if (balls_rig.empty() && camera_0::zt_ti == zhuangtai::CREATE) {
        // Nothing left to draw from (an earlier glass of the chain took every ball):
        // the glass is cleared at once and the draw moves on.
        camera_0::set_zt(zhuangtai::SHAN_BALL);
        co_return;
    }
    ks_bloom();
}

void ball_bloom::note_filled(int n) {
    auto entries = split(fill_order, '_');
    if (static_cast<size_t>(ci_shu) >= entries.size()) entries.resize(static_cast<size_t>(ci_shu) + 1);
    auto& e = entries[static_cast<size_t>(ci_shu)];
    if (!e.empty()) e += '*';
    e += std::to_string(n);
    fill_order = join(entries, "_");
}

void ball_bloom::ks_bloom() {
    auto z = camera_0::zt_ti;
    if (z == zhuangtai::BIAN_JI || z == zhuangtai::STOPING || z == zhuangtai::STOPING_OVER) return;
    if (!camera_0::set_zt(zhuangtai::BLOOM)) return;
    set_ball_rig_enable(false);
    int kept = -1;
    if (!is_shan_ball && xuan_ci_shu > 1)
        if (auto* drawn = eng::get(get_ball_ti))
            for (std::size_t i = 0; i < balls_rig.size(); ++i)
                if (auto rb = balls_rig[i].lock(); rb && &rb->game_object() == drawn) kept = static_cast<int>(i);
    motion().blow_starts(live_balls(), kept);
    ball_get_force();
    jg_time = eng::random().range_float(0.1f, 0.18f);
    time = time_set;
    pan_sleep_time = 1.0f;
}

void ball_bloom::set_ball_rig_enable(bool i_b) {
    for (auto& w : balls_rig) {
        auto rb = w.lock();
        if (!rb || rb->game_object().destroyed()) continue;
        if (auto* c = rb->game_object().get<ball_color_sz>()) {
            c->is_lock = i_b;
            c->is_sz_c = true;
        }
        rb->set_kinematic(i_b);
    }
}

void ball_bloom::ball_get_force() {
    force_time = force_time + 1 >= 2 ? 0 : force_time + 1;
    power = motion().pulse(force_time, live_balls());
}

void ball_bloom::ball_get_down_force() { motion().air_step(air_phase::settling, live_balls(), eng::time().fixed_delta); }

std::vector<eng::RigidBody*> ball_bloom::live_balls() const {
    std::vector<eng::RigidBody*> out;
    out.reserve(balls_rig.size());
    for (auto& w : balls_rig) {
        auto rb = w.lock();
        out.push_back(rb && !rb->game_object().destroyed() ? rb.get() : nullptr);
    }
    return out;
}

draw_motion& ball_bloom::motion() {
    if (!motion_ || motion_->version() != draw_tape::draw_version()) motion_ = draw_motion_of(draw_tape::draw_version());
    if (!motion_) motion_ = draw_motion_of(kDrawVersion);
    return *motion_;
}

void ball_bloom::fixed_update() {
    // The air works on every physics step: pushes handed in by frame would come two at
    // once on the frame after one without a step.
    switch (camera_0::zt_ti) {
        case zhuangtai::CREATE: motion().air_step(air_phase::filling, live_balls(), eng::time().fixed_delta); break;
        case zhuangtai::BLOOM:
            if (time > 0.0f) motion().air_step(air_phase::blowing, live_balls(), eng::time().fixed_delta);
            else if (!is_dian_ke) ball_get_down_force();
            break;
        default: break;
    }
}

bool ball_bloom::pan_is_sleep() const {
    std::size_t n = 0;
    for (auto& w : balls_rig) {
        auto rb = w.lock();
        if (!rb || rb->game_object().destroyed() || rb->is_sleeping()) ++n;
    }
    return n >= balls_rig.size();
}

void ball_bloom::update() {
    // Keyed to the time this frame moved on, not to the current scale: the frame
    // a pause is pressed still ran its physics, and the frame of a resume did not,
    // so a paused draw ends exactly as one never paused.
    if (eng::time().delta == 0.0f) return;
    switch (camera_0::zt_ti) {
        case zhuangtai::BLOOM: blow_frame(); break;
        case zhuangtai::GET_BALL: turn_frame(); break;
        case zhuangtai::OUT_BALL: out_ball_frame(); break;
        case zhuangtai::SHAN_BALL: shan_ball_frame(); break;
        case zhuangtai::OVER: ending_frame(true); break;
        case zhuangtai::STOPING: stoping_frame(); break;
        case zhuangtai::STOPING_OVER: ending_frame(false); break;
        default: break;
    }
}

void ball_bloom::blow_frame() {
    const float dt = eng::time().delta;
    if (is_dian_ke) {
        if (time > 0.0f) time -= dt;
        if (jg_time > 0.0f) jg_time -= dt;
        return;
    }
    if (time > 0.0f) {
        time -= dt;
        if (jg_time > 0.0f) {
            jg_time -= dt;
        } else {
            ball_get_force();
            jg_time = eng::random().range_float(0.16f, 0.28f);
        }
        return;
    }
    if (pan_sleep_time > 0.0f) {
        pan_sleep_time -= dt;
        if (pan_is_sleep()) set_get_ball_zt();
    } else {
        set_get_ball_zt();
    }
}

void ball_bloom::set_get_ball_zt() {
    set_ball_rig_enable(true);
    auto* xz = eng::get(get_ball_xz);
    auto* all = eng::get(ball_all);
    if (auto* zhou = eng::get(zhou_ti)) {
        // The axle's turn for this pick; the drawn ball's face still turns to the viewer.
        const glm::quat turn = sbm::angle_axis(glm::radians(motion().pick_turn()), glm::vec3(0, 1, 0));
        zhou->local_rotation = turn;
        if (auto* c = zhou->child(0); c && c->child(0))
            c->child(0)->local_rotation = glm::inverse(turn) * sbm::angle_axis(glm::radians(180.0f), glm::vec3(0, 1, 0));
    }
    if (xz) {
        xz->set_rotation(glm::quat(1, 0, 0, 0));
        if (auto* first = xz->child(0); first && all) first->set_rotation(all->rotation());
    }
    camera_0::set_zt(zhuangtai::GET_BALL);
}

void ball_bloom::turn_frame() {
    auto* xz = eng::get(get_ball_xz);
    auto* zhou = eng::get(zhou_ti);
    auto* all = eng::get(ball_all);
    if (!xz || !zhou || !all) {
        get_ball();
        return;
    }
    xz->set_rotation(sbm::slerp(xz->rotation(), zhou->rotation(), 0.16f));
    if (auto* first = xz->child(0)) all->set_rotation(first->rotation());
    float dot = std::min(1.0f, std::abs(glm::dot(xz->rotation(), zhou->rotation())));
    float angle = glm::degrees(2.0f * sbm::acos(dot));
    if (angle < 0.1f) get_ball();
}

void ball_bloom::get_ball() {
    auto* point = eng::get(get_ball_dian);
    glm::vec3 p = point ? point->position() : game_object().position();
    eng::GameObject* best = nullptr;
    float best_d = 0.0f;
    for (void* user : scene().physics().overlap_sphere(p, kPickRadius)) {
        auto* obj = eng::object_of(user);
        if (!obj || obj->destroyed() || obj->tag != "ball") continue;
        float d = glm::distance(obj->position(), p);
        if (!best || d < best_d) {
            best = obj;
            best_d = d;
        }
    }
    if (!best) {
        // No ball left to pick (a popping glass with more picks than balls): the
        // glass ends here instead of waiting for a ball that cannot come.
        get_ball_ti.reset();
        set_ball_rig_enable(false);
        camera_0::set_zt(zhuangtai::SHAN_BALL);
        return;
    }
    if (!camera_0::set_zt(zhuangtai::OUT_BALL)) return;
    get_ball_ti = best->ref();
    out_ball_frame();
    if (auto* c = best->get<ball_color_sz>()) c->is_out_ball = true;
    set_ball_txt();
}

void ball_bloom::out_ball_frame() {
    auto* ball = eng::get(get_ball_ti);
    auto* zhou = eng::get(zhou_ti);
    if (!ball || !zhou || !zhou->child(0) || !zhou->child(0)->child(0)) return;
    glm::quat target = zhou->child(0)->child(0)->rotation();
    ball->set_rotation(sbm::slerp(ball->rotation(), target, 0.25f));
}

std::string ball_bloom::pai_xv_txt(const std::string& i_s) {
    std::string out;
    for (auto& part : split(i_s, '*')) {
        if (part.empty()) continue;
        if (!out.empty()) out += '*';
        out += std::to_string(parse_int(part));
    }
    return out;
}

void ball_bloom::set_ball_txt() {
    auto entries = split(camera_0::jg_shu, '_');
    if (static_cast<size_t>(ci_shu) >= entries.size()) entries.resize(static_cast<size_t>(ci_shu) + 1);
    auto* ball = eng::get(get_ball_ti);
    std::string name = ball ? ball->name : "0";
    auto& e = entries[static_cast<size_t>(ci_shu)];
    e = pai_xv_txt(e + "*" + name);
    camera_0::jg_shu = join(entries, "_");
    if (auto* t = overlay_child(kTrayPath)) t->send_message(msg::out_ball, ci_shu);
}

void ball_bloom::after_out_ball() {
    if (camera_0::zt_ti != zhuangtai::OUT_BALL) return;
    ++xuan_ci_shu;
    if (xuan_ci_shu <= xuan_ci_shu_max) {
        ks_bloom();
        return;
    }
    set_ball_rig_enable(false);
    camera_0::set_zt(zhuangtai::SHAN_BALL);
}

void ball_bloom::shan_ball_frame() {
    auto* container = eng::get(ball_all);
    if (container && container->child_count() > 0) {
        container->child(0)->send_message(msg::shan_ball);
        return;
    }
    ++ci_shu;
    if (ci_shu < ci_shu_max) {
        start_routine(get_balls());
        return;
    }
    begin_ending(true);
}

void ball_bloom::begin_ending(bool board_follows) {
    if (auto* o = eng::get(ball_txt_obj_ti))
        if (auto* a = o->get<eng::Animator>()) a->set_trigger("end");
    over_time = 1.0f;
    show(p_s_obj, false);
    if (board_follows) set_animator_bool("over", true);
    camera_0::set_zt(board_follows ? zhuangtai::OVER : zhuangtai::STOPING_OVER);
}

void ball_bloom::ending_frame(bool board_follows) {
    if (over_time <= 0.0f) return;
    over_time -= eng::time().delta;
    if (over_time > 0.0f) return;
    if (auto* o = eng::get(ball_txt_obj_ti)) scene().destroy(*o);
    if (!board_follows) {
        ks_zt_bj();
        return;
    }
    auto& board = scene().instantiate(over_obj);
    over_obj_ti = board.ref();
    if (auto* ads = eng::get(ads_obj)) ads->send_message(msg::show_full_ad);
    for (auto* tog : scene().find_all_named("pai_xv_tog"))
        if (auto* t = tog->get<ui::Toggle>()) t->set_is_on_without_notify(false);
}

void ball_bloom::stop_balls() {
    auto z = camera_0::zt_ti;
    if (z == zhuangtai::BIAN_JI || z == zhuangtai::STOPING) return;
    if (!camera_0::set_zt(zhuangtai::STOPING)) return;
    stop_speaking();
    // The balls pop in the machine's per-frame work, which a pause holds; a stop
    // always runs on to editing.
    eng::time().time_scale = 1.0f;
    show(p_s_obj, false);
}

void ball_bloom::stoping_frame() {
    auto* container = eng::get(ball_all);
    if (container && container->child_count() > 0) {
        std::vector<eng::GameObject*> all;
        std::vector<eng::GameObject*> stack{container};
        while (!stack.empty()) {
            auto* g = stack.back();
            stack.pop_back();
            for (auto& c : g->children()) {
                all.push_back(c.get());
                stack.push_back(c.get());
            }
        }
        for (auto* g : all) g->send_message(msg::shan_ball);
        return;
    }
    begin_ending(false);
}

void ball_bloom::pause_time() { eng::time().time_scale = 0.0f; }
void ball_bloom::play_time() { eng::time().time_scale = 1.0f; }

void ball_bloom::ks_zt_bj() {
    set_animator_bool("bian_da", false);
    set_animator_bool("over", false);
    if (auto* board = eng::get(over_obj_ti)) {
        scene().destroy(*board);
        over_obj_ti.reset();
        if (auto* ads = eng::get(ads_obj)) ads->send_message(msg::get_full_ad);
    }
}

void ball_bloom::zt_bj() {
    if (!camera_0::set_zt(zhuangtai::BIAN_JI)) return;
    draw_tape::back_in_editing();
    show(bian_ji_obj, true);
}

void ball_bloom::sz_dian_ke_dian(glm::vec3 i_v3) {
    // A replay plays the recorded taps; the user's own move nothing.
    if (draw_tape::replaying()) return;
    if (dian_ke_at(i_v3)) draw_tape::tap_taken(i_v3);
}

bool ball_bloom::dian_ke_at(glm::vec3 i_v3) {
    if (time <= 0.0f) return false;
    dian_ke_dian = i_v3;
    is_dian_ke = true;
    start_routine(dian_ke_force());
    return true;
}

eng::Routine ball_bloom::dian_ke_force() {
    for (int pass = 0; pass < 2; ++pass) {
        power = motion().tap_pass(dian_ke_dian, live_balls(), eng::time().fixed_delta);
        co_await eng::next_frame();
    }
    is_dian_ke = false;
}

}  // namespace plk
