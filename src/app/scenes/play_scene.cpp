/*
 * Builds the play scene and wires its parts together. The camera rig comes first, then the machine
 * and its control, then the canvas with the editors, sheets and home bar, and last the picture
 * rig. Later builders take references that earlier ones return, so the order matters. Sheets and
 * buttons are joined by callbacks, while the machine's bloom object receives refs and prefabs for
 * the panels it works with.
 */
#include "ads/full_ad_receiver.hpp"
#include "app/scenes/home_bar.hpp"
#include "app/scenes/scenes.hpp"
#include "appearance/picture_progress.hpp"
#include "appearance/names_sheet.hpp"
#include "editor/name_import.hpp"
#include "machine/draw_tape.hpp"
#include "machine/ball_speech.hpp"
#include "appearance/qiu_jie_tu.hpp"
#include "editor/ball_set_panel.hpp"
#include "editor/bian_ji_ui.hpp"
#include "editor/messages.hpp"
#include "appearance/set_bg.hpp"
#include "core/store_watch.hpp"
#include "appearance/sz_ball_color.hpp"
#include "editor/plan_panel.hpp"
#include "editor/save_date.hpp"
#include "editor/xuan_add_ball.hpp"
#include "engine/core/scene.hpp"
#include "engine/scene/camera.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/ui_context.hpp"
#include "machine/ball_bloom.hpp"
#include "machine/camera_pose.hpp"
#include "machine/draw_controls.hpp"
#include "machine/draw_overlay.hpp"
#include "machine/parts/machine_build.hpp"
#include "machine/sz_for_sb_x.hpp"
#include "results/li_shi_sheet.hpp"
#include "results/result_board.hpp"
#include "services/settings_sheet.hpp"
#include "settings/click_sound.hpp"
#include "settings/language.hpp"
#include "settings/sz_sound.hpp"

