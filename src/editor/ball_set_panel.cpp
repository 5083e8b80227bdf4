#include "editor/ball_set_panel.hpp"

#include <memory>

#include "appearance/sz_ball_list_balls.hpp"
#include "editor/xuan_add_ball.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "engine/ui/sheet.hpp"
#include "engine/ui/style.hpp"
#include "settings/sound_by_pt.hpp"
#include "settings/texts/texts.hpp"

namespace plk {

namespace {

using ui::style::px;

// One row of the top bar: fixed height, from_top below the content's top.
ui::RectLayout row(float from_top, float height) { return ui::RectLayout::top_strip(height, from_top, 0.0f); }

// Equal parts of a row, left to right.
ui::RectLayout part(int i, int n, float gap) { return ui::RectLayout::column_of(i, n, gap); }

}  // namespace

xuan_add_ball& build_ball_set_editor(eng::Scene& s, eng::GameObject& canvas) {
    using namespace ui;
    SheetParts sheet = build_sheet(s, canvas, "xuan_add_ball", txt_n("ball_set_title_n", 1), gfx::Icon::Back);
    eng::GameObject& content = *sheet.content;
    auto& ed = content.add<xuan_add_ball>();
    ed.sheet = sheet.sheet;
    ed.title = sheet.title;
    ed.xuan_sound = pitched_click_prefab("xuan_sound", kSelectPitch);
    ed.unxuan_sound = pitched_click_prefab("unxuan_sound", kDeselectPitch);

    const float h = px(style::kMinTouch);  // every control a full touch target
    const float gap = px(style::grid(2));
    const ButtonLook quiet{style::kNeutral, style::kInk, px(style::kBody)};

    // Tabs and the count line; in landscape the mode buttons share the row.
    auto& tabs_row = ui::node(s, "tabs", &content, row(0.0f, h));
    auto& tabs = ui::node(s, "tab_pair", &tabs_row, RectLayout::left_column(px(220.0f)));
    auto* edp = &ed;
    Button* tab_buttons[2] = {};
    tab_buttons[0] = &button(s, "shu_tab", &tabs, part(0, 2, gap * 0.5f), "0-99", ButtonLook{style::kSecondary, style::kWhite, px(style::kBody)}, nullptr);
    tab_buttons[1] = &button(s, "zi_mu_tab", &tabs, part(1, 2, gap * 0.5f), "a-Z", quiet, nullptr);
    auto& count = label(s, "xuan_shu_txt", &tabs_row, RectLayout::fill({px(236.0f), 0.0f, 0.0f, 0.0f}), "", px(style::kCaption + 2.0f),
                        style::kMuted, TextAnchor::MiddleRight);
    count.best_fit = true;
    count.min_font_size = px(style::kCaption) * 0.8f;
    ed.count_txt = &count;

    auto& modes = ui::node(s, "modes", &content, row(h + gap, h));
    Button& jia = button(s, "xuan_qu_jia", &modes, part(0, 2, gap), txt("area_add"), quiet, nullptr);
    Button& jian = button(s, "xuan_qu_jian", &modes, part(1, 2, gap), txt("area_remove"), quiet, nullptr);
    for (Button* b : {tab_buttons[0], tab_buttons[1], &jia, &jian}) b->clicks = true;

    // The grid between the bars and the confirm button, with a line for the
    // area tip under it (the tip never lies over the balls).
    const float top = 2.0f * h + 2.0f * gap;
    const float tip_h = px(style::kBody * 1.5f);
    const float bottom = h + px(style::grid(4)) + gap + tip_h;
    const RectLayout grid_at = RectLayout::fill({0.0f, bottom, 0.0f, top});
    ball_list_look look;  // ten a row, each a full touch target
    auto& list = build_ball_list(s, content, grid_at, look);
    list.on_ball = [edp](int, eng::GameObject& b) { edp->sz_balls_list(b); };
    ed.list_ball_cs = &list;

    // The rectangle overlay: over the grid, so it takes the drags while open.
    // The mode shows as an accent frame round the grid, which stays as it is,
    // so the selection reads as well as outside the mode.
    auto& bg = ui::node(s, "xuan_qu_bg", &content, grid_at);
    const float frame = px(2.0f);
    for (auto [name, at] : {std::pair{"top", RectLayout::top_strip(frame)}, std::pair{"bottom", RectLayout::bottom_strip(frame)},
                            std::pair{"left", RectLayout::left_column(frame)}, std::pair{"right", RectLayout::right_column(frame)}}) {
        auto& e = ui::node(s, name, &bg, at).add<Image>();
        e.color = style::kSecondary;
        e.raycast_target = false;
    }
    bg.set_active(false);
    auto& over = ui::node(s, "add_ball_xuan_qu", &content, grid_at);
    auto& hit = over.add<Image>();
    hit.color = glm::vec4(0.0f);
    auto& xq = over.add<add_ball_xuan_qu>();
    xq.editor = &ed;
    xq.xuan_qu_bg = &bg;
    xq.jia_btn = &jia;
    xq.jian_btn = &jian;
    auto& rect = ui::node(s, "xuan_qu", &over, RectLayout::centered({0.0f, 0.0f}));
    auto& fill = rect.add<Image>();
    fill.color = style::rgb(0x458FFA, 0.18f);
    fill.raycast_target = false;
    // A thin frame: four edges of the accent colour.
    const float line = px(1.5f);
    for (auto [name, at] : {std::pair{"top", RectLayout::top_strip(line)}, std::pair{"bottom", RectLayout::bottom_strip(line)},
                            std::pair{"left", RectLayout::left_column(line)}, std::pair{"right", RectLayout::right_column(line)}}) {
        auto& e = ui::node(s, name, &rect, at).add<Image>();
        e.color = style::kSecondary;
        e.raycast_target = false;
    }
    RectLayout c1, c2;
    c1.set_fixed({0.0f, 1.0f}, {0.0f, 0.0f});
    c2.set_fixed({1.0f, 0.0f}, {0.0f, 0.0f});
    xq.xuan_qu = &rect;
    xq.dian_1_tran = &ui::node(s, "dian_1", &rect, c1);
    xq.dian_2_tran = &ui::node(s, "dian_2", &rect, c2);
    auto& tip_line = ui::node(s, "xuan_qu_tip", &content, RectLayout::bottom_strip(tip_h, h + px(style::grid(4)) + gap));
    auto& tip = label(s, "tip", &tip_line, RectLayout::fill(), "", px(style::kBody) * 0.8f, style::kSecondary);
    tip.best_fit = true;
    tip.min_font_size = px(style::kLeastReadable);
    tip.raycast_target = false;
    xq.tip_txt = &tip;
    auto* xqp = &xq;
    auto& ph = over.add<PointerHandler>();
    // Only the pointer that began the rectangle moves and ends it.
    auto owner = std::make_shared<std::int64_t>(0);
    ph.on_press = [xqp, owner](const PointerEvent& e) {
        *owner = e.pointer_id;
        xqp->xuan_an_xia(e.position);
    };
    ph.on_drag = [xqp, owner](const PointerEvent& e) {
        if (e.pointer_id == *owner) xqp->xuan_tuo_dong(e.position);
    };
    ph.on_release = [xqp, owner](const PointerEvent& e) {
        if (e.pointer_id == *owner) xqp->xuan_tai_qi();
    };
    ph.on_scroll = [xqp](const PointerEvent& e) { xqp->wheel(e.scroll); };
    over.set_active(false);
    jia.on_click.add_listener([xqp] { xqp->sz_is_add(true); });
    jian.on_click.add_listener([xqp] { xqp->sz_is_add(false); });

    auto pick_tab = [edp, tab_buttons](bool letters) {
        edp->show_letters(letters);
        for (int i = 0; i < 2; ++i) {
            const bool on = (i == 1) == letters;
            if (auto* g = tab_buttons[i]->graphic()) g->color = on ? style::kSecondary : style::kNeutral;
            if (auto* l = tab_buttons[i]->game_object().find("label"))
                if (auto* t = l->get<Text>()) t->color = on ? style::kWhite : style::kInk;
        }
    };
    tab_buttons[0]->on_click.add_listener([pick_tab] { pick_tab(false); });
    tab_buttons[1]->on_click.add_listener([pick_tab] { pick_tab(true); });
    // Each opening starts on the numbers page with no rectangle mode.
    sheet.sheet->on_opened.add_listener([pick_tab, xqp] {
        pick_tab(false);
        xqp->close();
    });

    Button& ok = button(s, "ok_btn", &content, RectLayout::bottom_strip(h + px(style::grid(2)), 0.0f, 0.0f), txt("confirm"),
                        primary_look(), [edp] {
                            edp->save_date();
                            if (edp->sheet) edp->sheet->close();
                        });
    ed.ok_btn = &ok;
    ok.clicks = true;
    if (auto* l = ok.game_object().find("label")) ed.ok_label = l->get<Text>();

    return ed;
}

}  // namespace plk
