/*
 * Edits the ball set of one glass: the stored plan is read into balls_list, taps and rectangle
 * drags change that list, and save_date writes it back. load builds the grid, ties its buttons to
 * the editor and marks the stored balls; after that, taps and rectangles both end in set_ball,
 * which changes the list, repaints the button and refreshes the confirm state. A rectangle runs
 * from press through drag to release, where the buttons showing are tested one by one in the
 * overlay's own space, with y growing upwards. Its start is corrected by the distance the grid has
 * scrolled since the press. Until save_date runs, the store is written only when load finds no
 * ball set record.
 */
#include "editor/xuan_add_ball.hpp"

#include <algorithm>

#include "appearance/ball_face.hpp"
#include "appearance/sz_ball_list_balls.hpp"
#include "core/ball_numbers.hpp"
#include "core/player_names.hpp"
#include "core/plan_records.hpp"
#include "core/stored_plan.hpp"
#include "editor/ball_set_rules.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/prefs/store.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/raycast.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/sheet.hpp"
#include "engine/ui/style.hpp"
#include "engine/ui/text.hpp"
#include "platform/platform.hpp"
#include "settings/texts/texts.hpp"

namespace plk {

namespace {

// A full colour with its own alpha: paint_selected replaces the rim's colour outright instead of
// fading it along with the disc.
constexpr glm::vec4 kRimPlain{0.16f, 0.19f, 0.30f, 0.16f};

// Takes a snapshot of raw pointers, for use at once and not for keeping. An unset or dead ref
// gives an empty list, and children already marked destroyed are skipped, so a grid that was just
// rebuilt does not yield its old buttons.
std::vector<eng::GameObject*> live_children(const eng::Ref& r) {
    std::vector<eng::GameObject*> out;
    if (auto* pa = eng::get(r))
        for (auto& c : pa->children())
            if (!c->destroyed()) out.push_back(c.get());
    return out;
}

void set_alpha(glm::vec4& c, float a) { c.a = a; }

}  // namespace

// --- add_balls ---------------------------------------------------------------

void add_balls::awake() {
    if (!tu)
        if (auto* f = game_object().get<ball_face>()) tu = f->image;
}

int add_balls::ball() const { return sz_ball_list_balls::ball_of(game_object()); }

// True means the button lies inside, not that the set changed: a ball already in the wanted state
// still returns true. An inactive button, or one whose position cannot be converted, counts as
// outside.
bool add_balls::pan_is_in_xuan_qu(glm::vec2 d1, glm::vec2 d2, bool is_add, eng::GameObject& space) {
    if (!game_object().active_in_hierarchy()) return false;
    const glm::vec2 screen = eng::rt().screen_size();
    auto at = ui::screen_point_of(game_object(), screen);
    if (!at) return false;
    auto p = ui::screen_to_local(space, *at, screen);
    if (!p) return false;
    // With d1 = (0, 100) and d2 = (80, 20), a button at (40, 60) passes and one at (80, 60) fails.
    // Corners given in another order match nothing, so the caller must sort them first.
    if (!(d1.x < p->x && p->x < d2.x && d1.y > p->y && p->y > d2.y)) return false;
    sz_list(is_add);
    return true;
}

void add_balls::sz_list(bool is_add) {
    // Both ok_btn and editor are needed for the direct route; with either one missing the change
    // goes to mark, and without a mark it is dropped.
    if (!ok_btn || !editor) {
        if (mark) mark(ball(), is_add);
        return;
    }
    editor->set_ball(ball(), is_add, &game_object());
}

// --- xuan_add_ball -------------------------------------------------------------

void xuan_add_ball::paint_selected(eng::GameObject& button, bool selected) {
    const float a = selected ? kSelectedAlpha : kUnselectedAlpha;
    auto* f = button.get<ball_face>();
    if (!f) return;
    if (f->image) {
        set_alpha(f->image->color, a);
        // The accent ring marks a ball of the set; the faint rim the others.
        if (auto* face = &f->image->game_object(); auto* rim = face->find("rim"))
            if (auto* r = rim->get<ui::Image>()) r->color = selected ? ui::style::kSecondary : kRimPlain;
    }
    if (f->label) {
        set_alpha(f->label->color, a);
        // The outline has a colour of its own, so it must be faded too or it would stay at full
        // strength around a faded number.
        set_alpha(f->label->outline_color, a);
    }
}

bool xuan_add_ball::open(int i_ci) {
    const plan_view plan = read_stored_plan(eng::rt().prefs());
    // Glass 0 skips the link test; the range test comes first, so is_linked is asked only about a
    // glass the plan has. A refusal leaves ci and the sheet as they were.
    if (i_ci < 0 || i_ci >= plan.glass_count() || (i_ci > 0 && plan.is_linked(i_ci))) return false;
    ci = i_ci;
    // Read before the sheet opens, since opening changes the answer. ci is likewise set first,
    // because load reads it when on_enable runs.
    const bool showing = game_object().active_in_hierarchy();
    if (sheet) sheet->open();
    // A sheet that was hidden loads through on_enable. One already showing gets no new on_enable,
    // and without a sheet nothing is shown at all, so both cases load here.
    if (showing || !sheet) load();
    return true;
}

void xuan_add_ball::on_enable() { load(); }

void xuan_add_ball::on_disable() {
    if (list_ball_cs) list_ball_cs->shan_list_balls();
}

void xuan_add_ball::load() {
    auto& store = eng::rt().prefs();
    if (!list_ball_cs) return;
    // The buttons must exist before the loop below can attach add_balls to them. They all start
    // out faded, and the balls of the set are repainted further down.
    list_ball_cs->sz_ball_list_ui();
    for (eng::Ref* pa : {&list_ball_cs->all_balls_pa, &list_ball_cs->zm_da_pa, &list_ball_cs->zm_xiao_pa})
        for (auto* b : live_children(*pa)) {
            auto& ab = b->add<add_balls>();
            ab.ok_btn = ok_btn;
            ab.editor = this;
            if (auto* f = b->get<ball_face>()) ab.tu = f->image;
            paint_selected(*b, false);
        }
    const std::string sets_key(player_names::mr_all_ball_date_name);
    // A missing record is seeded from the glass list, and the plan is read only afterwards so that
    // it includes the seed.
    if (!store.has_key(sets_key))
        store.set_string(sets_key, build_ball_set_list(store.get_string(glass_list_key, fallback_glass_list)));
    const plan_view plan = read_stored_plan(store);
    if (title) title->text = txt_n("ball_set_title_n", plan.glass_number(ci));
    balls_list.clear();
    for (int n : parse_ball_set(plan.ball_set(ci))) {
        if (has_ball(n)) continue;  // a set stored twice over counts each ball once
        balls_list.push_back(n);
        // A ball without a button on the grid stays in balls_list; only its marking is skipped.
        if (auto* b = button_of(n)) paint_selected(*b, true);
    }
    // The minimum must be known before refresh, which compares the count with it.
    huo_min_add_shu();
    refresh();
}

void xuan_add_ball::huo_min_add_shu() { min_add_ball_shu = min_ball_set_size(read_stored_plan(eng::rt().prefs()), ci); }

eng::GameObject* xuan_add_ball::button_of(int n) const {
    if (!list_ball_cs) return nullptr;
    // The sign and size of the number choose the parent: 7 is looked up among the numbers, -3
    // among the small letters (-1 to -26) and -30 among the capitals. The button's name is the
    // number in decimal.
    const eng::Ref& pa = n >= 0 ? list_ball_cs->all_balls_pa : (n >= -26 ? list_ball_cs->zm_xiao_pa : list_ball_cs->zm_da_pa);
    const std::string name = std::to_string(n);
    for (auto* b : live_children(pa))
        if (b->name == name) return b;
    return nullptr;
}

bool xuan_add_ball::has_ball(int n) const { return std::find(balls_list.begin(), balls_list.end(), n) != balls_list.end(); }

bool xuan_add_ball::set_ball(int n, bool in, eng::GameObject* button) {
    bool changed = false;
    if (in && !has_ball(n)) {
        balls_list.push_back(n);
        changed = true;
    } else if (!in && has_ball(n)) {
        std::erase(balls_list, n);
        changed = true;
    }
    // A null button changes the list without painting, so the caller then has to bring the picture
    // into line itself.
    if (changed && button) paint_selected(*button, in);
    // Sorting and refreshing run even when nothing changed. This also puts a freshly loaded set,
    // kept in stored order until now, into ascending order.
    std::sort(balls_list.begin(), balls_list.end());
    refresh();
    return changed;
}

void xuan_add_ball::sz_balls_list(eng::GameObject& i_tu) {
    const int n = sz_ball_list_balls::ball_of(i_tu);
    // Decided before set_ball runs, because has_ball gives the opposite answer afterwards and the
    // wrong sound would play.
    const bool add = !has_ball(n);
    set_ball(n, add, &i_tu);
    play(add);
}

void xuan_add_ball::play(bool select) {
    const eng::Prefab& p = select ? xuan_sound : unxuan_sound;
    if (p) scene().instantiate(p);
}

void xuan_add_ball::refresh() {
    const int count = static_cast<int>(balls_list.size());
    // With a minimum of 4, three balls disable the button, fade its label and turn the count line
    // to the primary colour; a fourth reverses all three.
    const bool ok = count >= min_add_ball_shu;
    if (ok_btn) ok_btn->interactable = ok;
    if (ok_label) set_alpha(ok_label->color, ok ? 1.0f : ui::style::kDisabledAlpha);
    if (count_txt) {
        const Language lang = current_language();
        count_txt->text = txt_n("balls_selected_n", count, lang) + "  ·  " + txt_n("balls_at_least_n", min_add_ball_shu, lang);
        count_txt->color = ok ? ui::style::kMuted : ui::style::kPrimary;
    }
}

void xuan_add_ball::save_date() {
    // The minimum is checked again here, so a call that does not come from the confirm button
    // cannot store a set that is too small.
    if (static_cast<int>(balls_list.size()) < min_add_ball_shu) return;
    auto& store = eng::rt().prefs();
    // Worked out from the stored lists before the transaction opens. The glass list is part of the
    // result only when the new set changes it, and then both records are written in the same
    // transaction.
    const ball_set_change change = confirm_ball_set(read_plan_lists(store), ci, balls_list);
    {
        prefs::store::transaction t(store);
        store.set_string(player_names::mr_all_ball_date_name, change.ball_sets);
        if (change.glasses) store.set_string(glass_list_key, *change.glasses);
        t.commit();
    }
    // Raised after the transaction's scope has ended, so listeners that read the store find the
    // new set.
    on_saved.invoke(ci);
}

std::vector<eng::GameObject*> xuan_add_ball::showing_buttons() const {
    std::vector<eng::GameObject*> out;
    if (!list_ball_cs) return out;
    auto take = [&](const eng::Ref& view, std::initializer_list<const eng::Ref*> parents) {
        auto* v = eng::get(view);
        // Only a view that is showing contributes, which keeps a rectangle on the numbers page
        // from touching letters at the same coordinates.
        if (!v || !v->active_in_hierarchy()) return;
        for (auto* pa : parents)
            for (auto* b : live_children(*pa)) out.push_back(b);
    };
    take(list_ball_cs->shu_zi_view, {&list_ball_cs->all_balls_pa});
    take(list_ball_cs->zi_mu_view, {&list_ball_cs->zm_xiao_pa, &list_ball_cs->zm_da_pa});
    return out;
}

void xuan_add_ball::show_letters(bool letters) {
    if (list_ball_cs) list_ball_cs->show_letters(letters);
}

// --- add_ball_xuan_qu ----------------------------------------------------------

void add_ball_xuan_qu::awake() {
    if (xuan_qu) xuan_qu->set_active(false);
}

void add_ball_xuan_qu::on_disable() {
    tracking_ = false;
    if (xuan_qu) xuan_qu->set_active(false);
}

bool add_ball_xuan_qu::is_open() const { return game_object().active_self(); }

void add_ball_xuan_qu::sz_is_add(bool i_b) {
    // Pressing the other mode's button while open does not close the overlay; it falls through and
    // switches is_add, the tip and the marks.
    if (is_open() && is_add == i_b) {
        close();
        return;
    }
    is_add = i_b;
    if (tip_txt) tip_txt->text = txt(is_add ? "area_add_tip" : "area_remove_tip");
    game_object().set_active(true);
    if (xuan_qu_bg) xuan_qu_bg->set_active(true);
    mark_modes();
}

void add_ball_xuan_qu::close() {
    tracking_ = false;
    if (tip_txt) tip_txt->text.clear();
    if (xuan_qu) xuan_qu->set_active(false);
    game_object().set_active(false);
    if (xuan_qu_bg) xuan_qu_bg->set_active(false);
    // Must follow set_active(false): mark_modes asks is_open, and would otherwise leave the button
    // of the closed mode highlighted.
    mark_modes();
}

void add_ball_xuan_qu::mark_modes() {
    const bool open = is_open();
    for (auto [b, mode] : {std::pair{jia_btn, true}, std::pair{jian_btn, false}}) {
        if (!b) continue;
        if (auto* g = b->graphic()) g->color = open && is_add == mode ? ui::style::kSecondary : ui::style::kNeutral;
        if (auto* l = b->game_object().find("label"))
            if (auto* t = l->get<ui::Text>()) t->color = open && is_add == mode ? ui::style::kWhite : ui::style::kInk;
    }
}

glm::vec2 add_ball_xuan_qu::to_local(glm::vec2 screen_point, bool clamp) const {
    const glm::vec2 screen = eng::rt().screen_size();
    auto& self = const_cast<eng::GameObject&>(game_object());
    // A point that cannot be converted becomes (0, 0), the overlay's pivot.
    glm::vec2 p = ui::screen_to_local(self, screen_point, screen).value_or(glm::vec2(0.0f));
    // Kept to the grid's view: what lies beyond it is out of sight.
    if (auto e = ui::element_of(self, screen); e && clamp) p = glm::clamp(p, e->rect.min, e->rect.max());
    return p;
}

ui::ScrollView* add_ball_xuan_qu::view() const {
    auto* list = editor ? editor->list_ball_cs : nullptr;
    if (!list) return nullptr;
    for (const eng::Ref* r : {&list->shu_zi_view, &list->zi_mu_view})
        if (auto* v = eng::get(*r); v && v->active_in_hierarchy()) return v->get<ui::ScrollView>();
    return nullptr;
}

float add_ball_xuan_qu::offset() const {
    auto* v = view();
    auto* c = v ? v->content() : nullptr;
    // Without a showing view the scroll counts as 0, so the start of a rectangle is not shifted.
    return c ? c->anchored_position.y : 0.0f;
}

void add_ball_xuan_qu::wheel(glm::vec2 steps) {
    if (auto* v = view()) v->wheel(steps);
    // The scroll moved the balls under a resting finger, so the rectangle is redrawn from its
    // shifted start.
    if (tracking_) draw_rectangle();
}

void add_ball_xuan_qu::xuan_an_xia(glm::vec2 screen_point) {
    if (xuan_qu) xuan_qu->set_active(false);
    // All three points start equal, so a release without a drag or a scroll gives an empty
    // rectangle that takes no ball. The scroll is noted along with them as the reference for later
    // shifts.
    kai_shi_dian = yi_dong_dian = pointer_at_ = to_local(screen_point);
    start_offset_ = offset();
    tracking_ = true;
}

void add_ball_xuan_qu::xuan_tuo_dong(glm::vec2 screen_point) {
    if (!tracking_ || !xuan_qu) return;
    // Two versions are kept: the unclamped point tells late_update that the finger is at or past
    // an edge, and the clamped one is the rectangle's moving corner.
    pointer_at_ = to_local(screen_point, false);
    yi_dong_dian = to_local(screen_point);
    draw_rectangle();
}

void add_ball_xuan_qu::draw_rectangle() {
    if (!xuan_qu) return;
    // The start moves with the balls it began on as the grid scrolls.
    const glm::vec2 start = kai_shi_dian + glm::vec2(0.0f, offset() - start_offset_);
    xuan_qu->set_active(true);
    auto* r = xuan_qu->get<ui::RectTransform>();
    if (!r) return;
    r->anchor_min = r->anchor_max = glm::vec2(0.5f);
    // Local points are measured from the overlay's pivot, so anchoring the rectangle there lets
    // the start be used as anchored_position unchanged.
    if (auto* me = game_object().get<ui::RectTransform>()) r->anchor_min = r->anchor_max = me->pivot;
    // The pivot is the corner that stays at the start. A drag from (0, 0) to (40, -30) gives pivot
    // (0, 1) and size (40, 30), so the rectangle hangs down and to the right.
    r->pivot = {yi_dong_dian.x > start.x ? 0.0f : 1.0f, yi_dong_dian.y > start.y ? 0.0f : 1.0f};
    r->anchored_position = start;
    r->size_delta = glm::abs(start - yi_dong_dian);
}

void add_ball_xuan_qu::late_update() {
    if (!tracking_) return;
    const auto e = ui::element_of(game_object(), eng::rt().screen_size());
    auto* v = view();
    if (!e || !v) return;
    // Within a ball's height of an edge, or past it: the grid runs on that way.
    constexpr float kEdge = 96.0f, kSpeed = 900.0f;  // canvas units, per second
    float dir = 0.0f;
    if (pointer_at_.y > e->rect.max().y - kEdge) dir = 1.0f;
    // Tested second, so in a view less than twice kEdge high, where both zones overlap, the bottom
    // edge wins.
    if (pointer_at_.y < e->rect.min.y + kEdge) dir = -1.0f;
    if (dir == 0.0f) return;
    // Dividing by wheel_step turns a distance into wheel steps: a frame of 1/60 s asks for 15
    // canvas units. Unscaled time keeps the speed independent of the game's time scale.
    v->wheel({0.0f, dir * kSpeed * eng::time().unscaled_delta / v->wheel_step});
    draw_rectangle();
}

void add_ball_xuan_qu::xuan_tai_qi() {
    if (!tracking_) return;
    tracking_ = false;
    if (xuan_qu) xuan_qu->set_active(false);
    // Top-left and bottom-right, whichever way the finger went.
    const glm::vec2 start = kai_shi_dian + glm::vec2(0.0f, offset() - start_offset_);
    // A start of (10, 50) and an end of (-30, 80) give d1 = (-30, 80) and d2 = (10, 50). The
    // shifted start is not clamped, so balls that scrolled out of view since the press remain
    // covered.
    const glm::vec2 d1{std::min(start.x, yi_dong_dian.x), std::max(start.y, yi_dong_dian.y)};
    const glm::vec2 d2{std::max(start.x, yi_dong_dian.x), std::min(start.y, yi_dong_dian.y)};
    if (editor) {
        for (auto* b : editor->showing_buttons())
            if (auto* ab = b->get<add_balls>()) ab->pan_is_in_xuan_qu(d1, d2, is_add, game_object());
        // Played once here, because set_ball is silent; it sounds even when no ball was covered.
        editor->play(is_add);
    }
    close();
}

// --- chuang_add_ball -----------------------------------------------------------

void chuang_add_ball::update() {
    if (eng::rt().platform().input().key_pressed("A")) chuang();
}

void chuang_add_ball::chuang() {
    if (!ball_ti) return;
    auto make = [&](int n) {
        auto& b = scene().instantiate(ball_ti, &game_object());
        b.name = std::to_string(n);
        if (auto* f = b.get<ball_face>()) f->show(ball_label(n), {});
        b.local_scale = glm::vec3(1.0f, 1.0f, 0.0f);
    };
    // Numbers run from 0 up and letters from -1 down, the same numbering and decimal names that
    // button_of looks up.
    for (int n = 0; n < player_names::shu_zhong_shu; ++n) make(n);
    for (int n = -1; n >= -letter_ball_count; --n) make(n);
}

}  // namespace plk
