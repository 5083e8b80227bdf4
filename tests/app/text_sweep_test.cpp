// Every panel the home screen reaches, in each language and orientation: no text
// laid out wider or taller than its rect, none showing a table key instead of
// its text, no glyph the language's font lacks; and each language draws with
// its own regional CJK face.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <SDL_ttf.h>

#include "engine/core/scene.hpp"
#include "engine/gfx/text_markup.hpp"
#include "engine/gfx/text_rasterizer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/sheet.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_context.hpp"
#include "appearance/ball_names.hpp"
#include "headless_app.hpp"
#include "machine_helpers.hpp"
#include "settings/texts/texts.hpp"

using testing_app::AppConfig;
using testing_app::HeadlessApp;

namespace {

struct Lang {
    const char* code;
    const char* region;  // what the face's family name ends with
};
const Lang kLangs[] = {{"CN_S", "SC"}, {"CN_T", "TC"}, {"JA", "JP"}, {"EN", nullptr}};

// A panel and how a user gets there from the home screen.
struct Panel {
    const char* name;
    std::vector<const char*> presses;
};
const char* const kColourBall = "/UI_S/ball_colours/panel/ball_colours_content/colour_list_area/ball_list/shu_zi_view/all_balls_pa/2";
const std::vector<Panel> kPanels = {
    {"home", {}},
    {"settings", {"kai_settings"}},
    {"names", {"kai_names"}},
    {"colours", {"kai_colours"}},
    {"background", {"kai_bg"}},
    {"background from settings", {"kai_settings", "kai_bg_settings"}},
    {"ball set", {"sz_add_ball_btn"}},
    {"blow time keypad", {"kai_bloom_time"}},
    {"insert glass", {"jia_obj"}},
    {"names clear question", {"kai_names", "shan_names"}},
    {"colours clear question", {"kai_colours", "shan_colors"}},
    {"names list", {"kai_names", "kai_cha_name"}},
    {"colours of a ball", {"kai_colours", kColourBall}},
    {"colour to many balls", {"kai_colours", kColourBall, "sz_ballc_by_xuan"}},
};

// Names as long as a name may be, in Latin and in CJK, for the panels that show them.
std::string long_names() {
    std::string names = plk::empty_names_record();
    names = plk::with_ball_name(names, 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    names = plk::with_ball_name(names, 2, "一二三四五六七八九十一二三四五六七八九十一二三四五六");
    names = plk::with_ball_name(names, 3, "Wwwwwwwwwwwwwwwwwwwwwwwwww");
    return names;
}

std::vector<char32_t> code_points(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

void collect(eng::GameObject& g, std::vector<ui::Text*>& out) {
    if (!g.active_self()) return;
    if (auto* t = g.get<ui::Text>(); t && t->enabled()) out.push_back(t);
    for (std::size_t i = 0; i < g.child_count(); ++i) collect(*g.child(i), out);
}

// A single line may stand taller than its rect by the font's line gap as long as
// the glyphs themselves lie inside: whether the ink of the laid-out line, placed
// as the rasterizer places it, stays within the box's height.
bool ink_inside(gfx::TextRasterizer& raster, const gfx::TextRequest& req, const gfx::TextImage& info,
                std::string_view shown) {
    if (info.line_count != 1 || (req.box_width > 0 && info.width > req.box_width)) return false;
    if (req.text.find("<size") != std::string::npos) return false;
    TTF_Font* font = raster.fonts().font(raster.fonts().face(req.language, req.bold), info.size_px);
    int top = -1000000, bottom = 1000000;
    for (char32_t cp : code_points(shown)) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
        if (TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &adv) != 0) return false;
        if (maxy == miny) continue;  // spaces
        top = std::max(top, maxy);
        bottom = std::min(bottom, miny);
    }
    if (top < bottom) return true;
    const int o = std::max(req.outline_px, 0);
    float line_top = 0.0f;  // of the laid-out block in the box
    if (req.v_align == gfx::VAlign::Middle) line_top = (req.box_height - info.height) * 0.5f;
    if (req.v_align == gfx::VAlign::Bottom) line_top = static_cast<float>(req.box_height - info.height);
    const float baseline = line_top + static_cast<float>(o + TTF_FontAscent(font));
    return baseline - static_cast<float>(top + o) >= -0.5f && baseline - static_cast<float>(bottom - o) <= req.box_height + 0.5f;
}

std::string path_of(const eng::GameObject& g) {
    std::string p = g.name;
    for (auto* q = g.parent(); q; q = q->parent()) p = q->name + "/" + p;
    return p;
}

// Whether a text's box lies within its screen (what a mask clips away does not count).
bool on_screen(eng::GameObject& g) {
    eng::GameObject* root = nullptr;
    for (auto* q = &g; q; q = q->parent())
        if (q->get<ui::Canvas>()) root = q;
    const glm::vec2 screen = ui::context().screen;
    const auto e = root ? ui::element_of(g, screen) : std::nullopt;
    if (!e) return true;
    ui::Rect b = e->canvas_bounds();
    if (e->clip) {
        const glm::vec2 lo = glm::max(b.min, e->clip->min), hi = glm::min(b.max(), e->clip->max());
        if (hi.x <= lo.x || hi.y <= lo.y) return true;
        b = {lo, hi - lo};
    }
    const ui::Rect c = ui::root_element(*root->get<ui::Canvas>(), screen).canvas_bounds();
    const float tol = 1.0f;
    return b.min.x >= c.min.x - tol && b.min.y >= c.min.y - tol && b.max().x <= c.max().x + tol &&
           b.max().y <= c.max().y + tol;
}

// The part of a text's rect its laid-out lines cover, in canvas units.
ui::Rect ink_box(const ui::Element& e, const gfx::TextRequest& req, const gfx::TextImage& info) {
    ui::Rect b = e.canvas_bounds();
    if (req.box_width <= 0 || req.box_height <= 0) return b;
    const glm::vec2 per_px = b.size / glm::vec2(req.box_width, req.box_height);
    const glm::vec2 ink = glm::min(glm::vec2(info.width, info.height) * per_px, b.size);
    glm::vec2 lo = b.min;
    if (req.h_align == gfx::HAlign::Center) lo.x += (b.size.x - ink.x) * 0.5f;
    if (req.h_align == gfx::HAlign::Right) lo.x += b.size.x - ink.x;
    if (req.v_align == gfx::VAlign::Middle) lo.y += (b.size.y - ink.y) * 0.5f;
    if (req.v_align == gfx::VAlign::Top) lo.y += b.size.y - ink.y;
    return {lo, ink};
}

bool under(const eng::GameObject& g, const eng::GameObject& root) {
    for (const eng::GameObject* q = &g; q; q = q->parent())
        if (q == &root) return true;
    return false;
}

// Buttons in draw order (parents before children, earlier siblings first).
void collect_buttons(eng::GameObject& g, std::vector<eng::GameObject*>& out, std::map<const eng::GameObject*, int>& order) {
    if (!g.active_self()) return;
    order[&g] = static_cast<int>(order.size());
    if (auto* b = g.get<ui::Button>(); b && b->enabled()) out.push_back(&g);
    for (std::size_t i = 0; i < g.child_count(); ++i) collect_buttons(*g.child(i), out, order);
}

// What draws as one layer: the sheet an object is on (a sheet covers what lies
// under it), else its outermost canvas.
eng::GameObject* layer_of(eng::GameObject& g) {
    eng::GameObject* root = nullptr;
    for (auto* q = &g; q; q = q->parent()) {
        if (q->get<ui::Sheet>()) return q;
        if (q->get<ui::Canvas>()) root = q;
    }
    return root;
}

// A button drawn over a text beside it in the same container (a panel laid over
// another is not beside what it covers): the text's lines, less a margin for
// the glyphs' side bearings, stay clear of it.
std::string covering_button(ui::Text& t, const std::vector<eng::GameObject*>& buttons,
                            const std::map<const eng::GameObject*, int>& order) {
    const glm::vec2 screen = ui::context().screen;
    const auto e = ui::element_of(t.game_object(), screen);
    if (!e || !t.last_request() || !t.last_raster()) return {};
    ui::Rect ink = ink_box(*e, *t.last_request(), *t.last_raster());
    const float m = 4.0f;
    ink.min += m;
    ink.size -= 2.0f * m;
    if (ink.size.x <= 0 || ink.size.y <= 0) return {};
    auto overlaps = [&](const ui::Element& be) {
        ui::Rect r = be.canvas_bounds();
        if (be.clip) {
            const glm::vec2 lo = glm::max(r.min, be.clip->min), hi = glm::min(r.max(), be.clip->max());
            if (hi.x <= lo.x || hi.y <= lo.y) return false;
            r = {lo, hi - lo};
        }
        const glm::vec2 lo = glm::max(ink.min, r.min), hi = glm::min(ink.max(), r.max());
        return hi.x > lo.x && hi.y > lo.y;
    };
    // A picture placed after the text beside it (a swatch, an icon) is drawn over it.
    if (auto* parent = t.game_object().parent()) {
        bool after = false;
        for (std::size_t i = 0; i < parent->child_count(); ++i) {
            eng::GameObject& sib = *parent->child(i);
            if (&sib == &t.game_object()) {
                after = true;
                continue;
            }
            if (!after || !sib.active_self()) continue;
            auto* img = sib.get<ui::Image>();
            if (!img || img->color.a <= 0.0f) continue;
            const auto se = ui::element_of(sib, screen);
            if (!se) continue;
            // A ring or frame around the whole text is meant to enclose it.
            const ui::Rect r = se->canvas_bounds();
            const bool encloses = r.min.x <= ink.min.x && r.min.y <= ink.min.y && r.max().x >= ink.max().x &&
                                  r.max().y >= ink.max().y;
            if (!encloses && overlaps(*se)) return path_of(sib);
        }
    }
    eng::GameObject* layer = layer_of(t.game_object());
    for (auto* b : buttons) {
        if (under(t.game_object(), *b) || layer_of(*b) != layer) continue;
        if (!b->parent() || !under(t.game_object(), *b->parent())) continue;
        if (order.at(b) < order.at(&t.game_object())) continue;  // the text draws over it
        const auto be = ui::element_of(*b, screen);
        if (!be) continue;
        ui::Rect r = be->canvas_bounds();
        if (be->clip) {
            const glm::vec2 lo = glm::max(r.min, be->clip->min), hi = glm::min(r.max(), be->clip->max());
            if (hi.x <= lo.x || hi.y <= lo.y) continue;
            r = {lo, hi - lo};
        }
        const glm::vec2 lo = glm::max(ink.min, r.min), hi = glm::min(ink.max(), r.max());
        if (hi.x > lo.x && hi.y > lo.y)
            return path_of(*b) + " (lines x " + std::to_string(ink.min.x) + ".." + std::to_string(ink.max().x) +
                   ", button x " + std::to_string(r.min.x) + ".." + std::to_string(r.max().x) + ", box x " +
                   std::to_string(e->canvas_bounds().min.x) + ".." + std::to_string(e->canvas_bounds().max().x) + ")";
    }
    return {};
}

// Lays out and rasterizes what shows, then checks every visible text: inside its
// rect, not a table key, in the run's language, every glyph in its face. Returns
// how many texts it checked.
int check_texts(HeadlessApp& app, const char* lang_code, const std::set<std::string_view>& keys) {
    app.rt().capture_screen();
    std::vector<ui::Text*> texts;
    for (auto& r : app.scene().roots()) collect(*r, texts);
    int checked = 0;
    auto& raster = *ui::context().text;
    std::vector<eng::GameObject*> buttons;
    std::map<const eng::GameObject*, int> order;
    for (auto& r : app.scene().roots()) collect_buttons(*r, buttons, order);
    for (auto* t : texts) {
        const auto* info = t->last_raster();
        if (!info || t->text.empty() || t->color.a <= 0.0f) continue;
        ++checked;
        const std::string where = path_of(t->game_object()) + " \"" + t->text + "\"";
        const std::string shown = t->rich_text ? gfx::strip_markup(t->text) : t->text;
        const auto& req = *t->last_request();
        EXPECT_TRUE(info->fits || ink_inside(raster, req, *info, shown))
            << where << " overflows its rect: " << info->width << "x" << info->height << " in " << req.box_width << "x"
            << req.box_height;
        EXPECT_TRUE(on_screen(t->game_object())) << where << " lies off the screen";
        const std::string over = covering_button(*t, buttons, order);
        EXPECT_TRUE(over.empty()) << where << " runs under " << over;
        EXPECT_EQ(keys.count(t->text), 0u) << where << " shows its key";
        const std::string& tl = t->language.empty() ? ui::Text::default_language() : t->language;
        EXPECT_EQ(tl, lang_code) << where;
        auto& face = raster.fonts().face(tl, t->bold);
        TTF_Font* font = raster.fonts().font(face, 32);
        for (char32_t cp : code_points(shown)) {
            if (cp <= 0x20) continue;
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)))
                << where << " lacks U+" << std::hex << static_cast<unsigned>(cp);
        }
    }
    return checked;
}

