#include "results/result_board.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "core/layers.hpp"
#include "core/show_over.hpp"
#include "core/text_util.hpp"
#include "engine/core/scene.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/camera_canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/orientation.hpp"
#include "engine/ui/screen_shape.hpp"
#include "engine/ui/sheet.hpp"
#include "platform/platform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_context.hpp"
#include "machine/ball_over_set.hpp"
#include "machine/ball_speech.hpp"
#include "machine/camera_0.hpp"
#include "machine/messages.hpp"
#include "results/board_parts.hpp"
#include "results/copy_jg_txt.hpp"
#include "results/glass_labels.hpp"
#include "results/jie_tu_over.hpp"
#include "results/link_sources.hpp"
#include "results/link_viewer.hpp"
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
constexpr float kIconButton = 96.0f;   // the big view's own buttons
constexpr float kBallShare = 0.92f;    // of a ball place's width the ball fills
constexpr float kRowH = 112.0f;        // a row with its glass number beside it
constexpr float kRowHCaptionAbove = 170.0f;
// An upright phone's card reaches this near the screen's sides, for the width
// the balls need.
constexpr float kPhoneEdge = 8.0f;
constexpr float kPhoneInner = 20.0f;
// The big view's card reaches past the screen by its corner radius, so it
// fills the screen with no rounded corners.
constexpr float kBigBleed = 48.0f;

// The balls of one glass's entry; an empty entry (a linked glass with nothing
// left to draw) has none.
std::vector<std::string> balls_of(const std::string& entry) {
    return entry.empty() ? std::vector<std::string>{} : split(entry, '*');
}

// Gives null both for a missing node and for a node without a rect, so callers need a single
// check.
ui::RectTransform* rect_of(eng::GameObject* g) { return g ? g->get<ui::RectTransform>() : nullptr; }

// Places the card's parts for the screen's shape and the number of rows; the
// rows keep the size their arithmetic gives them and are scaled to the room
// there is: on an upright phone the card takes nearly the screen's width and
// the glass numbers stand over the rows, so the balls get that width. The big
// view fills the screen with the rows alone (with the title, the date and a
// close button), for a projector or a screen across the room.
class board_layout : public eng::Component {
public:
    // `note` says a result was not kept; `link_note`, in its place, whether a
    // shared draw's replay drew its recorded balls. `save` keeps a shared
    // draw's result where `share` goes.
    eng::Ref card, content, title, date, note, link_note, tog, names, share, save, close, big_open, big_close;
    float content_width = 0.0f;
    bool caption_above = false;  // the rows were built with their numbers over them
    bool big = false;
    std::array<bool, 6> shown_before_big{true, true, true, true, true, true};
    std::string_view kind() const override { return "board_layout"; }
    void start() override { apply(); }
    void update() override {
        if (big && eng::rt().platform().input().key_pressed("Escape")) set_big(false);
    }
    void late_update() override { apply(); }

