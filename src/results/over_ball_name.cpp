/*
 * Shows the balls of one glass at a time with their names, for the board on screen or for a
 * history record. With li_shi set, result, names and colours come from that record; otherwise the
 * result is the machine's, and the names and colours are the replay's or the stored ones.
 * kai_name_bg() sets up the tabs and fills the first glass a frame later; after that the tabs and
 * the sort switch go through sz_name_list(). That method also writes the text to share into
 * copy_jg_txt::ball_names_txt. lay_out() places every part again each frame.
 */
#include "results/over_ball_name.hpp"

#include <algorithm>

#include "appearance/ball_colors.hpp"
#include "appearance/ball_names.hpp"
#include "core/ball_numbers.hpp"
#include "core/layers.hpp"
#include "core/show_over.hpp"
#include "core/text_util.hpp"
#include "engine/core/scene.hpp"
#include "engine/gfx/icons.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/camera_canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/sheet.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/gfx/sprites.hpp"
#include "engine/ui/ui_context.hpp"
#include "machine/camera_0.hpp"
#include "results/board_parts.hpp"
#include "results/copy_jg_txt.hpp"
#include "results/jie_tu_over.hpp"
#include "results/pai_xv.hpp"
#include "settings/click_sound.hpp"
#include "settings/texts/texts.hpp"
#include "machine/draw_tape.hpp"
#include "results/glass_labels.hpp"

