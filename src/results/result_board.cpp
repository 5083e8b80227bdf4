#include "results/result_board.hpp"

#include "core/ball_numbers.hpp"
#include "core/layers.hpp"
#include "core/player_names.hpp"
#include "core/plan_records.hpp"
#include "core/show_over.hpp"
#include "core/stored_plan.hpp"
#include "core/text_util.hpp"
#include "engine/core/scene.hpp"
#include "engine/prefs/store.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/camera_canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/orientation.hpp"
#include "engine/ui/text.hpp"
#include "machine/camera_0.hpp"
#include "machine/messages.hpp"
#include "results/over_li_shi.hpp"
#include "settings/click_sound.hpp"
#include "settings/texts/texts.hpp"

namespace plk {

void board_stand_in::awake() {
    over_li_shi::ks_over(eng::rt().prefs(), camera_0::jg_shu);
    if (!text) return;
    auto entries = split(camera_0::jg_shu, '_');
    const plan_view plan = read_stored_plan(eng::rt().prefs());
    std::string lines;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!lines.empty()) lines += "\n";
        lines += "<size=40><color=#8A90A8>" + txt_n("glass_n", plan.glass_number(static_cast<int>(i))) +
                 "</color></size>\n" + ball_labels(entries[i]);
    }
    text->text = lines;
}

void board_stand_in::close_over() {
    if (ui_sound) scene().instantiate(ui_sound);
    if (auto* kuang = scene().find("/kuang")) kuang->send_message(msg::ks_zt_bj);
}

eng::Prefab result_board_prefab() {
    return {"UI_S_over(Clone)", [](eng::GameObject& root) {
                using namespace ui;
                auto& s = root.scene();
                world_canvas(root, kUiLayer);
                root.add<show_over>();  // picks the camera first, so the board is placed at once
                root.add<eng::CameraCanvas>().distance = 9.0f;
                RectLayout all;
                auto& dim = node(s, "dim", &root, all.stretch_fill());
                auto& dim_img = dim.add<Image>();
                dim_img.color = {0.06f, 0.09f, 0.22f, 0.45f};
                RectLayout mid;
                mid.size_delta = {900.0f, 1180.0f};
                mid.anchored_position = {0.0f, 80.0f};
                auto& panel = node(s, "panel", &root, mid);
    RectLayout wide;
    wide.size_delta = {1300.0f, 960.0f};
    panel.add<OrientedRect>().landscape = wide;
                card(panel, style::kCard);
                RectLayout title;
                title.anchor_min = {0.0f, 1.0f};
                title.anchor_max = {1.0f, 1.0f};
                title.pivot = {0.5f, 1.0f};
                title.size_delta = {-80.0f, 130.0f};
                title.anchored_position = {0.0f, -30.0f};
                auto& head = label(s, "title", &panel, title, txt("result"), 64.0f, style::kInk);
                head.bold = true;
                RectLayout body;
                body.stretch_fill({60.0f, 200.0f, 60.0f, 170.0f});
                auto& lines = label(s, "jg_txt", &panel, body, "", 58.0f, style::kPrimary, TextAnchor::UpperCenter);
                lines.bold = true;
                lines.best_fit = true;
                auto& board = root.add<board_stand_in>();
                board.text = &lines;
                board.ui_sound = click_sound_prefab();
                RectLayout close;
                close.anchor_min = close.anchor_max = {0.5f, 0.0f};
                close.pivot = {0.5f, 0.0f};
                close.size_delta = {520.0f, 130.0f};
                close.anchored_position = {0.0f, 40.0f};
                auto* b = &board;
                button(s, "close_over", &panel, close, txt("close"), ButtonLook{style::kPrimary, style::kWhite, 50.0f},
                       [b] { b->close_over(); });
            }};
}

}  // namespace plk
