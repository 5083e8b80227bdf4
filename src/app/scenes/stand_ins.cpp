/*
 * Supplies simple versions of what a draw shows: the overlay with glass label and drawn balls, the
 * result board, the plan summary and plain ball pictures. Texts come from two sources, the result
 * string in camera_0::jg_shu and the stored plan, which read_plan loads anew for each text. The
 * label and the tray write when a message arrives, the board once in awake, and the summary
 * whenever it is enabled. Two prefab functions at the end assemble the overlay and the board and
 * point the components at their text objects. The picture routine is separate: it stops game time
 * while it fills the holder.
 */
#include "app/scenes/stand_ins.hpp"

#include <cstdio>

#include "app/scenes/layers.hpp"
#include "app/scenes/machine_prefabs.hpp"
#include "app/scenes/ui_build.hpp"
#include "app/scenes/ui_texts.hpp"
#include "core/ball_numbers.hpp"
#include "engine/core/time.hpp"
#include "core/plan_records.hpp"
#include "core/player_names.hpp"
#include "core/text_util.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/tween.hpp"
#include "engine/core/scene.hpp"
#include "engine/prefs/store.hpp"
#include "engine/scene/camera_canvas.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "machine/camera_0.hpp"
#include "appearance/qiu_jie_tu_ti.hpp"
#include "machine/plain_ball_pictures.hpp"
#include "machine/show_over.hpp"

namespace app {

namespace {

// The translated word serves as the printf format, so it must hold exactly one conversion for an
// int. A result longer than 63 bytes is cut.
std::string with_number(Word w, int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, word(w).c_str(), n);
    return buf;
}

// Turns one glass's entry into readable labels: "3*12*" splits into 3, 12 and an empty part, which
// is skipped, and the two labels are joined by two spaces. An empty entry gives an empty string.
std::string labels_of(const std::string& entry) {
    std::string out;
    for (auto& part : plk::split(entry, '*')) {
        if (part.empty()) continue;
        if (!out.empty()) out += "  ";
        out += plk::ball_label(plk::parse_int(part));
    }
    return out;
}

// Glasses are separated by '_' in the result: for "3*5_7", glass 0 gives "3*5" and glass 1 gives
// "7". A negative index, or a glass with no entry yet, gives an empty string; the sign is tested
// before the cast to an unsigned size.
std::string drawn_entry(int glass) {
    auto entries = plk::split(plk::camera_0::jg_shu, '_');
    return glass >= 0 && static_cast<std::size_t>(glass) < entries.size() ? entries[static_cast<std::size_t>(glass)] : "";
}

// Reads the four stored strings that make up a plan together, with a fallback for each missing
// key. Nothing is cached, so a caller sees the store as it is at that moment.
plk::plan_view read_plan() {
    auto& prefs = eng::rt().prefs();
    return plk::plan_view({prefs.get_string(plk::glass_list_key, plk::fallback_glass_list),
                           prefs.get_string(plk::player_names::mr_all_ball_date_name, ""),
                           prefs.get_string(plk::player_names::mr_is_use_last_glass_ball_name, "0"),
                           prefs.get_string(plk::pop_list_key, "0")});
}

// Sets up the shared root of both prefabs: a world-space canvas of 1080 by 2340 units, the size
// their layouts are worked out against.
eng::GameObject& world_canvas_root(eng::Scene& s, eng::GameObject& root) {
    root.layer = kUiLayer;
    auto& r = root.add<ui::RectTransform>();
    r.size_delta = {1080.0f, 2340.0f};
    auto& c = root.add<ui::Canvas>();
    c.render_mode = ui::RenderMode::WorldSpace;
    c.world_pixels_per_unit = 1.0f;
    (void)s;
    return root;
}

}  // namespace

void glass_label_stand_in::awake() {
    // The message carries the glass index; glass_number turns it into the number shown.
    on_message_int("set_date_txt", [this](int glass) {
        if (!text) return;
        const plk::plan_view plan = read_plan();
        // Picks and seconds as the draw uses them, not as stored.
        text->text = with_number(Word::Glass, plan.glass_number(glass)) + "  ·  " +
                     with_number(Word::Picks, plan.picks(glass)) + "  ·  " +
                     with_number(Word::Seconds, plk::shown_seconds(plan.record(glass).blow_time));
    });
}

// Both messages carry a glass index and are handled alike: remember the glass, then redraw.
void tray_stand_in::awake() {
    on_message_int("ks_to_txt", [this](int g) {
        glass = g;
        refresh();
    });
    on_message_int("out_ball", [this](int g) {
        glass = g;
        refresh();
    });
}

// Rebuilds the whole line from the result string instead of adding the latest ball, so a repeated
// message cannot show a ball twice.
void tray_stand_in::refresh() {
    if (text) text->text = labels_of(drawn_entry(glass));
}