namespace app {

void build_play_scene(eng::Scene& s) {
    // Comes before the builders, so that texts they create can already follow the stored language.
    plk::use_stored_language_for_texts();
    ui::context().click_sound = plk::click_sound_prefab();
    // A chain: the machine needs the rig, and the control needs both the rig and the machine's
    // bloom.
    plk::PlayRig rig = plk::build_camera_rig(s);
    plk::ball_bloom& bloom = plk::build_machine(s, rig);
    plk::camera_0& control = plk::build_camera_control(s, rig, bloom);

    auto& canvas = ui::screen_canvas(s, "UI_S");
    canvas.add<plk::sz_for_sb_x>();
    canvas.add<plk::store_watch>();
    plk::build_machine_view(s, rig, control);
    auto& editor = plk::build_plan_panel(s, canvas, bloom);
    auto& controls = plk::build_draw_controls(s, canvas, bloom);
    plk::build_lock_button(s, canvas);
    // The ball-set editor opens for the selected glass; a confirmed set refreshes
    // the glass list editor's summary and pick limits.
    auto& ball_sets = plk::build_ball_set_editor(s, canvas);
    if (auto* glasses = editor.get<plk::bian_ji_ui>()) {
        auto* sets = &ball_sets;
        // ci_shu_ti is read when the ball-set editor is opened, not now, so the callback follows
        // the selection of that moment.
        glasses->open_ball_set = [sets] { sets->open(plk::bian_ji_ui::ci_shu_ti); };
        auto* ed = &editor;
        // The saved set reaches the list editor as a message to its object, so the ball-set editor
        // needs no knowledge of that component.
        ball_sets.on_saved.add_listener([ed](int) { ed->send_message(plk::editor_msg::sz_add_ball_text); });
    }
    plk::build_speech_player(s);
    auto names_parts = plk::build_names_sheet(s, canvas);
    plk::wire_name_import(s, names_parts, &editor);
    auto* names = names_parts.parts.sheet;
    auto* bg_sheet = plk::build_background_panel(s, canvas, *rig.main_camera->get<eng::Camera>()).sheet;
    // The colour editor and the save slots need the picture rig before it exists. Their callbacks
    // share this one Ref through the shared_ptr and look into it only when called, so filling it
    // at the end reaches both; a Ref copied by value here would not see that.
    auto renderer = std::make_shared<eng::Ref>();  // the picture rig, built below
    auto* colour_sheet = plk::build_colour_editor(s, canvas, [renderer] {
                             if (auto* o = eng::get(*renderer))
                                 if (auto* r = o->get<plk::qiu_jie_tu>()) r->ks_jie_tu();
                         }).sheet.sheet;
    auto slots = plk::build_save_date(s, canvas, editor);
    // Starts the same re-render as the colour editor's callback, and does nothing if the rig or
    // its component cannot be found.
    slots.panel->jie_tu_cs = [renderer] {
        if (auto* o = eng::get(*renderer))
            if (auto* r = o->get<plk::qiu_jie_tu>()) r->ks_jie_tu();
    };
    auto* slot_sheet = slots.parts.sheet;
    auto* history = plk::build_li_shi_sheet(s, canvas).parts.sheet;
    auto* settings = plk::build_settings_sheet(s, canvas, [bg_sheet] { bg_sheet->open(); }).sheet;
    // The entries copy the sheet pointers, so the bar is built after the sheets. The sound entry
    // opens nothing: its button is turned into a switch below.
    build_home_bar(s, canvas, {
        app::HomeEntry{"kai_li_shi", gfx::Icon::History, [history] { history->open(); }},
        app::HomeEntry{"kai_names", gfx::Icon::Names, [names] { names->open(); }},
        app::HomeEntry{"kai_colours", gfx::Icon::Colours, [colour_sheet] { colour_sheet->open(); }},
        app::HomeEntry{"kai_bg", gfx::Icon::Background, [bg_sheet] { bg_sheet->open(); }},
        app::HomeEntry{"kai_save_date", gfx::Icon::SavedPlans, [slot_sheet] { slot_sheet->open(); }},
        app::HomeEntry{"sz_sound", gfx::Icon::SoundOn, [] {}},
        app::HomeEntry{"kai_settings", gfx::Icon::Settings, [settings] { settings->open(); }},
    });
    // Looks the button up by path, so this must follow build_home_bar, and the path must match
    // both the bar's name and the entry's.
    if (auto* sw = s.find("UI_S/home_bar/sz_sound")) plk::make_sound_switch(*sw);
    plk::build_rate_me(s);

    auto& ads = s.create("ads_obj");
    ads.add<plk::full_ad_receiver>();

    // From here on the machine is told about panels built after it. The editor also goes to the
    // camera pose, if the main camera has one.
    bloom.p_s_obj = controls.ref();
    bloom.bian_ji_obj = editor.ref();
    if (auto* pose = rig.main_camera->get<plk::camera_pose>()) pose->editor = editor.ref();
    // The overlay and the result board are handed over as prefabs, not as objects built with the
    // scene.
    bloom.ball_txt_obj = plk::draw_overlay_prefab();
    bloom.over_obj = plk::result_board_prefab();
    bloom.ads_obj = ads.ref();

    // Re-renders the machine's pictures (after a save slot is loaded) behind a
    // progress panel; the rig stays hidden until then.
    auto progress = plk::build_picture_progress_panel(s, canvas);
    auto& pictures = plk::build_capture_rig(s, "jie_tu_rig");
    // The rig keeps the addresses of two of bloom's members, so bloom must stay alive and in place
    // for as long as the rig uses them.
    pictures.kuang_cs = {&bloom.qiu_tu_all, &bloom.zi_mu_tu_all};
    pictures.loading_pa = progress.panel->ref();
    pictures.loading_tu = progress.fill;
    // This rig is the parent of the capture object and hides the camera rig of the same name
    // within the if.
    if (auto* rig = pictures.game_object().parent()) rig->set_active(false);
    *renderer = pictures.game_object().ref();
    // A replay renders its record's colours with the same rig.
    if (auto* tape = bloom.game_object().get<plk::draw_tape>()) tape->pictures = pictures.game_object().ref();
}

}  // namespace app
