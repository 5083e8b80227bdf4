#include "layout_checks.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>

#include <SDL_ttf.h>

#include "engine/core/scene.hpp"
#include "engine/gfx/text_markup.hpp"
#include "engine/gfx/text_rasterizer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/sheet.hpp"
#include "engine/ui/style.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_context.hpp"
#include "settings/texts/texts.hpp"

namespace layout_checks {

namespace {

using ui::style::kBody;
using ui::style::kCaption;
using ui::style::kMinTouch;

// The captions: the only texts that may be drawn at the caption size (20
// points, and down to three quarters of it), by the name of the text's object
// and, where the name alone would say too much, of an ancestor. Everything
// else reads at the body size, or no less than three quarters of it.
struct Caption {
    const char* name;
    const char* within;  // an ancestor's name, or any
    const char* why;
    float least = 0.75f * kCaption;  // points
};
const Caption kCaptions[] = {
    {"ye_shu_txt", nullptr, "the page number inside a slider's round thumb"},
    {"Text", "tag", "the word on a record's lock tag"},
    {"label", "btn_root", "a record button's dots: a pattern of colours, not words, as small as they must", 0.0f},
    {"Text", "glass_txt", "the glass number in the disc before a board row"},
    {"txt_xian_tip", nullptr, "the name field's length counter"},
    {"picks_title", "bian_ji_ui", "the plan editor's field captions, a word over their controls"},
    {"time_title", "bian_ji_ui", "the plan editor's field captions, a word over their controls"},
    {"pop_label", "bian_ji_ui", "the plan editor's field captions, a word over their controls"},
    {"xuan_shu", "picks_row", "the plan editor's count of picks beside its caption"},
    {"version_txt", nullptr, "the version line at the foot of the settings"},
};

struct Box {
    glm::vec2 lo{0.0f}, hi{0.0f};
    glm::vec2 size() const { return hi - lo; }
    bool empty() const { return hi.x <= lo.x || hi.y <= lo.y; }
    bool inside(const Box& o, float tol) const {
        return lo.x >= o.lo.x - tol && lo.y >= o.lo.y - tol && hi.x <= o.hi.x + tol && hi.y <= o.hi.y + tol;
    }
    Box shrunk(float m) const { return {lo + m, hi - m}; }
};

Box meet(const Box& a, const Box& b) { return {glm::max(a.lo, b.lo), glm::min(a.hi, b.hi)}; }

// A canvas-space rect on the screen, in pixels (bottom-left origin).
Box on_screen(const ui::Canvas& c, const ui::Rect& r, glm::vec2 screen) {
    const glm::mat4 m = c.canvas_to_clip(screen);
    Box b{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (glm::vec2 t : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(1, 1)}) {
        const glm::vec4 p = m * glm::vec4(r.point_at(t), 0.0f, 1.0f);
        if (p.w <= 0.0f) return {};
        const glm::vec2 s = (glm::vec2(p) / p.w * 0.5f + 0.5f) * screen;
        b.lo = glm::min(b.lo, s);
        b.hi = glm::max(b.hi, s);
    }
    return b;
}

std::string path_of(const eng::GameObject& g) {
    std::string p = g.name;
    for (auto* q = g.parent(); q; q = q->parent()) p = q->name + "/" + p;
    return p;
}

bool under(const eng::GameObject& g, const eng::GameObject& root) {
    for (const eng::GameObject* q = &g; q; q = q->parent())
        if (q == &root) return true;
    return false;
}

// What draws as one layer: the sheet an object is on, else its root canvas.
const eng::GameObject* layer_of(const eng::GameObject& g) {
    const eng::GameObject* root = nullptr;
    for (auto* q = &g; q; q = q->parent()) {
        if (q->get<ui::Sheet>()) return q;
        if (q->get<ui::Canvas>()) root = q;
    }
    return root;
}

bool in_scroll_view(const eng::GameObject& g) {
    for (auto* q = g.parent(); q; q = q->parent())
        if (q->get<ui::ScrollView>()) return true;
    return false;
}

// The least size a text may be drawn at, in points.
float least_size(const eng::GameObject& g) {
    for (const Caption& c : kCaptions) {
        if (!g.name.ends_with(c.name)) continue;
        if (!c.within) return c.least;
        for (auto* q = g.parent(); q; q = q->parent())
            if (q->name == c.within) return c.least;
    }
    return 0.75f * kBody;
}

// The line of a field being typed into scrolls under its caret, as any text field's does.
bool typed_into(const eng::GameObject& g) {
    for (auto* q = g.parent(); q; q = q->parent())
        if (auto* f = q->get<ui::InputField>()) return f->is_focused();
    return false;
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

// A single line may stand taller than its rect by the font's line gap as long as
// the glyphs themselves lie inside.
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
    float line_top = 0.0f;
    if (req.v_align == gfx::VAlign::Middle) line_top = (req.box_height - info.height) * 0.5f;
    if (req.v_align == gfx::VAlign::Bottom) line_top = static_cast<float>(req.box_height - info.height);
    const float baseline = line_top + static_cast<float>(o + TTF_FontAscent(font));
    return baseline - static_cast<float>(top + o) >= -0.5f && baseline - static_cast<float>(bottom - o) <= req.box_height + 0.5f;
}

// The part of a text's rect its laid-out lines cover, in canvas units.
ui::Rect ink_rect(const ui::Element& e, const gfx::TextRequest& req, const gfx::TextImage& info) {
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

struct Item {
    const ui::Element* e = nullptr;
    const ui::Canvas* canvas = nullptr;
    int order = 0;        // draw order across the screen
    Box box;              // its rect on screen
    std::optional<Box> clip;  // the mask's rect on screen
};

std::string fmt(const Box& b) {
    std::ostringstream o;
    o << "[" << std::lround(b.lo.x) << "," << std::lround(b.lo.y) << " .. " << std::lround(b.hi.x) << ","
      << std::lround(b.hi.y) << "]";
    return o.str();
}

}  // namespace

std::set<std::string_view> table_keys() {
    std::set<std::string_view> keys;
    for (const auto& e : plk::texts_en()) keys.insert(e.key);
    return keys;
}

Report check_screen(testing_app::HeadlessApp& app, const std::string& lang_code,
                    const std::set<std::string_view>& keys) {
    app.rt().capture_screen();
    Report rep;
    auto fail = [&](const eng::GameObject& g, const std::string& what) {
        // One line, and a long text cut short (at a character's start).
        std::string line = path_of(g) + ": ";
        bool quoted = false;
        int chars = 0;
        for (std::size_t i = 0; i < what.size(); ++i) {
            const char ch = what[i];
            const bool lead = (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
            if (ch == '"') {
                quoted = !quoted;
                chars = 0;
            } else if (quoted && lead && ++chars > 40) {
                line += "...";
                while (i + 1 < what.size() && what[i + 1] != '"') ++i;
                continue;
            }
            line += ch == '\n' ? '|' : ch;
        }
        rep.findings.push_back(line);
    };
    const glm::vec2 screen = app.rt().screen_size();
    const Box screen_box{glm::vec2(0.0f), screen};
    // Pixels of a style point on this screen: two units of the app's screen canvas.
    float ppp = screen.x > screen.y ? screen.x / 1170.0f : screen.x / 540.0f;
    if (auto* ui_s = app.scene().find("/UI_S"))
        if (auto* c = ui_s->get<ui::Canvas>()) ppp = c->scale_factor(screen) * ui::style::kPixelsPerPoint;
    auto& raster = *ui::context().text;

    // Every element of every shown root canvas, lowest first.
    std::vector<std::pair<const ui::Canvas*, std::vector<ui::Element>>> canvases;
    for (auto& r : app.scene().roots()) {
        std::vector<eng::GameObject*> stack{r.get()};
        while (!stack.empty()) {
            eng::GameObject* g = stack.back();
            stack.pop_back();
            if (!g->active_self()) continue;
            if (auto* c = g->get<ui::Canvas>(); c && c->enabled() && c->is_root()) {
                canvases.push_back({c, ui::flatten(*c, screen)});
                continue;
            }
            for (std::size_t i = 0; i < g->child_count(); ++i) stack.push_back(g->child(i));
        }
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](const auto& a, const auto& b) {
        if (a.first->is_overlay() != b.first->is_overlay()) return !a.first->is_overlay();
        return a.first->sort_order < b.first->sort_order;
    });
    std::vector<Item> items;
    int order = 0;
    for (auto& [c, elements] : canvases)
        for (const ui::Element& e : elements) {
            Item it{&e, c, order++, on_screen(*c, e.canvas_bounds(), screen), std::nullopt};
            if (e.clip) it.clip = on_screen(*c, *e.clip, screen);
            items.push_back(it);
        }
    // What lies under a backdrop over the whole screen (a question's, a sheet's,
    // the board's) is checked where it shows on its own, not again here.
    int covered_below = -1;
    for (const Item& it : items) {
        auto* img = it.e->object->get<ui::Image>();
        if (img && img->enabled() && img->color.a > 0.0f && it.e->alpha > 0.01f &&
            screen_box.inside(it.box, 1.0f) && (it.e->object->name == "backdrop" || it.e->object->name == "dim"))
            covered_below = std::max(covered_below, it.order);
    }
    std::erase_if(items, [&](const Item& it) { return it.order < covered_below; });
    // What an opaque picture drawn later covers whole (a panel laid over
    // another) does not show.
    std::vector<const Item*> opaque;
    for (const Item& it : items) {
        auto* img = it.e->object->get<ui::Image>();
        if (img && img->enabled() && img->color.a >= 0.99f && it.e->alpha >= 0.99f && it.e->object->name != "shadow")
            opaque.push_back(&it);
    }
    auto hidden = [&](const Item& it, const Box& seen) {
        for (const Item* o : opaque) {
            if (o->order <= it.order || under(*it.e->object, *o->e->object)) continue;
            const Box cover = o->clip ? meet(o->box, *o->clip) : o->box;
            if (seen.inside(cover, 0.0f)) return true;
        }
        return false;
    };

    struct Shown {
        const Item* item;
        ui::Text* text;
        Box ink;
    };
    std::vector<Shown> texts;
    for (const Item& it : items) {
        eng::GameObject& g = *it.e->object;
        const bool faded = it.e->alpha <= 0.01f;
        // Controls: big enough to touch, and wholly on the screen.
        for (auto& comp : g.components()) {
            auto* sel = dynamic_cast<ui::Selectable*>(comp.get());
            if (!sel || !sel->enabled() || faded) continue;
            const Box seen = it.clip ? meet(it.box, *it.clip) : it.box;
            if (seen.empty() || hidden(it, seen)) continue;
            ++rep.controls;
            const glm::vec2 pts = it.box.size() / ppp;
            if (std::min(pts.x, pts.y) < kMinTouch - 1.0f)
                fail(g, "control of " + std::to_string(std::lround(pts.x)) + "x" + std::to_string(std::lround(pts.y)) +
                            " points, under the " + std::to_string(std::lround(kMinTouch)) + "-point touch size");
            if (!seen.inside(screen_box, 1.0f)) fail(g, "control off the screen at " + fmt(seen));
        }
        auto* t = g.get<ui::Text>();
        if (!t || !t->enabled() || faded || t->text.empty() || t->color.a <= 0.0f || t->tint.a <= 0.0f) continue;
        const auto* info = t->last_raster();
        const auto* req = t->last_request();
        if (!info || !req) continue;
        Box ink = on_screen(*it.canvas, ink_rect(*it.e, *req, *info), screen);
        if (it.clip) {
            const Box cut = meet(ink, *it.clip);
            if (cut.empty()) continue;  // scrolled or masked out of sight
            // Partly cut off by a mask: only a scrolling list may do that.
            if (!ink.inside(*it.clip, 1.5f) && !in_scroll_view(g) && !typed_into(g))
                fail(g, "\"" + t->text + "\" cut off by its mask");
            ink = cut;
        }
        if (hidden(it, ink)) continue;
        ++rep.texts;
        const std::string shown = t->rich_text ? gfx::strip_markup(t->text) : t->text;
        const std::string where = "\"" + t->text + "\"";
        if (!(info->fits || ink_inside(raster, *req, *info, shown)))
            fail(g, where + " clipped: laid out " + std::to_string(info->width) + "x" + std::to_string(info->height) +
                        " in " + std::to_string(req->box_width) + "x" + std::to_string(req->box_height));
        if (!ink.inside(screen_box, 1.0f)) fail(g, where + " off the screen at " + fmt(ink));
        const float pts = static_cast<float>(info->size_px) / ppp;
        const float least = least_size(g);
        // A size is rounded to whole pixels: a pixel under the least still counts as it.
        if (pts < least - std::max(0.25f, 0.75f / ppp))
            fail(g, where + " drawn at " + std::to_string(std::lround(pts * 10.0f) / 10.0f).substr(0, 4) +
                        " points, under " + std::to_string(std::lround(least)));
        if (keys.count(t->text)) fail(g, where + " shows its table key");
        const std::string& tl = t->language.empty() ? ui::Text::default_language() : t->language;
        if (tl != lang_code) fail(g, where + " in the face of " + tl);
        TTF_Font* font = raster.fonts().font(raster.fonts().face(tl, t->bold), 32);
        for (char32_t cp : code_points(shown))
            if (cp > 0x20 && !TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp))) {
                fail(g, where + " lacks a glyph");
                break;
            }
        texts.push_back({&it, t, ink});
    }