namespace plk {

namespace {

using ui::style::px;

constexpr int kTabs = 7;   // a plan has at most seven glasses
constexpr int kRows = 8;   // a glass makes at most eight picks
// The card's width when built; lay_out() replaces it with one that fits the panel's area.
constexpr float kCardWidth = 940.0f;
constexpr float kMargin = 48.0f;
constexpr float kHeadH = 96.0f;
constexpr float kTabW = 104.0f;
constexpr float kTabH = 88.0f;
// Seven tabs with their gaps take 7 * (104 + 14) = 826 units, within the 940 - 2 * 48 = 844
// between the card's margins.
constexpr float kTabGap = 14.0f;
constexpr float kSwitchH = 96.0f;  // over the 88-unit touch minimum, with room for rounding
constexpr float kSwitchW = 640.0f;
constexpr float kRowH = 136.0f;     // a name of 26 characters over two lines
constexpr float kBallH = 104.0f;
constexpr float kRowGap = 16.0f;
constexpr float kColumnGap = 40.0f;
constexpr float kButtonH = 104.0f;  // the share button, as tall as the board's
constexpr float kButtonGap = 32.0f;
constexpr float kShareW = 360.0f;   // beside the title where the panel is short
constexpr float kScreenMargin = 40.0f;

// A faint rim, so a white ball still shows on the white card.
constexpr glm::vec4 kRim{0.16f, 0.19f, 0.30f, 0.16f};

ui::RectTransform* rect_of(eng::GameObject* g) { return g ? g->get<ui::RectTransform>() : nullptr; }

// Gives null when the row, the path or the text is absent, so callers need only one test.
ui::Text* text_at(eng::GameObject* row, const char* path) {
    auto* g = row ? row->find(path) : nullptr;
    return g ? g->get<ui::Text>() : nullptr;
}

// The sprite is borrowed from the UI context, not owned; without a sprite set the image gets an
// empty one.
ui::Sprite circle_sprite() {
    gfx::UiSprites* sp = ui::context().sprites;
    return sp ? ui::Sprite::borrow(sp->circle) : ui::Sprite{};
}

// One hidden row, waiting for a ball. sz_name_list() finds its parts by the paths "ball_bg/ball",
// "ball_bg/ball/Text" and "txt_bg/Text", so the names given here must stay in step with it.
void build_name_row(eng::Scene& s, eng::GameObject& parent, int i) {
    using namespace ui;
    auto& row = node(s, std::to_string(i), &parent, RectLayout::top_strip(kRowH));
    RectLayout disc;
    disc.set_fixed({0.0f, 0.5f}, {kBallH, kBallH});
    auto& bg = node(s, "ball_bg", &row, disc);
    auto& rim = bg.add<Image>();
    rim.sprite = circle_sprite();
    rim.color = kRim;
    rim.raycast_target = false;
    // The ball is inset by 5 units on each side, and the part of the disc left uncovered is the
    // rim.
    auto& ball = node(s, "ball", &bg, RectLayout::fill(Insets::all(5.0f)));
    auto& face = ball.add<Image>();
    face.sprite = circle_sprite();
    face.raycast_target = false;
    auto& label_t = label(s, "Text", &ball, RectLayout::fill(Insets::all(8.0f)), "", px(style::kBody) * 1.15f,
                          kDefaultLabelColor);
    label_t.rich_text = false;
    label_t.bold = true;
    label_t.wrap = false;
    label_t.best_fit = true;
    label_t.min_font_size = px(style::kLeastReadable);
    label_t.outline = true;
    label_t.outline_width = 3.0f;
    label_t.outline_color = kDefaultOutlineColor;

    // The name's field starts 20 units after the disc and takes the rest of the row, so it widens
    // with the column.
    auto& name_bg = node(s, "txt_bg", &row, RectLayout::fill({kBallH + 20.0f, 4.0f, 0.0f, 4.0f}));
    card(name_bg, style::kNeutral, false, px(18.0f)).raycast_target = false;
    auto& name = label(s, "Text", &name_bg, RectLayout::fill({28.0f, 0.0f, 20.0f, 0.0f}), "", px(style::kBody),
                       style::kInk, TextAnchor::MiddleLeft);
    // What a user typed: never read as markup. A long one takes a second line.
    name.rich_text = false;
    name.wrap = true;
    name.best_fit = true;
    name.min_font_size = px(style::kLeastReadable);
    row.set_active(false);
}

}  // namespace

// Takes the rows in child order, because ball i goes into row i. These are plain pointers, so the
// list is made anew before each filling, without destroyed children.
void over_ball_name::refill_name_list() {
    name_list.clear();
    if (auto* p = eng::get(names_p))
        for (auto& c : p->children())
            if (!c->destroyed()) name_list.push_back(c.get());
}

void over_ball_name::sz_date() { ensure_names_record(eng::rt().prefs()); }

// Opens the panel at its first glass. For a board it hides the board and remembers it for
// guan_name_bg(); for a record it leaves over_balls empty, so closing brings no board up.
void over_ball_name::kai_name_bg() {
    refill_name_list();
    over_balls.reset();
    if (!li_shi) {
        sz_date();
        if (auto* board = scene().find("/UI_S_over(Clone)")) {
            over_balls = board->ref();
            board->set_active(false);
        }
    }
    // Glasses are parted by "_" and the balls in one by "*": "3*7_12" is two glasses, the first
    // with two balls and the second with one.
    const int glasses = static_cast<int>(split(li_shi ? li_shi->jg : camera_0::jg_shu, '_').size());
    const std::string links = li_shi ? li_shi->links : draw_tape::draw_plan().links;
    for (auto& t : name_ball_all)
        if (auto* g = eng::get(t)) g->set_active(false);
    // Glasses beyond the tabs that were built get no tab.
    const int shown = std::min(glasses, static_cast<int>(name_ball_all.size()));
    // A linked glass's longer label widens the tabs as far as the strip of all
    // seven allows, so it reads at the size of the others.
    bool longer = false;
    for (int i = 0; i < shown; ++i) longer = longer || glass_tab_label(links, i).size() > 2;
    // With 7 tabs the wide form gives 826 / 7 - 14 = 104, no gain; with 5 it gives 151.2; with 4
    // the limit of 1.5 * 104 = 156 holds. With no tab shown, longer is false and the division by
    // shown is not reached.
    const float tab_w =
        longer ? std::min(kTabW * 1.5f, static_cast<float>(kTabs) * (kTabW + kTabGap) / static_cast<float>(shown) - kTabGap)
               : kTabW;
    for (int i = 0; i < shown; ++i) {
        auto* g = eng::get(name_ball_all[static_cast<std::size_t>(i)]);
        if (!g) continue;
        g->set_active(true);
        // The shown tabs centred in their strip.
        if (auto* r = rect_of(g)) {
            r->size_delta.x = tab_w;
            // Offsets from the strip's middle: three tabs 104 wide stand at -118, 0 and 118.
            r->anchored_position.x = (static_cast<float>(i) - static_cast<float>(shown - 1) * 0.5f) * (tab_w + kTabGap);
        }
        if (auto* t = text_at(g, "label")) t->text = glass_tab_label(links, i);
    }
    // The rows are filled only in the next frame; until then the last glass's balls must not show.
    for (auto* row : name_list) row->set_active(false);
    lay_out();
    start_routine(kai_name_bg_0());
}

// Fills the first glass one frame after opening, when the tabs are switched on and in their places
// for place_marker() to measure. It sets the index itself, since sz_name_ke_shu(0) would play the
// click and then return early if 0 was already chosen.
eng::Routine over_ball_name::kai_name_bg_0() {
    co_await eng::next_frame();
    name_ke_shu = 0;
    sz_name_list(0);
    place_marker(0);
}

// Brings back the board that kai_name_bg() hid, if there was one, and hides the panel without
// destroying it.
void over_ball_name::guan_name_bg() {
    if (ui_sound) scene().instantiate(ui_sound);
    if (auto* board = eng::get(over_balls)) board->set_active(true);
    game_object().set_active(false);
}

// Each press clicks, even on the glass already shown, but that one is not filled again. A negative
// index counts as the first glass.
void over_ball_name::sz_name_ke_shu(int i_ke_shu) {
    if (ui_sound) scene().instantiate(ui_sound);
    if (i_ke_shu < 0) i_ke_shu = 0;
    if (i_ke_shu == name_ke_shu) return;
    name_ke_shu = i_ke_shu;
    sz_name_list(i_ke_shu);
    place_marker(i_ke_shu);
}

// The switch's value is not needed here: pai_xv_txt() reads the toggle itself while the list is
// filled.
void over_ball_name::sz_pai_xv(bool) { sz_name_list(name_ke_shu); }

// Without a toggle the order counts as unsorted.
std::string over_ball_name::pai_xv_txt(const std::string& i_s) const {
    auto* g = eng::get(pai_xv_tog);
    auto* t = g ? g->get<ui::Toggle>() : nullptr;
    return pai_xv::pai_xv_txt_over(i_s, t && t->is_on());
}

// Fills the rows and the text to share in one pass, so both hold the same balls in the same order.
void over_ball_name::sz_name_list(int i_ke_shu) {
    refill_name_list();
    auto& store = eng::rt().prefs();
    // A replay shows the names and colours its record was drawn with.
    const auto names = li_shi                    ? split_names_record(li_shi->names)
                       : draw_tape::replaying() ? split_names_record(draw_tape::replay_names())
                                                : split_names_record(read_names_record(store));
    // Cleared before the index is checked, so a glass that does not exist leaves no text of the
    // previous one to share.
    copy_jg_txt::ball_names_txt.clear();
    const auto glasses = split(li_shi ? li_shi->jg : camera_0::jg_shu, '_');
    if (i_ke_shu < 0 || static_cast<std::size_t>(i_ke_shu) >= glasses.size()) return;
    const std::string entry = pai_xv_txt(glasses[static_cast<std::size_t>(i_ke_shu)]);
    // An empty glass (nothing left to draw) has no balls, not a ball 0.
    const auto balls = entry.empty() ? std::vector<std::string>{} : split(entry, '*');
    // Chosen by the same order of sources as the names, so one source's names never meet another's
    // colours.
    const auto colors = li_shi                    ? split_colors_record(li_shi->colors)
                        : draw_tape::replaying() ? split_colors_record(draw_tape::replay_colors())
                                                 : split_colors_record(read_colors_record(store));
    for (auto* row : name_list) row->set_active(false);
    std::string& out = copy_jg_txt::ball_names_txt;
    for (std::size_t i = 0; i < balls.size(); ++i) {
        // The line break goes before each ball but the first, so the text does not end in one.
        if (i > 0) out += copy_jg_txt::huan_hang_txt;
        if (i >= name_list.size()) continue;
        eng::GameObject* row = name_list[i];
        row->set_active(true);
        const int n = parse_int(balls[i]);
        row->name = std::to_string(n);
        // The ball's number is turned into its place in the colour record. A place outside the
        // record leaves c at its default colours.
        const int e = ball_entry_index(n);
        const std::string label = ball_label(n);
        ball_colors c;
        if (e >= 0 && static_cast<std::size_t>(e) < colors.size()) c = colors_of_entry(colors[static_cast<std::size_t>(e)]);
        if (auto* t = text_at(row, "ball_bg/ball/Text")) {
            t->text = label;
            t->color = c.text;
            t->outline_color = c.outline;
        }
        if (auto* b = row->find("ball_bg/ball"))
            if (auto* img = b->get<ui::Image>()) img->color = c.ball;
        out += label;
        out += copy_jg_txt::name_jg_txt;
        // One string serves both the row and the shared text, so the two cannot differ.
        const std::string shown = copy_jg_txt::huo_xian_shi_name(n, names);
        if (auto* t = text_at(row, "txt_bg/Text")) t->text = shown;
        out += shown;
    }
    // The number of rows sets the card's height and columns, so the layout is brought up to date
    // at once.
    lay_out();
}

// Moves the marker by the distance between its centre and the tab's: a marker at 100 and a tab at
// 336 give a step of 236. A second call for the same tab moves it by nothing.
void over_ball_name::place_marker(int i_ke_shu) {
    auto* marker = eng::get(name_ke_zhi);
    if (i_ke_shu < 0 || static_cast<std::size_t>(i_ke_shu) >= name_ball_all.size()) return;
    auto* tab = eng::get(name_ball_all[static_cast<std::size_t>(i_ke_shu)]);
    auto* mr = rect_of(marker);
    if (!marker || !tab || !mr) return;
    const glm::vec2 screen = ui::context().screen;
    auto te = ui::element_of(*tab, screen);
    auto me = ui::element_of(*marker, screen);
    if (!te || !me) return;
    // Same canvas, no scaling in between: canvas units are the parent's units.
    mr->anchored_position.x += te->canvas_center().x - me->canvas_center().x;
    // The chosen tab's number reads in the accent colour.
    for (std::size_t i = 0; i < name_ball_all.size(); ++i)
        if (auto* t = text_at(eng::get(name_ball_all[i]), "label"))
            t->color = static_cast<int>(i) == i_ke_shu ? ui::style::kPrimary : ui::style::kInk;
}

// Placing the parts each frame lets the panel follow a turned screen or a resized area without
// being told.
void over_ball_name::late_update() { lay_out(); }

// Works out the card from the area and the rows that are active, then picks one of three
// arrangements: compact, low or the full one. Each sets rows_top and card_h, which the shared end
// of the method uses.
void over_ball_name::lay_out() {
    auto* card_obj = game_object().find("name_bg");
    auto* card = rect_of(card_obj);
    auto* rows_p = rect_of(eng::get(names_p));
    const auto area_e = ui::element_of(game_object(), ui::context().screen);
    if (!card || !rows_p || !area_e) return;
    // What the panel has: the camera's view for a board's, the sheet's content for a record's.
    const glm::vec2 area = area_e->rect.size;
    std::vector<ui::RectTransform*> shown;
    for (auto* row : name_list)
        if (row->active_self())
            if (auto* r = rect_of(row)) shown.push_back(r);
    // An empty glass still counts as one row; with 0 lines rows_h would come out as -16.
    const int n = std::max<int>(1, static_cast<int>(shown.size()));
    // Upright: one column, the parts one under another. Wide: two columns of
    // rows; where it is also short (a phone on its side), the tabs share a row
    // with the sort switch and the share button sits beside the title.
    const bool wide = area.x > area.y;
    const bool low = wide && area.y < 1200.0f;
    const int cols = wide && n > 4 ? 2 : 1;
    // Rounds up: 7 balls in two columns make (7 + 1) / 2 = 4 lines, so 4 balls on the left and 3
    // on the right.
    const int lines = (n + cols - 1) / cols;
    const float width = wide ? std::min(area.x - 2.0f * kScreenMargin, cols == 2 ? 2200.0f : 1200.0f)
                             : std::min(area.x - 2.0f * kScreenMargin, 1000.0f);
    // An upright area 1080 wide gives a card of 1000 and an inner width of 904. A wide one of 2400
    // with two columns gives 2200 and 2104, so each column is (2104 - 40) / 2 = 1032.
    const float inner = width - 2.0f * kMargin;
    const float col_w = (inner - static_cast<float>(cols - 1) * kColumnGap) / static_cast<float>(cols);
    const float rows_h = static_cast<float>(lines) * kRowH + static_cast<float>(lines - 1) * kRowGap;
    const float tabs_w = static_cast<float>(kTabs) * (kTabW + kTabGap);

    // Assigns only the RectLayout part of the transform and leaves the rest of it alone; a part
    // that is absent is passed over.
    auto place = [](eng::GameObject* g, const ui::RectLayout& l) {
        if (auto* r = rect_of(g)) static_cast<ui::RectLayout&>(*r) = l;
    };
    eng::GameObject* title = card_obj->find("title");
    eng::GameObject* back = card_obj->find("guan_name_bg");
    eng::GameObject* tabs = card_obj->find("name_tabs");
    eng::GameObject* tog = eng::get(pai_xv_tog);
    eng::GameObject* share = share_btn ? &share_btn->game_object() : nullptr;
    const float head_top = kMargin * 0.5f;
    float rows_top = 0.0f;
    float card_h = 0.0f;
    ui::RectLayout back_at;
    back_at.set_fixed({0.0f, 1.0f}, {kHeadH, kHeadH}, {kMargin * 0.5f, -head_top});
    // Where even the upright layout runs out of height (a record's names in its
    // sheet), the title goes (the sheet says what this is) and the back button
    // sits before the tabs.
    const float tall_h = head_top + kHeadH + 16.0f + kTabH + 28.0f + kSwitchH + 32.0f + rows_h + kButtonGap + kButtonH + kMargin;
    // Eight rows take 8 * 136 + 7 * 16 = 1200 units and the other parts 564, so an upright area
    // under 1764 + 80 = 1844 goes compact.
    const bool compact = !wide && tall_h > area.y - 2.0f * kScreenMargin;
    if (title) title->set_active(!compact);
    if (compact) {
        const float switch_top = head_top + kTabH + 24.0f;
        // The rows start at 256 here, against 380 in the full arrangement.
        rows_top = switch_top + kSwitchH + 24.0f;
        card_h = rows_top + rows_h + kButtonGap + kButtonH + kMargin;
        back_at.set_fixed({0.0f, 1.0f}, {kTabH, kTabH}, {kMargin * 0.5f, -head_top});
        place(share, ui::RectLayout::bottom_strip(kButtonH, kMargin, kMargin, kMargin));
        // The left inset clears the back button. On a card of 1000 this leaves 1000 - 136 - 48 =
        // 816 units, and seven tabs need 812 without the last gap.
        place(tabs, ui::RectLayout::top_strip(kTabH + 16.0f, head_top, kMargin + kTabH, kMargin));
        ui::RectLayout sw;
        sw.set_fixed({0.5f, 1.0f}, {kSwitchW, kSwitchH}, {0.0f, -switch_top});
        place(tog, sw);
    } else if (low) {
        const float second = head_top + kHeadH + 12.0f;
        rows_top = second + kSwitchH + 24.0f;
        card_h = rows_top + rows_h + kMargin;
        place(title, ui::RectLayout::top_strip(kHeadH, head_top, kHeadH + kMargin, kShareW + kMargin * 1.5f));
        // The left inset is worked out so that exactly kShareW remains, ending at the right
        // margin.
        place(share, ui::RectLayout::top_strip(kHeadH, head_top, inner + kMargin - kShareW, kMargin));
        place(tabs, ui::RectLayout::top_strip(kTabH + 16.0f, second, kMargin, inner + kMargin - tabs_w));
        ui::RectLayout sw;
        sw.set_fixed({1.0f, 1.0f}, {kSwitchW, kSwitchH}, {-kMargin, -second});
        place(tog, sw);
    } else {
        const float tabs_top = head_top + kHeadH + 16.0f;
        const float switch_top = tabs_top + kTabH + 28.0f;
        rows_top = switch_top + kSwitchH + 32.0f;
        card_h = rows_top + rows_h + kButtonGap + kButtonH + kMargin;
        // The same inset on both sides keeps the title in the card's middle, though only the left
        // side holds a button.
        place(title, ui::RectLayout::top_strip(kHeadH, head_top, kHeadH + kMargin, kHeadH + kMargin));
        place(share, ui::RectLayout::bottom_strip(kButtonH, kMargin, kMargin, kMargin));
        place(tabs, ui::RectLayout::top_strip(kTabH + 16.0f, tabs_top, kMargin, kMargin));
        ui::RectLayout sw;
        sw.set_fixed({0.5f, 1.0f}, {kSwitchW, kSwitchH}, {0.0f, -switch_top});
        place(tog, sw);
    }
    place(back, back_at);
    // The height follows the rows, so a glass with fewer balls gets a shorter card.
    card->size_delta = {width, card_h};
    static_cast<ui::RectLayout&>(*rows_p) = ui::RectLayout::top_strip(rows_h, rows_top, kMargin, kMargin);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const int col = static_cast<int>(i) / lines;
        const int line = static_cast<int>(i) % lines;
        shown[i]->set_fixed({0.0f, 1.0f}, {col_w, kRowH},
                            {static_cast<float>(col) * (col_w + kColumnGap), -static_cast<float>(line) * (kRowH + kRowGap)});
    }
}