    void set_big(bool on) {
        big = on;
        // Back from the big view each control shows again as it was before.
        std::size_t i = 0;
        for (eng::Ref* r : {&tog, &names, &share, &save, &close, &big_open}) {
            if (auto* g = eng::get(*r)) {
                if (on) shown_before_big[i] = g->active_self();
                g->set_active(!on && shown_before_big[i]);
            }
            ++i;
        }
        if (auto* g = eng::get(big_close)) g->set_active(on);
        apply();
    }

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
        auto corner = [](eng::Ref& r, glm::vec2 anchor, glm::vec2 centre) {
            if (auto* t = rect_of(eng::get(r))) t->set_fixed(anchor, glm::vec2(kIconButton), centre);
        };
        // Numbers beside the rows take a caption's width on the left; the rows
        // are moved right by half of it so the balls stay centred.
        const float side = caption_above ? 0.0f : kCaption;
        const float rows_w = content_width + side;
        const auto shown = [](eng::Ref& r) { return eng::get(r) && eng::get(r)->active_self(); };
        const float note_h = shown(note) || shown(link_note) ? kNoteH : 0.0f;
        const float head_top = kMargin * 0.75f;
        const float title_inset = kMargin + kIconButton;  // clear of the corner button, both sides alike
        if (big) {
            const float top = kBigBleed + head_top;
            c->size_delta = canvas + glm::vec2(2.0f * kBigBleed);
            c->anchored_position = {0.0f, 0.0f};
            strip(title, top, kTitleH, kBigBleed + title_inset, kBigBleed + title_inset);
            strip(date, top + kTitleH, kDateH, kBigBleed + title_inset, kBigBleed + title_inset);
            for (eng::Ref* n : {&note, &link_note})
                strip(*n, top + kTitleH + kDateH, kNoteH, kBigBleed + title_inset, kBigBleed + title_inset);
            corner(big_close, {0.0f, 1.0f},
                   {kBigBleed + kMargin * 0.5f + kIconButton * 0.5f, -(kBigBleed + kMargin * 0.5f + kIconButton * 0.5f)});
            const float head = head_top + kTitleH + kDateH + note_h + kMargin * 0.5f;
            const glm::vec2 room{canvas.x - 2.0f * kMargin, canvas.y - head - kMargin};
            const float k = std::max(std::min(room.x / rows_w, room.y / std::max(rows_h, 1.0f)), 0.3f);
            rows->set_fixed({0.5f, 1.0f}, rows->size_delta,
                            {side * 0.5f * k, -(kBigBleed + head + (room.y - rows_h * k) * 0.5f)});
            rows->pivot = {0.5f, 1.0f};
            eng::get(content)->local_scale = glm::vec3(k, k, 1.0f);
            return;
        }
        for (eng::Ref* n : {&note, &link_note})
            strip(*n, head_top + kTitleH + kDateH, kNoteH, kMargin, wide ? kSideColumn : kMargin);
        corner(big_open, {1.0f, 1.0f}, {-(kMargin * 0.5f + kIconButton * 0.5f), -(kMargin * 0.5f + kIconButton * 0.5f)});
        if (!wide) {
            const bool phone = ui::screen_shape() == ui::ScreenShape::Phone;
            const float card_w = phone ? canvas.x - 2.0f * kPhoneEdge : kCardWidth;
            const float inner = phone ? kPhoneInner : 24.0f;
            const float head = head_top + kTitleH + kDateH + note_h + kButtonGap + kSwitchH + kMargin * 0.5f;
            const float foot = kMargin * 0.5f + 2.0f * kButtonH + kButtonGap + kMargin;
            const float room = canvas.y - 2.0f * px(40.0f) - head - foot;
            // Balls grow past their template size only where the card was widened for them.
            const float k = std::clamp(std::min(room / std::max(rows_h, 1.0f), (card_w - 2.0f * inner) / rows_w), 0.3f,
                                       phone ? 2.0f : 1.0f);
            c->size_delta = {card_w, head + rows_h * k + foot};
            c->anchored_position = {0.0f, 0.0f};
            strip(title, head_top, kTitleH, title_inset, title_inset);
            strip(date, head_top + kTitleH, kDateH, title_inset, title_inset);
            if (auto* t = rect_of(eng::get(tog)))
                t->set_fixed({0.5f, 1.0f}, {640.0f, kSwitchH}, {0.0f, -(head_top + kTitleH + kDateH + note_h + kButtonGap)});
            rows->set_fixed({0.5f, 1.0f}, rows->size_delta, {side * 0.5f * k, -head});
            rows->pivot = {0.5f, 1.0f};
            eng::get(content)->local_scale = glm::vec3(k, k, 1.0f);
            const float half = (card_w - 2.0f * kMargin - kButtonGap) * 0.5f;
            bottom(names, kMargin + kButtonH + kButtonGap, kButtonH, kMargin, kMargin + half + kButtonGap);
            for (eng::Ref* r : {&share, &save})
                bottom(*r, kMargin + kButtonH + kButtonGap, kButtonH, kMargin + half + kButtonGap, kMargin);
            bottom(close, kMargin, kButtonH, kMargin, kMargin);
            return;
        }
        // Landscape: the date, switch and rows on the left, the buttons in a
        // column on the right; the rows as large as the height and width allow.
        const float sw_top = head_top + kTitleH + kDateH + note_h + kButtonGap;
        const float head = sw_top + kSwitchH + kMargin * 0.5f;
        const float controls = kIconButton + kMargin + 3.0f * kButtonH + 2.0f * kButtonGap + 2.0f * kMargin;
        const float room = canvas.y - 2.0f * 40.0f - head - kMargin;
        const float room_w = canvas.x - 4.0f * kMargin - kSideColumn;
        const float k = std::clamp(std::min(room / std::max(rows_h, 1.0f), room_w / rows_w), 0.3f, 1.6f);
        const float left_w = std::max(rows_w * k + 2.0f * kMargin, 760.0f);
        const float w = left_w + kSideColumn;
        c->size_delta = {w, std::max(head + rows_h * k + kMargin, controls)};
        c->anchored_position = {0.0f, 0.0f};
        strip(title, head_top, kTitleH, kMargin, kSideColumn);
        strip(date, head_top + kTitleH, kDateH, kMargin, kSideColumn);
        if (auto* t = rect_of(eng::get(tog)))
            t->set_fixed({0.0f, 1.0f}, {640.0f, kSwitchH}, {(left_w - 640.0f) * 0.5f, -sw_top});
        rows->set_fixed({0.0f, 1.0f}, rows->size_delta, {left_w * 0.5f + side * 0.5f * k, -head});
        rows->pivot = {0.5f, 1.0f};
        eng::get(content)->local_scale = glm::vec3(k, k, 1.0f);
        const float side_l = left_w, side_r = kMargin;
        bottom(close, kMargin, kButtonH, side_l, side_r);
        for (eng::Ref* r : {&share, &save}) bottom(*r, kMargin + kButtonH + kButtonGap, kButtonH, side_l, side_r);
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
    if (link_viewer::watching()) {
        if (auto* root = game_object().parent() ? game_object().parent()->parent() : nullptr) dress_shared_board(*root);
    } else if (draw_tape::replay_differs(camera_0::jg_shu))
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
    speak_result(camera_0::jg_shu, glass_numbers(draw_tape::draw_plan().links, ci_shu_max));
}

