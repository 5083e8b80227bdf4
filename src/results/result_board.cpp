#include "results/result_board.hpp"

#include <algorithm>
#include <string>

#include "core/layers.hpp"
#include "core/show_over.hpp"
#include "core/stored_plan.hpp"
#include "core/text_util.hpp"
#include "engine/core/scene.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/camera_canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/orientation.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_context.hpp"
#include "machine/ball_over_set.hpp"
#include "machine/ball_speech.hpp"
#include "machine/camera_0.hpp"
#include "machine/messages.hpp"
#include "results/board_parts.hpp"
#include "results/copy_jg_txt.hpp"
#include "results/jie_tu_over.hpp"
#include "results/li_shi_records.hpp"
#include "results/over_ball_name.hpp"
#include "results/over_li_shi.hpp"
#include "results/pai_xv.hpp"
#include "settings/click_sound.hpp"
#include "settings/texts/texts.hpp"
#include "machine/draw_tape.hpp"

namespace plk {

namespace {

using ui::style::px;

// Board sizes in canvas units.
constexpr float kCardWidth = 940.0f;
constexpr float kMargin = 48.0f;
constexpr float kTitleH = 84.0f;
constexpr float kDateH = 52.0f;
constexpr float kNoteH = 100.0f;  // two lines
constexpr float kSwitchH = 96.0f;  // over the 88-unit touch minimum, with room for rounding
constexpr float kButtonH = 104.0f;
constexpr float kButtonGap = 20.0f;
constexpr float kSideColumn = 420.0f;  // landscape: the controls' column
constexpr float kCaption = 64.0f;      // glass number left of a row

// The balls of one glass's entry; an empty entry (a linked glass with nothing
// left to draw) has none.
std::vector<std::string> balls_of(const std::string& entry) {
    return entry.empty() ? std::vector<std::string>{} : split(entry, '*');
}

ui::RectTransform* rect_of(eng::GameObject* g) { return g ? g->get<ui::RectTransform>() : nullptr; }

// Places the card's parts for the orientation and the number of rows; the
// rows keep the size their arithmetic gives them and are scaled down only when
// they would not fit the screen.
class board_layout : public eng::Component {
public:
    eng::Ref card, content, title, date, note, tog, names, share, close;
    float content_width = 0.0f;
    std::string_view kind() const override { return "board_layout"; }
    void start() override { apply(); }
    void late_update() override { apply(); }