eng::Prefab over_ball_name_prefab() {
    return {"over_ball_name", [](eng::GameObject& root) {
                ui::world_canvas(root, kUiLayer);
                root.add<show_over>();
                {
                    auto& fit = root.add<eng::CameraCanvas>();
                    fit.distance = 9.0f;
                    fit.screen_units = true;
                }
                auto& p = build_over_ball_name(root.scene(), root);
                // The board is hidden while this shows, so the panel shares on its own;
                // it is active exactly while it shows, so the names text is shared.
                auto* sh = &build_share(root.scene(), root, root.ref(), "share_ui_names");
                p.share_btn->on_click.add_listener([sh] { sh->PostScreenshot(); });
            }};
}

// Builds the panel under a root that the caller has prepared, so it serves a canvas of its own as
// well as a place in another. lay_out() finds the title, back button and tabs by the names given
// here.
over_ball_name& build_over_ball_name(eng::Scene& s, eng::GameObject& root) {
                using namespace ui;
                auto& dim = node(s, "dim", &root, RectLayout::fill());
                dim.add<Image>().color = style::kDim;
                auto& panel = node(s, "name_bg", &root, RectLayout::centered({kCardWidth, 1200.0f}));
                card(panel, style::kCard);
                auto& p = root.add<over_ball_name>();
                p.ui_sound = click_sound_prefab();
                // The callbacks hold this pointer; the component sits on the root above their
                // buttons.
                auto* pp = &p;

                RectLayout back;
                back.set_fixed({0.0f, 1.0f}, {kHeadH, kHeadH}, {kMargin * 0.5f + kHeadH * 0.5f, -kMargin * 0.5f - kHeadH * 0.5f});
                auto& back_b = icon_button(s, "guan_name_bg", &panel, back, gfx::Icon::Back, [pp] { pp->guan_name_bg(); });
                if (auto* img = back_b.get<Image>()) img->color = style::kNeutral;
                auto& title = label(s, "title", &panel,
                                    RectLayout::top_strip(kHeadH, kMargin * 0.5f, kHeadH + kMargin, kHeadH + kMargin),
                                    txt("ball_names"), px(style::kTitle) * 1.1f, style::kInk);
                title.bold = true;
                title.best_fit = true;

                auto& tabs = node(s, "name_tabs", &panel, RectLayout::top_strip(kTabH + 16.0f, kMargin * 0.5f + kHeadH + 16.0f, kMargin, kMargin));
                for (int i = 0; i < kTabs; ++i) {
                    // Raised by 8 in a strip of 104, the tab covers 16 to 104 and leaves the
                    // bottom for the marker.
                    RectLayout at = RectLayout::centered({kTabW, kTabH}, {0.0f, 8.0f});
                    auto& tab = button(s, "name_ball_" + std::to_string(i), &tabs, at, std::to_string(i + 1),
                                       ButtonLook{style::kNeutral, style::kInk, px(style::kBody) * 1.1f, px(18.0f)},
                                       [pp, i] { pp->sz_name_ke_shu(i); });
                    // The place in this list is the glass's index, which sz_name_ke_shu() and
                    // place_marker() count on.
                    p.name_ball_all.push_back(tab.game_object().ref());
                }
                RectLayout mark;
                // Anchored to the strip's middle like the tabs, so a strip that changes width
                // moves both alike.
                mark.set_fixed({0.5f, 0.0f}, {kTabW * 0.5f, 8.0f}, {0.0f, 4.0f});
                auto& marker = node(s, "name_ke_zhi", &tabs, mark);
                card(marker, style::kPrimary, false, 4.0f).raycast_target = false;
                p.name_ke_zhi = marker.ref();

                RectLayout sw;
                sw.set_fixed({0.5f, 1.0f}, {kSwitchW, kSwitchH}, {0.0f, -(kMargin * 0.5f + kHeadH + 16.0f + kTabH + 28.0f)});
                auto& tog = build_board_switch(s, "pai_xv_tog", &panel, sw, txt("sort_ascending"));
                tog.on_value_changed.add_listener([pp](bool on) { pp->sz_pai_xv(on); });
                p.pai_xv_tog = tog.game_object().ref();

                // Made without an action: whoever builds the panel adds the listener that shares.
                p.share_btn = &button(s, "fen_xiang_name", &panel, RectLayout::bottom_strip(kButtonH, kMargin, kMargin, kMargin),
                                      txt("share"), share_look(), {});

                auto& rows = node(s, "names_p", &panel, RectLayout::top_strip(kRowH, kMargin * 0.5f + kHeadH + 16.0f + kTabH + 28.0f + kSwitchH + 32.0f, kMargin, kMargin));
                // All rows are made once and reused; choosing a glass only fills, shows and hides
                // them.
                for (int i = 0; i < kRows; ++i) build_name_row(s, rows, i);
                p.names_p = rows.ref();
                return p;
}

}  // namespace plk
