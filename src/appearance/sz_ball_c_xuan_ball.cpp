/*
 * Copies the colours of one ball to others picked on a grid, and builds the panel for it. The
 * editor writes the source ball, its colours and the mode into static fields, then switches the
 * panel on; on_enable reads them, rebuilds the grid and hooks pointer handlers onto the new
 * buttons. Presses, sweeps and the rectangle change flags in balls_list and repaint buttons,
 * leaving the store untouched. save_date turns the flags into record entries, tells the editor and
 * closes the panel. A button's name is its ball number as text; huo_ball_shu maps that to the
 * index shared by flags and entries.
 */
#include "appearance/sz_ball_c_xuan_ball.hpp"

#include <string>

#include "appearance/ball_colors.hpp"
#include "appearance/ball_face.hpp"
#include "appearance/ball_xuan_qu.hpp"
#include "appearance/color_text.hpp"
#include "appearance/sz_ball_list_balls.hpp"
#include "appearance/sz_color_ui.hpp"
#include "core/text_util.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/prefs/store.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/orientation.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "engine/ui/sheet.hpp"
#include "engine/gfx/sprites.hpp"
#include "engine/ui/ui_context.hpp"
#include "engine/ui/text.hpp"
#include "settings/click_sound.hpp"
#include "settings/sound_by_pt.hpp"
#include "settings/texts/texts.hpp"

