/*
 * Builds and runs a paged list that shows the balls beside their stored names and colours. The
 * builder makes one fixed set of rows, wires the pager to the component while the root is
 * inactive, then activates it. Enabling collects those rows and opens page 1; from then on the
 * slider and the step buttons both end in sz_list, which refills the same row objects from the
 * preferences store. ye_shu holds the page shown, and the row count sets how far one page
 * advances.
 */
#include "appearance/cha_name.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "appearance/ball_colors.hpp"
#include "appearance/ball_names.hpp"
#include "core/ball_numbers.hpp"
#include "core/player_names.hpp"
#include "engine/core/scene.hpp"
#include "engine/gfx/sprites.hpp"
#include "engine/prefs/store.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/page_slider.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/orientation.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/style.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_context.hpp"

namespace plk {

namespace {

// List position p to ball: numbers first, then a..z, then A..Z.
int ball_at_position(int p) { return p < player_names::shu_zhong_shu ? p : -(p - (player_names::shu_zhong_shu - 1)); }

}  // namespace

// Rounds up so a part-filled last page counts: 152 balls in rows of 10 give (152 + 9) / 10 = 16.
// No rows still gives one page, which also keeps the division from dividing by zero.
int cha_name::page_count(int rows) {
    if (rows <= 0) return 1;
    return (ball_entry_count + rows - 1) / rows;
}

// The listener is added just here and only if hua_tiao is already set, so the slider must be
// attached before the component wakes.
void cha_name::awake() {
    if (hua_tiao) hua_tiao->on_value_changed.add_listener([this](float v) { sz_slider(v); });
}

void cha_name::on_enable() {
    // The component can be enabled more than once; without the clear, the old refs would stay and
    // double the row count that sz_list pages by.
    name_s.clear();
    if (auto* pa = eng::get(names_p))
        for (auto& c : pa->children())
            if (!c->destroyed()) name_s.push_back(c->ref());
    da_kai_ui();
}

void cha_name::da_kai_ui() {
    if (jia_btn) jia_btn->interactable = true;
    if (jian_btn) jian_btn->interactable = false;
    sz_list(1);
    // sz_list(1) has already filled the rows, so the slider is moved without going through
    // sz_slider.
    ui::set_slider_silently(*this, 1.0f);
}

void cha_name::sz_list(int i_ye_shu) {
    // The rows follow the page returned here, not the one asked for, since the request may lie
    // outside the range.
    ye_shu = ui::show_page(ui::parts_of(*this), i_ye_shu, ui::page_range(hua_tiao, {1, 1}));

    auto& store = eng::rt().prefs();
    // Both records are read again on every fill, so a stored change shows at the next page turn.
    // The split vectors must outlive the loop, because the entry lookups return views into them.
    const auto names = split_names_record(read_names_record(store));
    const auto colors = split_colors_record(read_colors_record(store));
    const int rows = static_cast<int>(name_s.size());
    for (int i = 0; i < rows; ++i) {
        auto* row = eng::get(name_s[static_cast<std::size_t>(i)]);
        if (!row) continue;
        // Counted from i, so a missing row leaves a gap and does not shift the others. With 10
        // rows, page 16 starts at 0 + 10 * 15 = 150: two rows show Y and Z, and positions 152 to
        // 159 are hidden.
        const int p = i + rows * (ye_shu - 1);
        row->name = std::to_string(p);
        if (p >= ball_entry_count) {
            row->set_active(false);
            continue;
        }
        // Needed when turning back from a last page that hid this row.
        row->set_active(true);
        // With 100 numbers, position 99 is ball 99, position 100 gives -(100 - 99) = -1, ball a,
        // and position 151 gives -52, ball Z.
        const int ball = ball_at_position(p);
        const std::string label = ball_label(ball);
        const ball_colors c = colors_of_entry(entry_for_ball(colors, ball));
        if (auto* disc = row->find("ball_bg/ball"))
            if (auto* img = disc->get<ui::Image>()) img->color = c.ball;
        if (auto* t = row->find("ball_bg/ball/Text"))
            if (auto* text = t->get<ui::Text>()) {
                text->text = label;
                text->color = c.text;
                text->outline_color = c.outline;
            }
        if (auto* t = row->find("txt_bg/Text"))
            if (auto* text = t->get<ui::Text>()) {
                const std::string_view name = name_for_ball(names, ball);
                text->text = name.empty() ? label : std::string(name);
                // An unnamed ball's label is quieter than a name.
                text->color = name.empty() ? ui::style::kMuted : ui::style::kInk;
            }
    }
}

void cha_name::sz_slider(float i_shu) {
    if (!is_sz) return;
    // A slider value between two pages counts as the lower one: 3.9 shows page 3.
    sz_list(static_cast<int>(std::floor(i_shu)));
}

void cha_name::jia_jian_ye_shu(int i_shu) {
    // Kept because sz_list overwrites ye_shu: stepping on from page 3 makes it 4, and adding i_shu
    // again would send the slider to 5.
    const int p = ye_shu;
    sz_list(p + i_shu);
    ui::set_slider_silently(*this, static_cast<float>(p + i_shu));
}

namespace {

using ui::style::px;

// One row: the ball in its colours on the left, its name on a soft strip beside it.
eng::GameObject& build_row(eng::Scene& s, eng::GameObject& parent, int i) {
    using namespace ui;
    const float gap = px(style::grid(1));
    // Landscape reads down the first column first, as the balls are numbered.
    const ListCell cell = list_cell(i, kNameRowsPerPage, gap, {gap * 2.0f, gap * 0.75f}, ColumnOrder::DownFirst);
    auto& row = node(s, std::to_string(i), &parent, cell.portrait);
    row.add<OrientedRect>().landscape = cell.landscape;
    const float ball_w = px(style::kMinTouch + style::grid(1));
    // The names ball_bg, ball, Text and txt_bg form the paths sz_list looks up. A renamed node is
    // skipped there without an error and keeps its empty text or plain colour.
    auto& bg = node(s, "ball_bg", &row, RectLayout::left_column(ball_w));
    auto& disc = node(s, "ball", &bg, RectLayout::fill());
    auto& img = disc.add<Image>();
    img.preserve_aspect = true;
    img.raycast_target = false;
    auto* sp = context().sprites;
    if (sp) img.sprite = Sprite::borrow(sp->circle);
    auto& t = label(s, "Text", &disc, RectLayout::fill({4.0f, 4.0f, 4.0f, 4.0f}), "", px(style::kBody), kDefaultLabelColor);
    t.rich_text = false;
    t.bold = true;
    t.wrap = false;
    t.best_fit = true;
    t.min_font_size = px(style::kLeastReadable);
    t.outline = true;
    t.outline_width = 2.5f;
    // Without shared sprites the row is still built, with no circle picture and no rim.
    if (sp) {
        auto& rim = node(s, "rim", &disc, RectLayout::fill()).add<Image>();
        rim.sprite = Sprite::borrow(sp->ring);
        rim.preserve_aspect = true;
        rim.color = {0.16f, 0.19f, 0.30f, 0.16f};
        rim.raycast_target = false;
    }
    // The left inset is the ball column plus the gap, so the strip begins just past the ball.
    auto& strip = node(s, "txt_bg", &row, RectLayout::fill({ball_w + gap, 0.0f, 0.0f, 0.0f}));
    card(strip, style::kNeutral, false, px(12.0f)).raycast_target = false;
    auto& name = label(s, "Text", &strip, RectLayout::fill({px(style::grid(2)), 0.0f, px(style::grid(2)), 0.0f}), "",
                       px(style::kBody), style::kInk, TextAnchor::MiddleLeft);
    name.rich_text = false;  // a name shows as typed
    // A long name wraps onto a second line (each row has room for two) and
    // shrinks no further than can be read.
    name.wrap = true;
    name.best_fit = true;
    name.min_font_size = px(style::kLeastReadable);
    return row;
}

}  // namespace

cha_name& build_cha_name(eng::Scene& s, eng::GameObject& parent, const ui::RectLayout& layout) {
    using namespace ui;
    auto& root = node(s, "cha_name", &parent, layout);
    // Wired first, shown after: its show step collects the rows.
    root.set_active(false);
    const float pager_h = px(style::kMinTouch + style::grid(2));
    const float gap = px(style::grid(2));
    auto& rows = node(s, "names_p", &root, RectLayout::fill({0.0f, pager_h + gap, 0.0f, 0.0f}));
    for (int i = 0; i < kNameRowsPerPage; ++i) build_row(s, rows, i);

    auto& ch = root.add<cha_name>();
    ch.names_p = rows.ref();
    // The page count comes from the same constant as the rows built above; if the two differed,
    // the last balls would be out of reach or blank pages would appear.
    const PageSlider pager = build_page_slider(s, root, "", RectLayout::bottom_strip(pager_h),
                                               {.pages = cha_name::page_count(kNameRowsPerPage)});
    attach_page_slider(pager, ch);
    turn_pages_by_wheel(rows, pager);
    root.set_active(true);
    return ch;
}

}  // namespace plk