// The names panel was instantiated without a parent, so it does not go away with the board's nodes
// and has to be destroyed here. The ref may already find nothing.
void over_balls::on_destroy() {
    if (auto* p = eng::get(name_bg_ti)) scene().destroy(*p);
}

void over_balls::ks_set_ball() {
    auto entries = split(camera_0::jg_shu, '_');
    ci_shu_max = static_cast<int>(entries.size());
    const float r = static_cast<float>(ci_shu_max);
    if (auto* own = game_object().get<ui::RectTransform>())
        own->size_delta.y = ball_gao * r + 2.0f * jian_ge;
    const auto numbers = glass_numbers(draw_tape::draw_plan().links, ci_shu_max);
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
            if (auto* t = cap->get<ui::Text>()) t->text = std::to_string(numbers[static_cast<std::size_t>(i)]);
        set_ball(k, row);
    }
}

// Creates the places of one row, centred on the row whatever their number: three balls stand at
// -96, 0 and 96. The places are named by index for the sort, like the rows.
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

// Needs the stamp that ks_over_txt has just set. The encoded tape is saved along with the result.
// After a replay remove_shu stays empty, the same value as when the store refuses.
void over_balls::save_li_shi() {
    // A replay is a past record shown again: it adds none.
    if (draw_tape::replaying()) return;
    remove_shu = li_shi_records::save_li_shi(eng::rt().prefs(), camera_0::jg_shu, over_li_shi::jg_time_date,
                                             draw_tape::last().encode());
}

// Only sends the message: the board does not destroy itself here, and nothing is sent when
// "/kuang" is not found.
void over_balls::close_over() {
    if (ui_sound) scene().instantiate(ui_sound);
    if (auto* kuang = scene().find("/kuang")) kuang->send_message(msg::ks_zt_bj);
}