    // Texts over texts, and controls drawn over a text beside them, in one layer.
    const float m = 2.0f;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Shown& a = texts[i];
        eng::GameObject& ga = *a.item->e->object;
        const Box ia = a.ink.shrunk(m);
        if (ia.empty()) continue;
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const Shown& b = texts[j];
            eng::GameObject& gb = *b.item->e->object;
            if (layer_of(ga) != layer_of(gb) || under(ga, gb) || under(gb, ga)) continue;
            if (!meet(ia, b.ink.shrunk(m)).empty())
                fail(ga, "\"" + a.text->text + "\" overlaps " + path_of(gb) + " \"" + b.text->text + "\"");
        }
        for (const Item& it : items) {
            if (it.order <= a.item->order) continue;  // drawn under the text
            eng::GameObject& g = *it.e->object;
            if (layer_of(g) != layer_of(ga) || under(ga, g) || !g.parent() || !under(ga, *g.parent())) continue;
            auto* sel = g.get<ui::Selectable>();
            auto* img = g.get<ui::Image>();
            if (!sel && !(img && img->enabled() && img->color.a > 0.0f && g.parent() == ga.parent())) continue;
            if (g.name == "Caret" || g.name == "Selection" || g.name == "Underline") continue;  // a field's own marks
            const Box over = it.clip ? meet(it.box, *it.clip) : it.box;
            // A frame around the whole text is meant to hold it.
            if (!sel && ia.inside(over, 0.0f)) continue;
            if (!meet(ia, over).empty())
                fail(ga, "\"" + a.text->text + "\" runs under " + path_of(g) + " " + fmt(over));
        }
    }

    // An open sheet fits the screen, and what is on it lies on it, or scrolls.
    for (const Item& it : items) {
        auto* sh = it.e->object->get<ui::Sheet>();
        if (!sh || !sh->is_open() || !sh->panel) continue;
        const Item* panel = nullptr;
        for (const Item& p : items)
            if (p.e->object == sh->panel) panel = &p;
        if (!panel) continue;
        if (!panel->box.inside(screen_box, 1.0f))
            fail(*sh->panel, "sheet of " + fmt(panel->box) + " larger than the screen");
        for (const Item& p : items) {
            eng::GameObject& g = *p.e->object;
            if (&g == sh->panel || !under(g, *sh->panel) || p.e->alpha <= 0.01f) continue;
            auto* img = g.get<ui::Image>();
            auto* t = g.get<ui::Text>();
            const bool drawn = (img && img->enabled() && img->color.a > 0.0f && g.name != "shadow") ||
                               (t && t->enabled() && !t->text.empty());
            if (!drawn) continue;
            const Box seen = p.clip ? meet(p.box, *p.clip) : p.box;
            if (seen.empty()) continue;
            if (!seen.inside(panel->box, 1.0f)) fail(g, "lies outside its sheet at " + fmt(seen));
        }
    }
    return rep;
}

}  // namespace layout_checks
