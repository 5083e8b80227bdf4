/*
 * Lays out one button per ball and paints each from the stored colours record. build_ball_list
 * makes the pages, grids and button template but no buttons; sz_ball_list_ui fills the grids
 * afterwards and has to run again when the record changes, because a button keeps the colours it
 * was painted with. A button's name is its ball number and the only link from a tap back to the
 * ball, so renaming a button changes what it reports. Containers and pages are held as refs and
 * looked up at each use, so one that is gone is skipped.
 */
#include "appearance/sz_ball_list_balls.hpp"

#include <string>

#include "appearance/ball_face.hpp"
#include "core/ball_numbers.hpp"
#include "core/player_names.hpp"
#include "core/text_util.hpp"
#include "engine/core/scene.hpp"
#include "engine/prefs/store.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/grid_layout.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/list_layout.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/scroll_view.hpp"

namespace plk {

namespace {

// Children already marked destroyed are passed over, so none is destroyed twice. A ref that
// resolves to nothing leaves the call without effect.
void clear_children(const eng::Ref& r) {
    auto* pa = eng::get(r);
    if (!pa) return;
    for (auto& c : pa->children())
        if (!c->destroyed()) pa->scene().destroy(*c);
}

std::string entry_or_empty(const std::vector<std::string>& entries, int ball) {
    return std::string(entry_for_ball(entries, ball));
}

}  // namespace

int sz_ball_list_balls::ball_of(const eng::GameObject& button) { return parse_int(button.name); }

void sz_ball_list_balls::shan_list_balls() {
    clear_children(all_balls_pa);
    clear_children(zm_da_pa);
    clear_children(zm_xiao_pa);
}

// Clearing first keeps a repeated call from adding a second set of buttons. The record is read and
// split once, and every button of this rebuild takes its entry from that one copy. Without a
// template, or for a container that is gone, no button is made and the lists stay empty.
void sz_ball_list_balls::sz_ball_list_ui() {
    shan_list_balls();
    auto entries = split_colors_record(read_colors_record(eng::rt().prefs()));
    auto make = [&](int n, const eng::Ref& pa) {
        auto* parent = eng::get(pa);
        if (!parent || !ball_ti) return;
        auto& b = scene().instantiate(ball_ti, parent);
        b.name = std::to_string(n);
        if (auto* f = b.get<ball_face>()) f->show(ball_label(n), {});
        sz_ball_show(b, *parent, entry_or_empty(entries, n));
    };
    for (int n = 0; n < player_names::shu_zhong_shu; ++n) make(n, all_balls_pa);
    // Letters have negative numbers, so counting down gives alphabetical order: -27 (A) becomes
    // the first child and -52 (Z) the last.
    for (int n = -27; n >= -52; --n) make(n, zm_da_pa);
    for (int n = -1; n >= -26; --n) make(n, zm_xiao_pa);
}

// A button without a ball_face is still placed, just not painted. The parent is set before the
// local transform, so the reset values hold relative to the new container.
void sz_ball_list_balls::sz_ball_show(eng::GameObject& i_obj, eng::GameObject& i_pa, std::string_view i_date) {
    if (auto* f = i_obj.get<ball_face>()) f->paint(colors_of_entry(i_date));
    if (i_obj.parent() != &i_pa) i_obj.set_parent(&i_pa, false);
    i_obj.local_position = glm::vec3(0.0f);
    i_obj.local_scale = glm::vec3(1.0f);
    i_obj.local_rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    i_obj.set_active(true);
}

void sz_ball_list_balls::show_letters(bool letters) {
    if (auto* v = eng::get(shu_zi_view)) v->set_active(!letters);
    if (auto* v = eng::get(zi_mu_view)) v->set_active(letters);
}

// The template captures a ref to the list's object and looks the component up at each tap, so a
// tap does nothing once the list is gone. on_ball is also read at the tap, which lets an editor
// hook it after the buttons exist.
eng::Prefab ball_button_prefab(sz_ball_list_balls& list, const ball_list_look& look) {
    eng::Ref owner = list.game_object().ref();
    return {"ball", [owner, look](eng::GameObject& g) {
                g.add<ui::RectTransform>();
                auto& face = dress_ball_face(g, look.label_size);
                auto& b = g.add<ui::Button>();
                b.set_target_graphic(*face.image);
                face.image->raycast_target = true;
                eng::GameObject* self = &g;
                b.on_click.add_listener([owner, self] {
                    auto* o = eng::get(owner);
                    auto* list = o ? o->get<sz_ball_list_balls>() : nullptr;
                    if (list && list->on_ball) list->on_ball(sz_ball_list_balls::ball_of(*self), *self);
                });
            }};
}

namespace {

// A vertical scroll view filling `parent`, its content a top strip that grows with what it holds.
eng::GameObject& scroll_page(eng::Scene& s, const char* name, eng::GameObject& parent, float width,
                             ui::RectTransform*& content) {
    auto& view = ui::node(s, name, &parent, ui::RectLayout::fill());
    auto& hit = view.add<ui::Image>();
    hit.color = glm::vec4(0.0f);  // clear, so drags between the balls scroll too
    view.add<ui::RectMask>();
    // As wide as the grid and centred, so the columns sit in the middle of any sheet.
    ui::RectLayout top;
    top.set_fixed({0.5f, 1.0f}, {width, 0.0f});
    auto& c = ui::node(s, "Content", &view, top);
    content = c.get<ui::RectTransform>();
    view.add<ui::ScrollView>().set_content(*content);
    return view;
}

ui::GridLayout& ball_grid(eng::GameObject& g, const ball_list_look& look) {
    auto& grid = g.add<ui::GridLayout>();
    grid.columns = look.columns;
    grid.cell_size = glm::vec2(look.cell);
    grid.spacing = glm::vec2(look.spacing);
    grid.padding = ui::Insets::all(look.padding);
    return grid;
}

}  // namespace

// ball_ti has to be set before sz_ball_list_ui runs, since that method skips every ball without
// it. The numbers page starts visible and the letters page hidden; show_letters swaps them.
sz_ball_list_balls& build_ball_list(eng::Scene& s, eng::GameObject& parent, const ui::RectLayout& layout,
                                    const ball_list_look& look) {
    auto& root = ui::node(s, "ball_list", &parent, layout);
    auto& list = root.add<sz_ball_list_balls>();
    list.ball_ti = ball_button_prefab(list, look);

    // Columns, the gaps between them and the padding on both sides. With the default look: 10 * 88
    // + 9 * 12 + 2 * 16 = 1020.
    const float width = static_cast<float>(look.columns) * look.cell +
                        static_cast<float>(look.columns - 1) * look.spacing + 2.0f * look.padding;
    ui::RectTransform* numbers_content = nullptr;
    auto& numbers = scroll_page(s, "shu_zi_view", root, width, numbers_content);
    numbers_content->game_object().name = "all_balls_pa";
    ball_grid(numbers_content->game_object(), look);
    list.all_balls_pa = numbers_content->game_object().ref();
    list.shu_zi_view = numbers.ref();

    ui::RectTransform* letters_content = nullptr;
    auto& letters = scroll_page(s, "zi_mu_view", root, width, letters_content);
    auto& stack = letters_content->game_object().add<ui::ListLayout>();
    stack.spacing = look.section_gap;
    // Created before the upper-case grid because the stack follows child order, which puts a..z on
    // top.
    auto& lower = ui::node(s, "zm_xiao_pa", &letters_content->game_object(), ui::RectLayout::top_strip(0.0f));
    ball_grid(lower, look);
    auto& upper = ui::node(s, "zm_da_pa", &letters_content->game_object(), ui::RectLayout::top_strip(0.0f));
    ball_grid(upper, look);
    list.zm_xiao_pa = lower.ref();
    list.zm_da_pa = upper.ref();
    list.zi_mu_view = letters.ref();
    letters.set_active(false);
    return list;
}

}  // namespace plk