// Starts from the drawn result each time and not from what is on screen, so switching off brings
// the drawn order back. For a glass "7*3" switched on, place 0 shows 3 and place 1 shows 7. Nodes
// are neither created nor moved.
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
    // The copyable text has to follow the switch, or it would list the balls in another order than
    // the board.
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
                auto& link_note = label(s, "link_note", &panel, RectLayout::top_strip(kNoteH), "",
                                        px(style::kBody) * 0.8f, style::kSecondary);
                link_note.bold = true;
                link_note.best_fit = true;
                link_note.min_font_size = px(style::kBody) * 0.75f;
                link_note.game_object().set_active(false);
                auto& tog = build_board_switch(s, "pai_xv_tog", &panel, RectLayout::top_strip(kSwitchH),
                                               txt("sort_ascending"));

                auto& content = node(s, "Content", &panel, RectLayout::centered({8 * 96.0f, 100.0f}));
                auto& board = content.add<over_balls>();
                board.ui_sound = click_sound_prefab();
                board.date_txt = date.game_object().ref();
                board.sort_tog = tog.game_object().ref();
                board.not_kept = note.game_object().ref();
                board.name_bg = over_ball_name_prefab();
                // An upright phone has no width to spare beside the rows: their
                // numbers go over them, in taller rows.
                const bool caption_above = ui::screen_shape() == ui::ScreenShape::Phone;
                board.ball_gao = caption_above ? kRowHCaptionAbove : kRowH;
                board.xuan_ball = board_row_prefab(kCaption, board.ball_kuan, caption_above);
                board.ball = board_ball_prefab(board.ball_kuan * kBallShare);
                auto* b = &board;
                tog.on_value_changed.add_listener([b](bool on) { b->sz_pai_xv(on); });

                auto& names = button(s, "kai_name_bg", &panel, RectLayout::bottom_strip(kButtonH), txt("names"),
                                     ButtonLook{style::kSecondary, style::kWhite, px(style::kBody)},
                                     [b] { b->kai_name_bg(); });
                auto& share = button(s, "fen_xiang", &panel, RectLayout::bottom_strip(kButtonH), txt("share"),
                                     share_look(), {});
                board.share = &build_share(s, root, {});
                board.share->link_source = [](bool with_names) -> std::optional<std::string> {
                    const auto d = shared_draw_of_board(eng::rt().prefs(), with_names);
                    return d ? link_of(*d) : std::nullopt;
                };
                share.on_click.add_listener([b] {
                    if (b->share) b->share->PostScreenshot();
                });
                // A shared draw's board keeps its result here instead of sharing it.
                auto& save = button(s, "save_link", &panel, RectLayout::bottom_strip(kButtonH), txt("link_save"),
                                    share_look(), {});
                save.game_object().set_active(false);
                if (auto* l = save.game_object().find("label"))
                    if (auto* t = l->get<Text>()) t->best_fit = true;  // longer than "Share" in every language
                auto& close = button(s, "close_over", &panel, RectLayout::bottom_strip(kButtonH), txt("close"),
                                     ButtonLook{style::kPrimary, style::kWhite, px(style::kBody)},
                                     [b] { b->close_over(); });

                auto& lay = root.add<board_layout>();
                lay.card = panel.ref();
                lay.content = content.ref();
                lay.title = head.game_object().ref();
                lay.date = date.game_object().ref();
                lay.note = note.game_object().ref();
                lay.link_note = link_note.game_object().ref();
                lay.save = save.game_object().ref();
                lay.tog = tog.game_object().ref();
                lay.names = names.game_object().ref();
                lay.share = share.game_object().ref();
                lay.close = close.game_object().ref();
                lay.content_width = 8 * board.ball_kuan;
                lay.caption_above = caption_above;
                auto* l = &lay;
                auto round = [&](const char* name, gfx::Icon icon, bool on) -> eng::GameObject& {
                    auto& g = icon_button(s, name, &panel, RectLayout{}, icon, [l, on] { l->set_big(on); });
                    g.get<Image>()->color = style::kNeutral;  // a white one would not show on the card
                    g.get<Button>()->clicks = true;
                    return g;
                };
                lay.big_open = round("big_view", gfx::Icon::Enlarge, true).ref();
                auto& shut = round("big_view_close", gfx::Icon::Close, false);
                shut.set_active(false);
                lay.big_close = shut.ref();
            }};
}

}  // namespace plk
