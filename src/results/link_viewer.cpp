/*
 * Takes a shared link from its text to a replay on the machine and on to a dressed result board.
 * The state is static and moves through phases: open() sets waiting, and update() goes on each
 * frame to refused or playing, then board, then ended. open() only stores the text, so it can be
 * called at any moment; the link is read once the machine is free. The mark, the board's texts and
 * the save button all take what they show from this state.
 */
#include "results/link_viewer.hpp"

#include "appearance/ball_colors.hpp"
#include "appearance/ball_names.hpp"
#include "engine/core/scene.hpp"
#include "engine/prefs/store.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/modal.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/orientation.hpp"
#include "engine/ui/sheet.hpp"
#include "engine/ui/show_when.hpp"
#include "engine/ui/style.hpp"
#include "engine/ui/text.hpp"
#include "machine/camera_0.hpp"
#include "machine/draw_tape.hpp"
#include "platform/clipboard.hpp"
#include "platform/input.hpp"
#include "platform/platform.hpp"
#include "results/huo_date_txt.hpp"
#include "results/li_shi_records.hpp"
#include "results/xinxi_txt.hpp"
#include "settings/texts/texts.hpp"

namespace plk {

// A link given during a replay leaves that replay running and waits for it to end. The last
// reading stays until watch() replaces it.
void link_viewer::open(std::string text) {
    pending_ = std::move(text);
    phase_ = phase::waiting;
}

const char* link_viewer::phase_name(phase p) {
    switch (p) {
        case phase::none: return "none";
        case phase::waiting: return "waiting";
        case phase::refused: return "refused";
        case phase::playing: return "playing";
        case phase::board: return "board";
        case phase::ended: return "ended";
    }
    return "none";
}

// The state is static and outlives a scene, so without this a new play scene would go on with the
// old one's phase and link.
void link_viewer::reset() {
    phase_ = phase::none;
    pending_.clear();
    reading_ = {};
    same_ = saved_ = false;
}

// Works only while the board shows, for a replay that matched, and once. When the store gives no
// code, saved_ stays false and another press can try again; any code, remove_all_locked too, uses
// up the one save.
std::optional<int> link_viewer::save_to_history() {
    if (saved_ || phase_ != phase::board || !same_ || !reading_.draw) return std::nullopt;
    const shared_draw& d = *reading_.draw;
    auto code = li_shi_records::save_li_shi_with(eng::rt().prefs(), d.result, d.time, d.tape.encode(),
                                                 d.with_names ? d.names : std::string(),
                                                 d.with_names ? d.colors : std::string());
    saved_ = code.has_value();
    return code;
}

void link_viewer::refuse() {
    phase_ = phase::refused;
    // The kit's modal, in the app's language and face, in the page as on the desktop.
    ui::ModalContent notice;
    notice.title = txt("link_title");
    notice.message = link_fault_text(reading_);
    notice.buttons = {{xinxi_txt::ok_txt(), ui::ModalButtonStyle::Confirm, {}, "link_refused_ok"}};
    ui::Modal::open(scene(), notice);
}

// Reads the waiting text and either refuses it or starts its replay. The text is cleared only when
// one of the two has happened, so a machine that turns the replay down leaves phase and text as
// they were.
void link_viewer::watch() {
    reading_ = read_replay_link(pending_);
    same_ = saved_ = false;
    if (!reading_.ok()) {
        pending_.clear();
        return refuse();
    }
    const shared_draw& d = *reading_.draw;
    // Without the sharer's names and colours the balls show plain, never in
    // the viewer's own.
    const bool names = d.with_names && !d.names.empty();
    // Names and colours are decided apart: a link with names but no colours shows those names on
    // plainly coloured balls.
    const bool colors = d.with_names && !d.colors.empty();
    if (auto* sheet = ui::Sheet::current()) sheet->close();
    if (!draw_tape::replay(d.tape, names ? d.names : empty_names_record(), colors ? d.colors : empty_colors_record(),
                           d.result, d.time))
        return;  // the machine was not free after all: again next frame
    pending_.clear();
    phase_ = phase::playing;
}

// Compares the result strings whole, so the same balls drawn in another order count as a different
// result.
bool link_viewer::drew_record() { return reading_.draw && camera_0::jg_shu == reading_.draw->result; }

void link_viewer::update() {
    // A replay that was accepted but has not begun counts as busy; otherwise the playing phase
    // could take it for one already stopped.
    const bool machine_free =
        camera_0::zt_ti == zhuangtai::BIAN_JI && !draw_tape::replay_waiting() && !draw_tape::replaying();
    switch (phase_) {
        case phase::waiting:
            if (machine_free) watch();
            return;
        case phase::playing:
            // Both are needed: the machine has finished and its board exists. The comparison is
            // made at this moment and kept in same_, because a later draw changes the machine's
            // result.
            if (camera_0::zt_ti == zhuangtai::OVER && scene().find("/UI_S_over(Clone)")) {
                same_ = drew_record();
                phase_ = phase::board;
            } else if (machine_free) {
                // The machine is free again and no board came up, so the replay was broken off.
                phase_ = phase::ended;  // stopped
            }
            return;
        case phase::board:
            if (camera_0::zt_ti == zhuangtai::BIAN_JI) phase_ = phase::ended;
            return;
        // Nothing moves on from these by itself; the next open() does it.
        case phase::none:
        case phase::refused:
        case phase::ended: return;
    }
}

namespace {

using namespace ui;
using style::px;

std::string date_of(const link_reading& r) {
    return r.draw && !r.draw->time.empty() ? huo_date_txt::huo_txt(r.draw->time) : std::string();
}

}  // namespace

eng::GameObject& build_link_viewer(eng::Scene& s, eng::GameObject& canvas) {
    // Done before the component is added, so its first update starts from no link.
    link_viewer::reset();
    auto& root = node(s, "link_viewer", &canvas, RectLayout::fill());
    root.add<link_viewer>();
    // Where the replay mark goes, above Stop and Pause, with the date under
    // the words; in landscape above them on the right.
    RectLayout l;
    l.anchor_min = l.anchor_max = {0.5f, 0.0f};
    l.pivot = {0.5f, 0.0f};
    l.size_delta = {900.0f, 170.0f};
    l.anchored_position = {0.0f, 240.0f};
    RectLayout side = l;
    side.anchor_min = {kLandscapeSplit, 0.0f};
    side.anchor_max = {1.0f, 0.0f};
    // The anchors now span the right part of the screen, so this width is a difference: the part's
    // width less 120 units, 60 on each side.
    side.size_delta = {-120.0f, l.size_delta.y};
    auto& mark = node(s, "link_mark", &root, l);
    mark.add<OrientedRect>().landscape = side;
    card(mark, style::kCard, true, px(style::kCardRadius));
    auto& title = label(s, "link_mark_title", &mark, RectLayout::top_strip(84.0f, 16.0f, 32.0f, 32.0f),
                        "\u25B6 " + txt("link_watching"), px(style::kBody), style::kPrimary);
    title.bold = true;
    title.wrap = false;  // one line, shrunk to fit
    title.best_fit = true;
    title.min_font_size = px(style::kCaption) * 0.8f;
    auto& date = label(s, "link_mark_date", &mark, RectLayout::top_strip(56.0f, 100.0f, 32.0f, 32.0f), "",
                       px(style::kCaption) * 1.2f, style::kInk);
    // The date comes out of the link, so it is never read as markup.
    date.rich_text = false;
    date.wrap = false;
    date.best_fit = true;
    auto* date_text = &date;
    // Runs as the mark's visibility test and fills in the date on the way, so the text fits the
    // link being watched. While the machine is still in BIAN_JI the mark stays hidden, even in the
    // playing phase.
    mark.add<ShowWhen>().when = [date_text] {
        const bool on = link_viewer::now() == link_viewer::phase::playing && camera_0::zt_ti != zhuangtai::BIAN_JI;
        if (on) date_text->text = date_of(link_viewer::reading());
        return on;
    };
    return root;
}

namespace {

class link_paste : public eng::Component {
public:
    std::string_view kind() const override { return "link_paste"; }
    void update() override {
        auto& p = eng::rt().platform();
        for (const auto& k : p.input().keys()) {
            // Key repeats are skipped so that holding the keys down opens the link once, and both
            // spellings of the key's name are taken.
            if (k.repeat || !(k.ctrl || k.gui) || (k.name != "V" && k.name != "v")) continue;
            link_viewer::open(p.clipboard().text());
            return;
        }
    }
};

}  // namespace

void open_pasted_links(eng::GameObject& panel) { panel.add<link_paste>(); }

// Finds each part by its path and passes over those that are absent. It asks drew_record() and not
// same(), because same_ is set only when update() finds the board.
void dress_shared_board(eng::GameObject& root) {
    // Read here: the board is made in the frame the machine stops.
    const bool same = link_viewer::drew_record();
    if (auto* t = root.find("over_balls/title"))
        if (auto* text = t->get<Text>()) {
            text->text = same ? txt("link_board_title") : txt("replay_differs");
            text->color = same ? style::kInk : style::kPrimary;
            text->best_fit = true;
        }
    if (auto* n = root.find("over_balls/link_note")) {
        n->set_active(true);
        if (auto* text = n->get<Text>()) {
            text->text = same ? txt("link_same") : txt("link_differs");
            text->color = same ? style::kSecondary : style::kPrimary;
        }
    }
    // The share button gives up its place to the save button.
    if (auto* share = root.find("over_balls/fen_xiang")) share->set_active(false);
    auto* save = root.find("over_balls/save_link");
    if (!save) return;
    save->set_active(true);
    auto* button = save->get<Button>();
    auto* caption = save->find("label");
    if (!button) return;
    // A result the replay did not draw is no result to keep.
    button->interactable = same;
    // With nothing saved the button stays lit for another press. Any code dims it, and the caption
    // then tells whether the record was kept or every older one was locked.
    button->on_click.add_listener([button, caption] {
        const auto code = link_viewer::save_to_history();
        if (!code) return;
        button->interactable = false;
        if (auto* t = caption ? caption->get<Text>() : nullptr)
            t->text = txt(*code == li_shi_records::remove_all_locked ? "link_not_kept" : "link_saved");
    });
}

}  // namespace plk
