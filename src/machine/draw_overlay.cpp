#include "machine/draw_overlay.hpp"

#include "core/ball_numbers.hpp"
#include "core/layers.hpp"
#include "core/plan_records.hpp"
#include "core/stored_plan.hpp"
#include "core/player_names.hpp"
#include "core/text_util.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/tween.hpp"
#include "engine/core/scene.hpp"
#include "engine/prefs/store.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/camera_canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/orientation.hpp"
#include "engine/ui/text.hpp"
#include "machine/camera_0.hpp"
#include "machine/messages.hpp"
#include "settings/texts/texts.hpp"

namespace plk {

namespace {
std::string drawn_entry(int glass) {
    auto entries = split(camera_0::jg_shu, '_');
    return glass >= 0 && static_cast<std::size_t>(glass) < entries.size() ? entries[static_cast<std::size_t>(glass)] : "";
}
}  // namespace

void glass_label_stand_in::awake() {
    on_message_int(msg::set_date_txt, [this](int glass) {
        if (!text) return;
        const plan_view plan = read_stored_plan(eng::rt().prefs());
        // Picks and seconds as the draw uses them, not as stored.
        text->text = txt_n("glass_n", plan.glass_number(glass)) + "  ·  " + txt_n("picks_n", plan.picks(glass)) +
                     "  ·  " + txt_n("seconds_n", shown_seconds(plan.record(glass).blow_time));
    });
}

void tray_stand_in::awake() {
    on_message_int(msg::ks_to_txt, [this](int g) {
        glass = g;
        refresh();
    });
    on_message_int(msg::out_ball, [this](int g) {
        glass = g;
        refresh();
    });
}

void tray_stand_in::refresh() {
    if (text) text->text = ball_labels(drawn_entry(glass));
}

eng::Prefab draw_overlay_prefab() {
    return {"ball_txt_obj", [](eng::GameObject& root) {
                using namespace ui;
                auto& s = root.scene();
                world_canvas(root, kUiLayer);
                root.add<eng::CameraCanvas>();
                auto& group = root.add<CanvasGroup>();
                group.blocks_raycasts = false;
                // A card across the top (clear of the lock button) with the glass label
                // and the tray of drawn balls laid over it.
                auto top = [](float height, float y) {
                    RectLayout l;
                    l.anchor_min = {0.0f, 1.0f};
                    l.anchor_max = {1.0f, 1.0f};
                    l.pivot = {0.0f, 1.0f};
                    l.size_delta = {-260.0f, height};
                    l.anchored_position = {40.0f, y};
                    return l;
                };
                // In landscape the card sits over the right part, where the editor was.
                auto turn = [](eng::GameObject& g, float height, float y) {
                    RectLayout l;
                    l.anchor_min = {kLandscapeSplit, 1.0f};
                    l.anchor_max = {1.0f, 1.0f};
                    l.pivot = {0.0f, 1.0f};
                    l.size_delta = {-80.0f, height};
                    l.anchored_position = {40.0f, y + 30.0f};
                    g.add<OrientedRect>().landscape = l;
                };
                auto& panel = node(s, "panel", &root, top(250.0f, -70.0f));
                turn(panel, 250.0f, -70.0f);
                card(panel, {1.0f, 1.0f, 1.0f, 1.0f});
                auto& date = label(s, "date_txt", &root, top(90.0f, -86.0f), "", 44.0f, style::kInk);
                date.bold = true;
                turn(date.game_object(), 90.0f, -86.0f);
                date.game_object().add<glass_label_stand_in>().text = &date;
                auto& xuan = node(s, "xuan_balls", &root, top(140.0f, -170.0f));
                turn(xuan, 140.0f, -170.0f);
                RectLayout fill;
                auto& view = node(s, "Viewport", &xuan, fill.stretch_fill());
                auto& content = node(s, "Content", &view, RectLayout::filling());
                auto& t = content.add<Text>();
                t.font_size = 64.0f;
                t.bold = true;
                t.color = style::kPrimary;
                t.alignment = TextAnchor::MiddleCenter;
                t.raycast_target = false;
                content.add<tray_stand_in>().text = &t;
                auto& anim = root.add<eng::Animator>();
                anim.add_state({"shown", 0.0f, false, nullptr, ""});
                anim.add_state({"closing", 0.35f, false,
                                [](eng::GameObject& g, float k) {
                                    if (auto* cg = g.get<CanvasGroup>()) cg->alpha = 1.0f - eng::ease::out_cubic(k);
                                },
                                ""});
                anim.add_transition({"shown", "closing", "end", true, true});
            }};
}

}  // namespace plk