namespace plk {

// Mode, source ball and source colours keep their last values between openings, so the editor has
// to write them before it switches the panel on.
sz_lei sz_ball_c_xuan_ball::sz_lei_ti = sz_lei::BALL_COLOR;
std::array<bool, 152> sz_ball_c_xuan_ball::balls_list{};
std::vector<std::string> sz_ball_c_xuan_ball::balls_color_list;
int sz_ball_c_xuan_ball::xuan_ball_shu = 0;
glm::vec4 sz_ball_c_xuan_ball::xuan_color = kDefaultBallColor;
glm::vec4 sz_ball_c_xuan_ball::xuan_txt_color = kDefaultLabelColor;
glm::vec4 sz_ball_c_xuan_ball::xuan_txt_out_color = kDefaultOutlineColor;

namespace {

constexpr float kUnselectedAlpha = 0.28f;
const glm::vec4 kRimPlain{0.16f, 0.19f, 0.30f, 0.16f};

// An index outside the cached record gives an empty entry, so painting a button does not depend on
// how long the record is.
std::string cached_entry(int index) {
    const auto& l = sz_ball_c_xuan_ball::balls_color_list;
    return index >= 0 && static_cast<std::size_t>(index) < l.size() ? l[static_cast<std::size_t>(index)] : std::string();
}

// 152 is the size of balls_list: an index from 0 to 151 may be used on it directly.
bool in_range(int index) { return index >= 0 && index < 152; }

// Covers the number grid and both letter grids, whichever page is showing. Destroyed buttons are
// skipped because a rebuild leaves the old ones among the children until the frame ends.
template <typename Fn>
void each_button(const sz_ball_list_balls& list, Fn fn) {
    for (const eng::Ref* r : {&list.all_balls_pa, &list.zm_da_pa, &list.zm_xiao_pa})
        if (auto* pa = eng::get(*r))
            for (auto& b : pa->children())
                if (!b->destroyed()) fn(*b);
}

glm::vec4 with_alpha(glm::vec4 c, float a) { return {c.r, c.g, c.b, a}; }

}  // namespace

// Letter balls have negative numbers, so the number in the name cannot index the flags itself and
// goes through huo_ball_shu first.
int sz_ball_c_xuan_ball::huo_xuan_shu_by_name(std::string_view i_name) { return huo_ball_shu(parse_int(i_name)); }

// Previews on one button what save_date would store for it. It has to follow the same split
// between the modes and the same exception for the source ball; change one and the other must
// change too.
void sz_ball_c_xuan_ball::Sz_balls_by_lei(bool i_is_xuan, std::string_view i_date, eng::GameObject& i_tu) {
    auto* face = i_tu.get<ball_face>();
    if (!face || !face->image) return;
    const bool source = i_tu.name == std::to_string(xuan_ball_shu);
    const ball_colors stored = colors_of_entry(i_date);
    auto paint_label = [&](glm::vec4 text, glm::vec4 outline) {
        if (!face->label) return;
        face->label->color = text;
        face->label->outline_color = outline;
    };
    if (i_is_xuan) {
        // In ball colour mode a selected ball takes the new face colour and keeps its own label.
        // The source ball shows its label colours from the pickers as well, since saving writes
        // its three colours together.
        if (sz_lei_ti == sz_lei::BALL_COLOR) {
            face->image->color = xuan_color;
            if (source) paint_label(xuan_txt_color, xuan_txt_out_color);
        } else {
            // In label mode the face stays the ball's own, brought back to full alpha after the
            // dimming below.
            face->image->color = source ? xuan_color : with_alpha(stored.ball, 1.0f);
            paint_label(xuan_txt_color, xuan_txt_out_color);
        }
    } else {
        face->image->color = with_alpha(stored.ball, kUnselectedAlpha);
        // Labels are put back just where selecting may have changed them: on balls in label mode,
        // and on the source ball in both modes.
        if (sz_lei_ti == sz_lei::BALL_TXT_COLOR || source) paint_label(stored.text, stored.outline);
    }
    // Selected balls carry the accent ring.
    if (auto* rim = face->image->game_object().find("rim"))
        if (auto* img = rim->get<ui::Image>()) img->color = i_is_xuan ? ui::style::kSecondary : kRimPlain;
}

// Without a grid there is nothing to fill. The order matters: the list is rebuilt first because
// the handlers sit on its buttons, and the entries are read before painting because each button is
// painted from that cache.
void sz_ball_c_xuan_ball::on_enable() {
    if (!list_ball_cs) return;
    if (auto* t = game_object().find("xuan_ball_title"))
        if (auto* text = t->get<ui::Text>())
            text->text = txt(sz_lei_ti == sz_lei::BALL_COLOR ? "apply_ball_title" : "apply_label_title");
    list_ball_cs->sz_ball_list_ui();
    balls_color_list = split_colors_record(read_colors_record(eng::rt().prefs()));
    balls_list.fill(false);
    const std::string source = std::to_string(xuan_ball_shu);
    auto* self = this;
    each_button(*list_ball_cs, [&](eng::GameObject& b) {
        // The source ball starts selected and the rest dimmed; its flag is set below to match, so
        // saving at once stores the source alone.
        const bool is_source = b.name == source;
        Sz_balls_by_lei(is_source, cached_entry(huo_xuan_shu_by_name(b.name)), b);
        auto& h = b.add<ui::PointerHandler>();
        eng::GameObject* ball = &b;
        h.on_press = [self, ball](const ui::PointerEvent&) { self->on_ball_pointer(*ball, true); };
        h.on_enter = [self, ball](const ui::PointerEvent&) { self->on_ball_pointer(*ball, false); };
    });
    const int src = huo_ball_shu(xuan_ball_shu);
    if (in_range(src)) balls_list[static_cast<std::size_t>(src)] = true;
    // A press in the frame of opening must not be taken for a repeat from an earlier opening.
    last_ball_.reset();
    last_frame_ = -1;
}

void sz_ball_c_xuan_ball::on_disable() {
    if (list_ball_cs) list_ball_cs->shan_list_balls();
    if (auto* sel = game_object().get_in_children<ball_xuan_qu>(true)) sel->close();
}

void sz_ball_c_xuan_ball::on_ball_pointer(eng::GameObject& ball, bool is_press) {
    const long frame = eng::time().frame;
    // When a touch lands, the enter may arrive before the press. If the enter toggled ball 7 in
    // frame 120, its press in frame 120 stops here; otherwise the second toggle would undo the
    // first.
    if (is_press && eng::get(last_ball_) == &ball && last_frame_ == frame) return;
    if (!is_press && !pointer_held()) return;  // hovering alone selects nothing
    last_ball_ = ball.ref();
    last_frame_ = frame;
    sz_balls_list(ball);
}

// Flips the flag, so sweeping back over a ball while held deselects it again. The sound follows
// the new state.
void sz_ball_c_xuan_ball::sz_balls_list(eng::GameObject& i_tu) {
    if (!pointer_held()) return;
    const int index = huo_xuan_shu_by_name(i_tu.name);
    if (!in_range(index)) return;
    auto& flag = balls_list[static_cast<std::size_t>(index)];
    flag = !flag;
    const eng::Prefab& sound = flag ? xuan_sound : unxuan_sound;
    if (sound) scene().instantiate(sound);
    Sz_balls_by_lei(flag, cached_entry(index), i_tu);
}

// Sets the flag instead of flipping it, so a rectangle that reports the same ball repeatedly
// leaves it in the same state.
void sz_ball_c_xuan_ball::sz_list(eng::GameObject& i_tu, bool i_is_add) {
    const int index = huo_xuan_shu_by_name(i_tu.name);
    if (!in_range(index)) return;
    balls_list[static_cast<std::size_t>(index)] = i_is_add;
    Sz_balls_by_lei(i_is_add, cached_entry(index), i_tu);
}

void sz_ball_c_xuan_ball::save_date() {
    auto& prefs = eng::rt().prefs();
    // Afresh, and at least 152 entries so every flag has its entry.
    auto entries = split_colors_record(padded_colors_record(read_colors_record(prefs)));
    const int source = huo_ball_shu(xuan_ball_shu);
    // Flags and entries share their index. Unselected entries, and those past the flags, are
    // joined back as they were read.
    for (std::size_t i = 0; i < entries.size() && i < balls_list.size(); ++i) {
        if (!balls_list[i]) continue;
        const ball_colors stored = colors_of_entry(entries[i]);
        ball_colors out{xuan_color, xuan_txt_color, xuan_txt_out_color};
        // The source ball gets its three colours whatever the mode; another ball gets just the
        // part the mode names. With source 7 and ball 12 selected in ball colour mode, 12 takes
        // the new face colour but keeps its stored label and outline.
        if (static_cast<int>(i) != source) {
            if (sz_lei_ti == sz_lei::BALL_COLOR)
                out = {xuan_color, stored.text, stored.outline};
            else
                out = {stored.ball, xuan_txt_color, xuan_txt_out_color};
        }
        entries[i] = color_entry(out);
    }
    prefs.set_string(colors_record_key(), join(entries, std::string(1, kColorEntrySeparator)));
    // The editor rebuilds its own list (keeping its ring on the chosen ball).
    if (on_saved)
        on_saved();
    else if (list_ball_root_cs)
        list_ball_root_cs->sz_ball_list_ui();
    close();
}

// Switching the object off leads to on_disable, which drops the buttons and closes the rectangle.
void sz_ball_c_xuan_ball::close() { game_object().set_active(false); }

// The buttons' callbacks hold plain pointers to the panel, grid and rectangle, all of them built
// under this panel. root_list is the editor's grid and is just remembered.
sz_ball_c_xuan_ball& build_apply_panel(eng::Scene& s, eng::GameObject& card, sz_ball_list_balls& root_list) {
    using namespace ui;
    using style::px;
    auto& panel = node(s, "sz_ball_c_xuan_ball", &card, RectLayout::fill());
    auto& face = panel.add<Image>();  // covers the editor and takes its pointers
    face.color = style::kCard;
    if (auto* sp = context().sprites) {
        face.sprite = Sprite::borrow(sp->rounded_rect, sp->rounded_rect_border);
        face.type = ImageType::Sliced;
    }
    auto& apply = panel.add<sz_ball_c_xuan_ball>();
    apply.list_ball_root_cs = &root_list;
    apply.xuan_sound = pitched_click_prefab("xuan_sound", kSelectPitch);
    apply.unxuan_sound = pitched_click_prefab("unxuan_sound", kDeselectPitch);
    auto* self = &apply;

    const float head = px(style::kMinTouch + style::grid(3));
    auto& title = label(s, "xuan_ball_title", &panel,
                        RectLayout::top_strip(head, px(style::grid(2)), head + px(style::grid(5))), "",
                        px(style::kTitle), style::kInk);
    title.bold = true;
    title.best_fit = true;
    title.min_font_size = px(style::kLeastReadable);
    RectLayout back_at;
    back_at.set_fixed({0.0f, 1.0f}, {px(style::kMinTouch + style::grid(1)), px(style::kMinTouch + style::grid(1))},
                      {px(style::grid(3)) + px(style::kMinTouch) * 0.5f, -px(style::grid(2)) - px(style::kMinTouch) * 0.5f});
    icon_button(s, "sz_ball_c_xuan_ball_back", &panel, back_at, gfx::Icon::Back, [self] { self->close(); });

    auto& content = node(s, "xuan_ball_content", &panel,
                         RectLayout::fill({px(style::grid(3)), px(style::grid(3)), px(style::grid(3)), head + px(style::grid(3))}));
    // Upright: the page tabs over the area modes, two rows of two; wide: one row
    // of four. Every label at the same size.
    const float row_h = 88.0f, gap = 16.0f, hint_h = 104.0f;
    // Counted from the bottom: save row 88, gap 16, hint 104, gap 16, so the grid starts at 224.
    // Its top inset is 208 upright (two rows of 88 and two gaps) and 120 wide.
    const float bottom = row_h + gap + hint_h + gap;
    auto& area = node(s, "xuan_ball_area", &content, RectLayout::fill({0.0f, bottom, 0.0f, 2.0f * row_h + 2.0f * gap}));
    area.add<OrientedRect>().landscape = RectLayout::fill({0.0f, bottom, 0.0f, row_h + 2.0f * gap});
    ball_list_look look;
    auto& list = build_ball_list(s, area, RectLayout::fill(), look);
    apply.list_ball_cs = &list;
    auto& rect = build_ball_xuan_qu(s, area, list);
    rect.xuan_sound = pitched_click_prefab("xuan_sound", kSelectPitch);
    rect.unxuan_sound = pitched_click_prefab("unxuan_sound", kDeselectPitch);
    // The rectangle reports the balls it covers here, so both ways of selecting end in the same
    // flags and painting.
    rect.sz_list = [self](eng::GameObject& b, bool add) { self->sz_list(b, add); };

    auto& row = node(s, "xuan_ball_tabs", &content, RectLayout::top_strip(2.0f * row_h + gap));
    row.add<OrientedRect>().landscape = RectLayout::top_strip(row_h);
    auto* lp = &list;
    auto* rp = &rect;
    struct Tab {
        const char* name;
        const char* text;
        std::function<void()> fn;
    } tabs[] = {{"xuan_numbers", "colour_numbers", [lp] { lp->show_letters(false); }},
                {"xuan_letters", "colour_letters", [lp] { lp->show_letters(true); }},
                {"xuan_qu_jia", "rect_add", [rp] { rp->sz_is_add(true); }},
                {"xuan_qu_jian", "rect_remove", [rp] { rp->sz_is_add(false); }}};
    for (int i = 0; i < 4; ++i) {
        RectLayout upright = RectLayout::column_of(i % 2, 2, gap);
        // The upright row is 192 high, so each half has 96. Taking off 8 leaves a button 88 high,
        // and the shift of 4 moves it to the outer edge, which leaves 16 between the two rows.
        upright.anchor_min.y = i < 2 ? 0.5f : 0.0f;
        upright.anchor_max.y = i < 2 ? 1.0f : 0.5f;
        upright.size_delta.y = -gap * 0.5f;
        upright.anchored_position.y = i < 2 ? gap * 0.25f : -gap * 0.25f;
        auto& cell = node(s, std::string(tabs[i].name) + "_cell", &row, upright);
        cell.add<OrientedRect>().landscape = RectLayout::column_of(i, 4, gap);
        ButtonLook look_i = i < 2 ? neutral_look() : secondary_look();
        look_i.text_size = px(style::kBody) * 0.8f;
        button(s, tabs[i].name, &cell, RectLayout::fill(), txt(tabs[i].text), look_i, tabs[i].fn);
    }
    auto& hint = label(s, "xuan_ball_hint", &content, RectLayout::bottom_strip(hint_h, row_h + gap), txt("apply_hint"),
                       px(style::kBody) * 0.8f, style::kMuted);
    hint.best_fit = true;
    hint.min_font_size = px(style::kLeastReadable);
    button(s, "save_date", &content, RectLayout::bottom_strip(row_h), txt("apply_save"), primary_look(),
           [self] { self->save_date(); });
    // Hidden until the editor switches it on, which is what runs on_enable with the colours handed
    // over.
    panel.set_active(false);
    return apply;
}

}  // namespace plk