std::set<std::string_view> table_keys() {
    std::set<std::string_view> keys;
    for (const auto& e : plk::texts_en()) keys.insert(e.key);
    return keys;
}

}  // namespace

TEST(TextSweep, NoPanelShowsAClippedOrMissingTextInAnyLanguageOrOrientation) {
    const auto keys = table_keys();
    for (const auto& lang : kLangs) {
        for (glm::ivec2 size : {glm::ivec2{540, 1170}, glm::ivec2{1170, 540}}) {
            for (const auto& panel : kPanels) {
                SCOPED_TRACE(std::string(lang.code) + " " + std::to_string(size.x) + "x" + std::to_string(size.y) + " " +
                             panel.name);
                AppConfig c;
                c.prefs = {{"yu_yan", lang.code}, {plk::names_record_key(), long_names()}};
                c.width = size.x;
                c.height = size.y;
                HeadlessApp app(c);
                app.frames(2);
                bool reached = true;
                for (const char* p : panel.presses) {
                    reached = reached && app.press(p);
                    app.frames(25);
                }
                ASSERT_TRUE(reached) << "panel not reachable";
                const int checked = check_texts(app, lang.code, keys);
                EXPECT_GT(checked, 3) << "the panel showed texts";
            }
        }
    }
}

TEST(TextSweep, EachLanguageDrawsWithItsRegionalFace) {
    for (const auto& lang : kLangs) {
        if (!lang.region) continue;
        AppConfig c;
        c.prefs = {{"yu_yan", lang.code}};
        HeadlessApp app(c);
        auto& fonts = ui::context().text->fonts();
        const auto& face = fonts.face(ui::Text::default_language(), false);
        const auto names = fonts.family_names(face.path);
        ASSERT_LT(static_cast<std::size_t>(face.index), names.size());
        const std::string& family = names[static_cast<std::size_t>(face.index)];
        EXPECT_EQ(ui::Text::default_language(), lang.code);
        EXPECT_TRUE(family.size() >= 3 && family.ends_with(std::string(" ") + lang.region)) << family;
    }
}