// Composes the board once, from the result and plan as they stand at that moment; later changes to
// either do not reach it.
void board_stand_in::awake() {
    if (text) {
        auto entries = plk::split(plk::camera_0::jg_shu, '_');
        const plk::plan_view plan = read_plan();
        std::string lines;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!lines.empty()) lines += "\n";
            // The entry's position in the result is the glass index. Each glass gets a small grey
            // heading and its balls on the line below, in the label's own size and colour.
            lines += "<size=40><color=#8A90A8>" + with_number(Word::Glass, plan.glass_number(static_cast<int>(i))) +
                     "</color></size>\n" + labels_of(entries[i]);
        }
        text->text = lines;
    }
}

// Plays the click and tells the /kuang object that the board was closed. The board does not remove
// itself here.
void board_stand_in::close_over() {
    if (ui_sound) scene().instantiate(ui_sound);
    if (auto* kuang = scene().find("/kuang")) kuang->send_message("ks_zt_bj");
}

// Runs each time the summary is enabled, so changes stored while it was hidden show up when it
// returns.
void plan_summary_stand_in::on_enable() {
    if (!text) return;
    // One read of the plan for every line: the summary shows what the draw will
    // do (its balls, picks and seconds), whatever the stored text holds.
    // A plan the editor wrote has at most seven glasses; a stored list of
    // thousands shows its first lines and how many more follow.
    constexpr int max_lines = 7;
    const plk::plan_view plan = read_plan();
    std::string out;
    const int n = plan.glass_count();
    for (int g = 0; g < n && g < max_lines; ++g) {
        if (!out.empty()) out += "\n";
        // Balls are counted on the glass that chain_head names, while picks and seconds are those
        // of glass g itself.
        out += with_number(Word::Glass, plan.glass_number(g)) + "   <color=#8A90A8>" +
               with_number(Word::Balls, plan.ball_count(plan.chain_head(g))) + " · " +
               with_number(Word::Picks, plan.picks(g)) + " · " +
               with_number(Word::Seconds, plk::shown_seconds(plan.record(g).blow_time)) + "</color>";
    }
    // With 10 glasses the loop writes 7 lines and this one reports the other 3.
    if (n > max_lines) out += "\n<color=#8A90A8>" + with_number(Word::MoreGlasses, n - max_lines) + "</color>";
    text->text = out;
}

// Run as a routine so that the work can be spread over several frames.
void plain_pictures_stand_in::start() { start_routine(make_all()); }

eng::Routine plain_pictures_stand_in::make_all() {
    auto* holder = game_object().get<plk::qiu_jie_tu_ti>();
    // Leaves before time is stopped, so a missing holder does not freeze the game.
    if (!holder) co_return;
    // Like the picture renderer: game time stands still until the pictures are done
    // (the loading scene waits for that), and a few are made each frame so the
    // loading screen keeps drawing.
    eng::time().time_scale = 0.0f;
    // Emptied first, so a second run leaves no pictures from an earlier one.
    holder->jie_tu_ti.clear();
    holder->zi_mu_ti.clear();
    int made = 0;
    for (int n : plk::all_ball_numbers()) {
        auto pic = plk::plain_ball_texture(n);
        if (n >= 0) {
            // Ball n sits at index n, so ball 12 needs at least 13 places. The list only grows,
            // and numbers that do not occur leave empty places.
            if (holder->jie_tu_ti.size() <= static_cast<std::size_t>(n)) holder->jie_tu_ti.resize(static_cast<std::size_t>(n) + 1);
            holder->jie_tu_ti[static_cast<std::size_t>(n)] = pic;
        } else {
            // Negative numbers fill the second list from 0: -1 goes to index 0, and -3 to index 2,
            // which needs 3 places.
            if (holder->zi_mu_ti.size() <= static_cast<std::size_t>(-n - 1)) holder->zi_mu_ti.resize(static_cast<std::size_t>(-n));
            holder->zi_mu_ti[static_cast<std::size_t>(-n - 1)] = pic;
        }
        // The pause has to be counted in frames: with game time stopped, a wait in game seconds
        // would not end.
        if (++made % per_frame == 0) co_await eng::next_frame();
    }
    // Sets normal speed outright, whatever the scale was before the routine began.
    eng::time().time_scale = 1.0f;
}

