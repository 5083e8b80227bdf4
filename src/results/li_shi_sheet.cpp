#include "results/li_shi_sheet.hpp"

#include <string>

#include "appearance/ball_face.hpp"
#include "engine/core/scene.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/gfx/sprites.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/page_slider.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/orientation.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_context.hpp"
#include "results/board_parts.hpp"
#include "results/li_shi_list.hpp"
#include "results/li_shi_xi_jie.hpp"
#include "results/jie_tu_over.hpp"
#include "results/link_sources.hpp"
#include "results/over_ball_name.hpp"
#include "results/record_card.hpp"
#include "settings/click_sound.hpp"
#include "settings/texts/texts.hpp"

namespace plk {

namespace {

using ui::style::px;

// The list: the locked-only switch and delete-all over a page of record buttons, the pager below.
li_shi_list& build_list(eng::Scene& s, eng::GameObject& content) {
    using namespace ui;
    auto& root = node(s, "li_shi_list", &content, RectLayout::fill());
    root.set_active(false);  // wired first: its show step reads the store
    const float gap = px(style::grid(2));
    const float bar_h = px(style::kMinTouch + style::grid(2));
    auto& l = root.add<li_shi_list>();
    l.ui_sound = click_sound_prefab();
    auto* lp = &l;

    auto& list_part = node(s, "all_list_obj", &root, RectLayout::fill());
    l.all_list_obj = list_part.ref();
    auto& top = node(s, "li_shi_top", &list_part, RectLayout::top_strip(bar_h));
    {
        // A phone on its side: up in the sheet's head, so the records get the height.
        auto& o = top.add<OrientedRect>();
        o.landscape = RectLayout::top_strip(bar_h);
        o.phone_wide = sheet_head_strip(px(style::kMinTouch + style::grid(1)));
    }
    RectLayout sw = RectLayout::fill({0.0f, 0.0f, px(190.0f), 0.0f});
    auto& tog = build_board_switch(s, "lock_only_tog", &top, sw, txt("history_locked_only"));
    l.lock_only_tog = &tog;
    ButtonLook del = destructive_look();
    del.text_size = px(style::kBody) * 0.9f;
    l.shan_all_btn = &button(s, "shan_all", &top, RectLayout::right_column(px(176.0f)), txt("history_delete_all"),
                             del, [lp] { lp->shan_all(); });

    const float pager_h = px(style::kMinTouch + style::grid(2));
    auto& grid = node(s, "btn_root", &list_part, RectLayout::fill({0.0f, pager_h + gap, 0.0f, bar_h + gap}));
    {
        auto& o = grid.add<OrientedRect>();
        o.landscape = RectLayout::fill({0.0f, pager_h + gap, 0.0f, bar_h + gap});
        o.phone_wide = RectLayout::fill({0.0f, pager_h + gap * 0.5f, 0.0f, 0.0f});
    }
    l.btn_root = grid.ref();
    constexpr int cols = 2;
    constexpr int rows = li_shi_list::buttons_per_page / cols;
    for (int i = 0; i < li_shi_list::buttons_per_page; ++i) {
        const float c = static_cast<float>(i % cols), r = static_cast<float>(i / cols);
        RectLayout at;
        at.anchor_min = {c / cols, 1.0f - (r + 1.0f) / rows};
        at.anchor_max = {(c + 1.0f) / cols, 1.0f - r / rows};
        at.size_delta = {-gap, -gap};
        ButtonLook look = neutral_look();
        look.radius = px(18.0f);
        look.text_size = px(style::kBigNumber);
        auto& b = button(s, std::to_string(i), &grid, at, "", look, {});
        auto* bo = &b.game_object();
        b.on_click.add_listener([lp, bo] { lp->yx_chu_xi_jie(*bo); });
        build_record_card(s, b);
        l.buttons.push_back(&b);
    }
    auto& frame = node(s, "xuan_bg", &grid, RectLayout::fill());
    auto& fi = frame.add<Image>();
    fi.color = style::kSelection;
    fi.raycast_target = false;
    frame.set_active(false);
    l.xuan_bg = frame.ref();

    PageSlider p = build_page_slider(s, list_part, "", RectLayout::bottom_strip(pager_h),
                                     {.pages = li_shi_list::max_pages, .tip_width = px(90.0f)});
    attach_page_slider(p, l);
    turn_pages_by_wheel(grid, p);
    return l;
}

li_shi_xi_jie& build_detail(eng::Scene& s, eng::GameObject& content) {
    using namespace ui;
    auto& root = node(s, "li_shi_xi_jie", &content, RectLayout::fill());
    root.set_active(false);
    const float gap = px(style::grid(2));
    const float bar_h = px(style::kMinTouch + style::grid(2));
    auto& d = root.add<li_shi_xi_jie>();
    d.ui_sound = click_sound_prefab();
    auto* dp = &d;
    const float place = px(50.0f);
    d.ball_kuan = place;

    auto& time = label(s, "time_txt", &root, RectLayout::top_strip(bar_h), "", px(style::kBody), style::kInk);
    time.rich_text = false;
    time.bold = true;
    time.best_fit = true;
    d.time_txt = &time;

    // From the bottom: the pager, the buttons, the switches; the record's card
    // of rows takes what is left, framed in gold while locked.
    const float controls_h = 3.0f * bar_h + 3.0f * gap;
    const float rows_top = bar_h + gap;
    auto& frame = node(s, "lock_bian", &root, RectLayout::fill({-px(6.0f), controls_h - px(6.0f), -px(6.0f), rows_top - px(6.0f)}));
    card(frame, style::kWarm, false).raycast_target = false;
    frame.set_active(false);
    d.lock_bian = frame.ref();
    auto& rec = node(s, "tiao_bg", &root, RectLayout::fill({0.0f, controls_h, 0.0f, rows_top}));
    card(rec, style::kNeutral, false).raycast_target = false;
    // The rows in a view of their own: where a record has more rows than its
    // card holds at a readable size they scroll (the view then takes the
    // wheel; elsewhere the wheel turns the records).
    auto& view = node(s, "tiao_view", &rec, RectLayout::fill(Insets::all(gap)));
    view.add<Image>().color = glm::vec4(0.0f);
    view.add<RectMask>();
    RectLayout rows_at;
    rows_at.set_fixed({0.5f, 1.0f}, {0.0f, 0.0f});
    auto& rows = node(s, "tiao_all", &view, rows_at);
    auto& sv = view.add<ScrollView>();
    sv.set_content(*rows.get<RectTransform>());
    sv.set_enabled(false);
    d.tiao_all = rows.ref();
    d.tiao_view = view.ref();
    const eng::Prefab row_t = board_row_prefab(place, place);
    for (int i = 0; i < 7; ++i) {
        auto& row = s.instantiate(row_t, &rows);
        row.name = std::to_string(i);
        for (int j = 0; j < 10; ++j) {
            auto& f = build_ball_face(s, std::to_string(j), &row, RectLayout::centered({place, place}), px(style::kBody) * 0.9f);
            f.game_object().set_active(false);
        }
        row.set_active(false);
        d.all_tiao.push_back(row.ref());
    }
    auto& tip = label(s, "shan_tip", &rec, RectLayout::fill(), txt("history_deleted"), px(style::kTitle), style::kMuted);
    tip.game_object().set_active(false);
    d.shan_tip = tip.game_object().ref();
    // Over the foot of the record, or all of it where the record is short
    // (landscape); a tap puts it away.
    auto& why = node(s, "replay_why", &rec, RectLayout::bottom_strip(px(160.0f), gap, gap));
    why.add<OrientedRect>().landscape = RectLayout::fill(Insets::all(gap * 0.5f));
    card(why, style::kInk, true, px(18.0f));
    why.add<Button>().on_click.add_listener([w = &why] { w->set_active(false); });
    auto& why_txt = label(s, "replay_why_txt", &why, RectLayout::fill(Insets::all(gap)), txt("replay_other_version"),
                          px(style::kBody) * 0.85f, style::kWhite);
    why_txt.best_fit = true;
    why_txt.raycast_target = false;
    why.set_active(false);
    d.replay_why = why.ref();

    auto& sws = node(s, "xi_jie_switches", &root, RectLayout::bottom_strip(bar_h, 2.0f * (bar_h + gap)));
    // The lock's word is short in every language; the order's takes the room.
    RectLayout lock_at = RectLayout::column_of(0, 2, gap), sort_at = RectLayout::column_of(1, 2, gap);
    lock_at.anchor_max.x = sort_at.anchor_min.x = 0.4f;
    auto& lock = build_board_switch(s, "lock_tog", &sws, lock_at, txt("lock"));
    d.lock_tog = &lock;
    auto& sort = build_board_switch(s, "pai_xv_tog", &sws, sort_at, txt("sort_ascending"));
    d.pai_xv_tog = &sort;
    auto& btns = node(s, "xi_jie_buttons", &root, RectLayout::bottom_strip(bar_h, bar_h + gap));
    d.ball_name_btn = &button(s, "kai_name_bg", &btns, RectLayout::column_of(0, 4, gap), txt("names"), secondary_look(),
                              [dp] { dp->kai_name_bg(); });
    d.replay_btn = &button(s, "kai_replay", &btns, RectLayout::column_of(1, 4, gap), txt("history_replay"),
                           ButtonLook{style::kWarm, style::kInk, px(style::kBody)}, [dp] { dp->kai_replay(); });
    d.share_btn = &button(s, "share_li_shi", &btns, RectLayout::column_of(2, 4, gap), txt("share"), neutral_look(), {});
    d.shan_btn = &button(s, "sz_shan", &btns, RectLayout::column_of(3, 4, gap), txt("history_delete"),
                         destructive_look(), [dp] { dp->sz_shan(); });

    PageSlider p = build_page_slider(s, root, "xi_jie_", RectLayout::bottom_strip(bar_h), {.tip_width = px(90.0f)});
    attach_page_slider(p, d);
    turn_pages_by_wheel(rec, p);
    d.step_objs = {p.prev->game_object().ref(), p.next->game_object().ref(), p.slider->game_object().ref()};
    return d;
}

}  // namespace

LiShiSheet build_li_shi_sheet(eng::Scene& s, eng::GameObject& canvas) {
    using namespace ui;
    LiShiSheet out;
    out.parts = build_sheet(s, canvas, "li_shi", txt("history_title"));
    share_sheet_head(out.parts);  // the list's switch and delete-all go up there on a phone on its side
    auto& content = *out.parts.content;
    auto& detail = build_detail(s, content);
    auto& list = build_list(s, content);
    // The names of a record cover the detail, as the board's names cover the board.
    auto& names_root = node(s, "li_shi_names", &content, RectLayout::fill());
    auto& names = build_over_ball_name(s, names_root);
    names_root.add<FullWidthWhileShown>().sheet = out.parts.sheet;  // two columns of whole names on wide screens
    names_root.add<Image>().color = style::kCard;  // the record under it does not show through
    names_root.set_active(false);
    detail.name_bg = &names;
    detail.sheet = out.parts.sheet;
    detail.list_cs = &list;
    // Sharing a record: its texts are the shown record's (the detail fills them),
    // the names text while its names panel shows.
    auto& share = build_share(s, detail.game_object(), names_root.ref(), "share_ui_li_shi");
    share.link_source = [dp = &detail](bool with_names) -> std::optional<std::string> {
        const int index = li_shi_xi_jie::stored_index_of(dp->li_shi_ti, li_shi_xi_jie::li_shi_shu);
        const auto d = shared_draw_of_record(eng::rt().prefs(), index, with_names);
        return d ? link_of(*d) : std::nullopt;
    };
    if (detail.share_btn) {
        auto* sh = &share;
        detail.share_btn->interactable = true;
        detail.share_btn->on_click.add_listener([sh] { sh->PostScreenshot(); });
    }
    // The names cover the detail's share button: theirs shares the same way.
    names.share_btn->on_click.add_listener([sh = &share] { sh->PostScreenshot(); });
    list.xi_jie_all = detail.game_object().ref();
    auto* sheet = out.parts.sheet;
    detail.on_replay = [sheet] { sheet->close(); };

    auto* panel = out.parts.sheet->panel;
    auto* close = panel->find("li_shi_close");
    auto* dptr = &detail;
    auto& back = head_button(s, *panel, "back_to_list", gfx::Icon::Back, [dptr] { dptr->back_to_list(); });
    back.set_active(false);
    list.xi_jie_uis = back.ref();
    if (close) list.xi_jie_ui_back = close->ref();
    auto* title = out.parts.title;
    list.on_view = [title](bool detail_shown) {
        if (title) title->text = txt(detail_shown ? "history_record" : "history_title");
    };
    out.list = &list;
    out.detail = &detail;
    list.game_object().set_active(true);
    return out;
}

}  // namespace plk