// After a short draw: the result board, its names panel and the share preview;
// then the history list and one record; then the save slots in each category.
TEST(TextSweep, BoardHistoryAndSlotPanelsFitInEveryLanguageAndOrientation) {
    const auto keys = table_keys();
    const std::string names = long_names();
    const std::string history_button = "/UI_S/li_shi/panel/li_shi_content/li_shi_list/all_list_obj/btn_root/0";
    for (const auto& lang : kLangs) {
        for (glm::ivec2 size : {glm::ivec2{540, 1170}, glm::ivec2{1170, 540}}) {
            SCOPED_TRACE(std::string(lang.code) + " " + std::to_string(size.x) + "x" + std::to_string(size.y));
            AppConfig c;
            c.prefs = {{"yu_yan", lang.code},
                       {"date_-1", "1*3*3*1"},
                       {"date_all_ball_-1", "1*2*3"},
                       {plk::names_record_key(), names}};
            c.width = size.x;
            c.height = size.y;
            HeadlessApp app(c);
            auto step = [&](const char* what, std::vector<std::string> presses) {
                SCOPED_TRACE(what);
                for (const auto& p : presses) {
                    ASSERT_TRUE(machine_tests::press_when_shown(app, p.c_str())) << p;
                    app.frames(25);
                }
                EXPECT_GT(check_texts(app, lang.code, keys), 3) << "the panel showed texts";
            };
            ASSERT_TRUE(machine_tests::draw_to_board(app));
            app.frames(60);
            step("result board", {});
            step("board names", {"kai_name_bg"});
            step("board again", {"guan_name_bg"});
            step("share preview", {"fen_xiang"});
            ASSERT_TRUE(machine_tests::press_when_shown(app, "guan_ui"));
            ASSERT_TRUE(machine_tests::close_board(app));
            step("history", {"kai_li_shi"});
            step("history record", {history_button});
            step("history list again", {"back_to_list"});
            step("history delete-all question", {"shan_all"});
            ASSERT_TRUE(app.press("shan_all_no"));
            app.frames(5);
            ASSERT_TRUE(app.press("li_shi_close"));
            app.frames(25);
            step("slots: plans", {"kai_save_date"});
            step("slots: names", {"save_lei_1"});
            step("slots: colours", {"save_lei_2"});
            step("slots: save question",
                 {"/UI_S/save_date/panel/save_date_content/save_date_panel/slots/0", "save_btn"});
        }
    }
}