// The label and the tray start empty and get their text from messages once the overlay exists.
eng::Prefab draw_overlay_prefab() {
    return {"ball_txt_obj", [](eng::GameObject& root) {
                auto& s = root.scene();
                world_canvas_root(s, root);
                root.add<eng::CameraCanvas>();
                auto& group = root.add<ui::CanvasGroup>();
                // Lets touches pass through the overlay to what lies behind it.
                group.blocks_raycasts = false;
                // A card across the top (clear of the lock button) with the glass label
                // and the tray of drawn balls laid over it.
                auto top = [](float height, float y) {
                    // Stretched between the left and right edges, less 260: on the 1080-unit root
                    // a strip is 820 wide, from 40 to 860. The card spans 70 to 320 units below
                    // the top, the label 86 to 176 and the tray 170 to 310, so both lie within it.
                    ui::RectLayout l;
                    l.anchor_min = {0.0f, 1.0f};
                    l.anchor_max = {1.0f, 1.0f};
                    l.pivot = {0.0f, 1.0f};
                    l.size_delta = {-260.0f, height};
                    l.anchored_position = {40.0f, y};
                    return l;
                };
                auto& panel = node(s, "panel", &root, top(250.0f, -70.0f));
                card(panel, {1.0f, 1.0f, 1.0f, 1.0f});
                auto& date = label(s, "date_txt", &root, top(90.0f, -86.0f), "", 44.0f, palette::kInk);
                date.bold = true;
                date.game_object().add<glass_label_stand_in>().text = &date;
                auto& xuan = node(s, "xuan_balls", &root, top(140.0f, -170.0f));
                ui::RectLayout fill;
                auto& view = node(s, "Viewport", &xuan, fill.stretch_fill());
                auto& content = node(s, "Content", &view, ui::RectLayout::filling());
                auto& t = content.add<ui::Text>();
                t.font_size = 64.0f;
                t.bold = true;
                t.color = palette::kPrimary;
                t.alignment = ui::TextAnchor::MiddleCenter;
                t.raycast_target = false;
                content.add<tray_stand_in>().text = &t;
                auto& anim = root.add<eng::Animator>();
                anim.add_state({"shown", 0.0f, false, nullptr, ""});
                // The "end" trigger leads here from "shown". The fade is quick at first: halfway
                // through, out_cubic gives 0.875, so alpha is already down to 0.125.
                anim.add_state({"closing", 0.35f, false,
                                [](eng::GameObject& g, float k) {
                                    if (auto* cg = g.get<ui::CanvasGroup>()) cg->alpha = 1.0f - eng::ease::out_cubic(k);
                                },
                                ""});
                anim.add_transition({"shown", "closing", "end", true, true});
            }};
}

eng::Prefab result_board_prefab() {
    return {"UI_S_over(Clone)", [](eng::GameObject& root) {
                auto& s = root.scene();
                world_canvas_root(s, root);
                root.add<plk::show_over>();  // picks the camera first, so the board is placed at once
                root.add<eng::CameraCanvas>().distance = 9.0f;
                ui::RectLayout all;
                // Covers the whole root and comes before the panel, so it darkens the view behind
                // the board and not the board itself.
                auto& dim = node(s, "dim", &root, all.stretch_fill());
                auto& dim_img = dim.add<ui::Image>();
                dim_img.color = {0.06f, 0.09f, 0.22f, 0.45f};
                ui::RectLayout mid;
                mid.size_delta = {900.0f, 1180.0f};
                mid.anchored_position = {0.0f, 80.0f};
                auto& panel = node(s, "panel", &root, mid);
                card(panel, palette::kCard);
                ui::RectLayout title;
                title.anchor_min = {0.0f, 1.0f};
                title.anchor_max = {1.0f, 1.0f};
                title.pivot = {0.5f, 1.0f};
                title.size_delta = {-80.0f, 130.0f};
                title.anchored_position = {0.0f, -30.0f};
                auto& head = label(s, "title", &panel, title, word(Word::Result), 64.0f, palette::kInk);
                head.bold = true;
                ui::RectLayout body;
                // The title ends 160 units below the panel's top, and the close button reaches 170
                // above its bottom; these insets keep the result lines between the two.
                body.stretch_fill({60.0f, 200.0f, 60.0f, 170.0f});
                auto& lines = label(s, "jg_txt", &panel, body, "", 58.0f, palette::kPrimary, ui::TextAnchor::UpperCenter);
                lines.bold = true;
                lines.best_fit = true;
                auto& board = root.add<board_stand_in>();
                board.text = &lines;
                board.ui_sound = click_sound_prefab();
                ui::RectLayout close;
                close.anchor_min = close.anchor_max = {0.5f, 0.0f};
                close.pivot = {0.5f, 0.0f};
                close.size_delta = {520.0f, 130.0f};
                close.anchored_position = {0.0f, 40.0f};
                // The click comes long after this function has returned, so the callback keeps a
                // copy of the pointer and not a reference to a local. Board and button belong to
                // the same root.
                auto* b = &board;
                button(s, "close_over", &panel, close, word(Word::Close), palette::kPrimary, palette::kWhite,
                       [b] { b->close_over(); }, 50.0f);
            }};
}

}  // namespace app
