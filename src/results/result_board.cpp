#include "results/result_board.hpp"

#include <string>

#include "core/layers.hpp"
#include "core/plan_records.hpp"
#include "core/player_names.hpp"
#include "core/show_over.hpp"
#include "core/stored_plan.hpp"
#include "core/text_util.hpp"
#include "engine/core/scene.hpp"
#include "engine/prefs/store.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/camera_canvas.hpp"
#include "engine/ui/grid_layout.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/list_layout.hpp"
#include "engine/ui/orientation.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/text.hpp"
#include "machine/ball_over_set.hpp"
#include "machine/camera_0.hpp"
#include "machine/messages.hpp"
#include "results/over_li_shi.hpp"
#include "settings/click_sound.hpp"
#include "settings/texts/texts.hpp"

namespace plk {

namespace {
constexpr int kBallsPerRow = 8;
constexpr float kRowsWidth = kBallsPerRow * kBoardBall + (kBallsPerRow - 1) * kBoardBallGap;
}  // namespace

void board_stand_in::awake() {
    // The end of a draw: its history record first, then the rows.
    over_li_shi::ks_over(eng::rt().prefs(), camera_0::jg_shu);
    auto* list = eng::get(rows);
    if (!list) return;
    auto& s = scene();
    auto entries = split(camera_0::jg_shu, '_');
    const plan_view plan = read_stored_plan(eng::rt().prefs());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int glass = static_cast<int>(i);
        auto balls = entries[i].empty() ? std::vector<std::string>{} : split(entries[i], '*');
        const int lines = std::max(1, (static_cast<int>(balls.size()) + kBallsPerRow - 1) / kBallsPerRow);
        const float height = kBoardRowCaption + lines * kBoardBall + (lines - 1) * kBoardBallGap;
        auto& row = ui::node(s, "row_" + std::to_string(i), list, ui::RectLayout::top_strip(height));
        auto& caption = ui::label(s, "glass_txt", &row, ui::RectLayout::top_strip(kBoardRowCaption), "",
                                  ui::style::px(ui::style::kCaption), ui::style::kMuted, ui::TextAnchor::MiddleLeft);
        caption.text = txt_n("glass_n", plan.glass_number(glass));
        caption.bold = true;
        // The places' row is named by its glass, each place by its position.
        auto& grid_obj = ui::node(s, std::to_string(i), &row,
                                  ui::RectLayout::top_strip(height - kBoardRowCaption, kBoardRowCaption));
        auto& grid = grid_obj.add<ui::GridLayout>();
        grid.columns = kBallsPerRow;
        grid.cell_size = glm::vec2(kBoardBall);
        grid.spacing = glm::vec2(kBoardBallGap);
        grid.fit_height = false;
        for (std::size_t j = 0; j < balls.size(); ++j) build_ball_place(grid_obj, std::to_string(j), kBoardBall);
    }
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
                dim_img.color = style::kDim;
                RectLayout mid;
                mid.size_delta = {900.0f, 1180.0f};
                mid.anchored_position = {0.0f, 80.0f};
                auto& panel = node(s, "panel", &root, mid);
                RectLayout wide;
                wide.size_delta = {1100.0f, 960.0f};
                panel.add<OrientedRect>().landscape = wide;
                card(panel, style::kCard);
                auto& head = label(s, "title", &panel, RectLayout::top_strip(130.0f, 30.0f, 40.0f), txt("result"),
                                   style::px(style::kTitle) * 1.6f, style::kInk);
                head.bold = true;

                // The glass rows scroll when there are more than fit.
                RectLayout body;
                body.stretch_fill({40.0f, 190.0f, 40.0f, 180.0f});
                auto& view = node(s, "jg_rows", &panel, body);
                auto& hit = view.add<Image>();
                hit.color = glm::vec4(0.0f);
                view.add<RectMask>();
                RectLayout top;
                top.set_fixed({0.5f, 1.0f}, {kRowsWidth, 0.0f});
                auto& content = node(s, "Content", &view, top);
                auto& stack = content.add<ListLayout>();
                stack.spacing = 28.0f;
                view.add<ScrollView>().set_content(*content.get<RectTransform>());

                auto& board = root.add<board_stand_in>();
                board.rows = content.ref();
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