    void apply() {
        auto* root = rect_of(&game_object());
        auto* c = rect_of(eng::get(card));
        auto* rows = rect_of(eng::get(content));
        if (!root || !c || !rows) return;
        const glm::vec2 canvas = root->size_delta;
        const float rows_h = rows->size_delta.y;
        const bool wide = canvas.x > canvas.y;
        auto strip = [](eng::Ref& r, float from_top, float h, float left, float right) {
            if (auto* t = rect_of(eng::get(r)))
                static_cast<ui::RectLayout&>(*t) = ui::RectLayout::top_strip(h, from_top, left, right);
        };
        auto bottom = [](eng::Ref& r, float from_bottom, float h, float left, float right) {
            if (auto* t = rect_of(eng::get(r)))
                static_cast<ui::RectLayout&>(*t) = ui::RectLayout::bottom_strip(h, from_bottom, left, right);
        };
        const float rows_w = content_width + 2.0f * kCaption;
        // A result the history could not keep says so under its date.
        const float note_h = eng::get(note) && eng::get(note)->active_self() ? kNoteH : 0.0f;
        strip(note, kMargin * 0.75f + kTitleH + kDateH, kNoteH, kMargin, wide ? kSideColumn : kMargin);
        if (!wide) {
            const float head = kMargin * 0.75f + kTitleH + kDateH + note_h + kButtonGap + kSwitchH + kMargin * 0.5f;
            const float foot = kMargin * 0.5f + 2.0f * kButtonH + kButtonGap + kMargin;
            const float room = canvas.y - 2.0f * px(40.0f) - head - foot;
            const float k = std::clamp(std::min(room / std::max(rows_h, 1.0f), (kCardWidth - 2.0f * 24.0f) / rows_w), 0.3f, 1.0f);
            c->size_delta = {kCardWidth, head + rows_h * k + foot};
            c->anchored_position = {0.0f, 0.0f};
            strip(title, kMargin * 0.75f, kTitleH, kMargin, kMargin);
            strip(date, kMargin * 0.75f + kTitleH, kDateH, kMargin, kMargin);
            if (auto* t = rect_of(eng::get(tog)))
                t->set_fixed({0.5f, 1.0f}, {640.0f, kSwitchH}, {0.0f, -(kMargin * 0.75f + kTitleH + kDateH + note_h + kButtonGap)});
            rows->set_fixed({0.5f, 1.0f}, rows->size_delta, {0.0f, -head});
            eng::get(content)->local_scale = glm::vec3(k, k, 1.0f);
            const float half = (kCardWidth - 2.0f * kMargin - kButtonGap) * 0.5f;
            bottom(names, kMargin + kButtonH + kButtonGap, kButtonH, kMargin, kMargin + half + kButtonGap);
            bottom(share, kMargin + kButtonH + kButtonGap, kButtonH, kMargin + half + kButtonGap, kMargin);
            bottom(close, kMargin, kButtonH, kMargin, kMargin);
            return;
        }
        // Landscape: the date, switch and rows on the left, the buttons in a
        // column on the right. The canvas is shorter here, so the balls are
        // kept a little smaller (they stand out of the card towards the camera).
        const float sw_top = kMargin * 0.75f + kTitleH + kDateH + note_h + kButtonGap;
        const float head = sw_top + kSwitchH + kMargin * 0.5f;
        const float controls = 3.0f * kButtonH + 2.0f * kButtonGap + 2.0f * kMargin;
        const float room = canvas.y - 2.0f * 40.0f - head - kMargin;
        const float k = std::clamp(room / std::max(rows_h, 1.0f), 0.3f, 0.8f);
        const float left_w = std::max(rows_w * k + 2.0f * kMargin, 760.0f);
        const float w = left_w + kSideColumn;
        c->size_delta = {w, std::max(head + rows_h * k + kMargin, controls)};
        c->anchored_position = {0.0f, 0.0f};
        strip(title, kMargin * 0.75f, kTitleH, kMargin, kSideColumn);
        strip(date, kMargin * 0.75f + kTitleH, kDateH, kMargin, kSideColumn);
        if (auto* t = rect_of(eng::get(tog)))
            t->set_fixed({0.0f, 1.0f}, {640.0f, kSwitchH}, {(left_w - 640.0f) * 0.5f, -sw_top});
        rows->set_fixed({0.0f, 1.0f}, rows->size_delta, {left_w * 0.5f, -head});
        rows->pivot = {0.5f, 1.0f};
        eng::get(content)->local_scale = glm::vec3(k, k, 1.0f);
        const float side_l = left_w, side_r = kMargin;
        bottom(close, kMargin, kButtonH, side_l, side_r);
        bottom(share, kMargin + kButtonH + kButtonGap, kButtonH, side_l, side_r);
        bottom(names, kMargin + 2.0f * (kButtonH + kButtonGap), kButtonH, side_l, side_r);
    }
};

}  // namespace

void over_balls::awake() {
    auto& store = eng::rt().prefs();
    const std::string shown = over_li_shi::ks_over_txt(store, camera_0::jg_shu, draw_tape::replay_time());
    if (auto* d = eng::get(date_txt))
        if (auto* t = d->get<ui::Text>()) t->text = shown;
    ks_set_ball();
    save_li_shi();
    if (auto* n = eng::get(not_kept)) n->set_active(remove_shu == li_shi_records::remove_all_locked);
    // Never expected: said plainly rather than shown as if it were the record.
    if (draw_tape::replay_differs(camera_0::jg_shu))
        if (auto* title = game_object().parent() ? game_object().parent()->find("title") : nullptr)
            if (auto* t = title->get<ui::Text>()) {
                t->text = txt("replay_differs");
                t->color = ui::style::kPrimary;
                t->best_fit = true;
            }
    if (name_bg) {
        auto& panel = scene().instantiate(name_bg);
        panel.set_active(false);
        name_bg_ti = panel.ref();
        if (share) share->cha_name_ui = panel.ref();
    }
    // Placed at once, so nothing moves under a finger after the first frame.
    if (auto* lay = game_object().root().get<board_layout>()) lay->apply();
    // Read out once, with the glass numbers the rows show.
    const plan_view plan = read_stored_plan(store);
    std::vector<int> numbers;
    for (int i = 0; i < ci_shu_max; ++i) numbers.push_back(plan.glass_number(i));
    speak_result(camera_0::jg_shu, numbers);
}

void over_balls::on_destroy() {
    if (auto* p = eng::get(name_bg_ti)) scene().destroy(*p);
}

void over_balls::ks_set_ball() {
    auto entries = split(camera_0::jg_shu, '_');
    ci_shu_max = static_cast<int>(entries.size());
    const float r = static_cast<float>(ci_shu_max);
    if (auto* own = game_object().get<ui::RectTransform>())
        own->size_delta.y = ball_gao * r + 2.0f * jian_ge;
    const plan_view plan(draw_tape::draw_plan());
    auto& s = scene();
    for (int i = 0; i < ci_shu_max; ++i) {
        const auto balls = balls_of(entries[static_cast<std::size_t>(i)]);
        const int k = static_cast<int>(balls.size());
        auto& row = s.instantiate(xuan_ball, &game_object());
        row.name = std::to_string(i);
        row.local_scale = glm::vec3(1.0f);
        row.local_rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        if (auto* rt = row.get<ui::RectTransform>()) {
            rt->size_delta = {ball_kuan * static_cast<float>(k), ball_gao};
            const float fi = static_cast<float>(i);
            rt->anchored_position = {0.0f, ball_gao * r / 2.0f - ball_gao * fi - ball_gao / 2.0f - jian_ge * fi / r};
        }
        if (auto* cap = row.find("glass_txt/Text"))
            if (auto* t = cap->get<ui::Text>()) t->text = std::to_string(plan.glass_number(i));
        set_ball(k, row);
    }
}

void over_balls::set_ball(int i_int, eng::GameObject& i_balls) {
    const float k = static_cast<float>(i_int);
    for (int j = 0; j < i_int; ++j) {
        auto& place = scene().instantiate(ball, &i_balls);
        place.name = std::to_string(j);
        place.local_scale = glm::vec3(1.0f);
        place.local_rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        if (auto* rt = place.get<ui::RectTransform>())
            rt->anchored_position = {ball_kuan * static_cast<float>(j) + ball_kuan / 2.0f - (ball_kuan / 2.0f) * k, 0.0f};
    }
    // A glass with nothing left to draw says so instead of showing an empty row.
    if (auto* none = i_balls.find("none")) none->set_active(i_int == 0);
}

void over_balls::save_li_shi() {
    // A replay is a past record shown again: it adds none.
    if (draw_tape::replaying()) return;
    remove_shu = li_shi_records::save_li_shi(eng::rt().prefs(), camera_0::jg_shu, over_li_shi::jg_time_date,
                                             draw_tape::last().encode());
}

void over_balls::close_over() {
    if (ui_sound) scene().instantiate(ui_sound);
    if (auto* kuang = scene().find("/kuang")) kuang->send_message(msg::ks_zt_bj);
}

void over_balls::sz_pai_xv(bool i_b) {
    // Every glass keeps its place in the balls text, an empty one too.
    const std::string shown = pai_xv::pai_xv_jg(camera_0::jg_shu, i_b);
    const auto entries = split(shown, '_');
    for (std::size_t j = 0; j < entries.size(); ++j) {
        auto* row = game_object().find(std::to_string(j));
        if (!row) continue;
        const auto balls = balls_of(entries[j]);
        for (std::size_t i = 0; i < balls.size(); ++i)
            if (auto* place = row->find(std::to_string(i)))
                if (auto* set = place->get<ball_over_set>()) set->show_ball(parse_int(balls[i]));
    }
    copy_jg_txt::ball_jg_txt = copy_jg_txt::huo_jg_txt(shown);
    if (ui_sound) scene().instantiate(ui_sound);
}

void over_balls::kai_name_bg() {
    if (ui_sound) scene().instantiate(ui_sound);
    auto* p = eng::get(name_bg_ti);
    if (!p) return;
    p->set_active(true);
    if (auto* n = p->get_in_children<over_ball_name>()) {
        // The names show the balls in the order the board shows them.
        auto* own = eng::get(sort_tog);
        auto* theirs = eng::get(n->pai_xv_tog);
        if (own && theirs && own->get<ui::Toggle>() && theirs->get<ui::Toggle>())
            theirs->get<ui::Toggle>()->set_is_on_without_notify(own->get<ui::Toggle>()->is_on());
        n->kai_name_bg();
    }
}

eng::Prefab result_board_prefab() {
    return {"UI_S_over(Clone)", [](eng::GameObject& root) {
                using namespace ui;
                auto& s = root.scene();
                world_canvas(root, kUiLayer);
                root.add<show_over>();  // picks the camera first, so the board is placed at once
                {
                    auto& fit = root.add<eng::CameraCanvas>();
                    fit.distance = 9.0f;
                    fit.screen_units = true;
                }
                auto& dim = node(s, "dim", &root, RectLayout::fill());
                dim.add<Image>().color = style::kDim;

                // The card is "over_balls"; its rows live in "over_balls/Content".
                auto& panel = node(s, "over_balls", &root, RectLayout::centered({kCardWidth, 1200.0f}));
                card(panel, style::kCard);
                auto& head = label(s, "title", &panel, RectLayout::top_strip(kTitleH), txt("result"),
                                   px(style::kTitle), style::kInk);
                head.bold = true;
                auto& date = label(s, "date_txt", &panel, RectLayout::top_strip(kDateH), "", px(style::kBody) * 0.9f,
                                   style::kMuted);
                date.rich_text = false;
                date.best_fit = true;

                auto& note = label(s, "not_kept", &panel, RectLayout::top_strip(kNoteH), txt("history_full_locked"),
                                   px(style::kBody) * 0.8f, style::kPrimary);
                note.bold = true;
                note.best_fit = true;
                note.min_font_size = px(style::kBody) * 0.75f;
                note.game_object().set_active(false);
                auto& tog = build_board_switch(s, "pai_xv_tog", &panel, RectLayout::top_strip(kSwitchH),
                                               txt("sort_ascending"));

                auto& content = node(s, "Content", &panel, RectLayout::centered({8 * 96.0f, 100.0f}));
                auto& board = content.add<over_balls>();
                board.ui_sound = click_sound_prefab();
                board.date_txt = date.game_object().ref();
                board.sort_tog = tog.game_object().ref();
                board.not_kept = note.game_object().ref();
                board.name_bg = over_ball_name_prefab();
                board.xuan_ball = board_row_prefab(kCaption, board.ball_kuan);
                board.ball = board_ball_prefab(board.ball_kuan * 0.8f);
                auto* b = &board;
                tog.on_value_changed.add_listener([b](bool on) { b->sz_pai_xv(on); });

                auto& names = button(s, "kai_name_bg", &panel, RectLayout::bottom_strip(kButtonH), txt("names"),
                                     ButtonLook{style::kSecondary, style::kWhite, px(style::kBody)},
                                     [b] { b->kai_name_bg(); });
                auto& share = button(s, "fen_xiang", &panel, RectLayout::bottom_strip(kButtonH), txt("share"),
                                     share_look(), {});
                board.share = &build_share(s, root, {});
                share.on_click.add_listener([b] {
                    if (b->share) b->share->PostScreenshot();
                });
                auto& close = button(s, "close_over", &panel, RectLayout::bottom_strip(kButtonH), txt("close"),
                                     ButtonLook{style::kPrimary, style::kWhite, px(style::kBody)},
                                     [b] { b->close_over(); });

                auto& lay = root.add<board_layout>();
                lay.card = panel.ref();
                lay.content = content.ref();
                lay.title = head.game_object().ref();
                lay.date = date.game_object().ref();
                lay.note = note.game_object().ref();
                lay.tog = tog.game_object().ref();
                lay.names = names.game_object().ref();
                lay.share = share.game_object().ref();
                lay.close = close.game_object().ref();
                lay.content_width = 8 * board.ball_kuan;
            }};
}

}  // namespace plk
