/*
 * Takes a name list from pasted text, a dropped file or a given path, and stores it in the names
 * record. Pasted and dropped text goes through ask_name_list, which parses it, shows a report and
 * stores when a button is pressed. The path variant skips the question and answers with JSON. Both
 * end in store_name_list, which decides whether glass 1 may change along with the names.
 */
#include "editor/name_import.hpp"

#include <vector>

#include "appearance/ball_names.hpp"
#include "appearance/names_sheet.hpp"
#include "appearance/sz_ball_name.hpp"
#include "core/player_names.hpp"
#include "core/stored_plan.hpp"
#include "editor/ball_set_rules.hpp"
#include "editor/messages.hpp"
#include "engine/core/component.hpp"
#include "engine/core/json_writer.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/prefs/store.hpp"
#include "engine/runtime/runtime.hpp"
#include "platform/files.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/modal.hpp"
#include "engine/ui/orientation.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_context.hpp"
#include "platform/clipboard.hpp"
#include "platform/host.hpp"
#include "platform/input.hpp"
#include "settings/texts/texts.hpp"

namespace plk {

namespace {

// Fills the first "%s"; a text without one comes back unchanged.
std::string with_s(std::string text, std::string_view s) {
    const auto at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, s);
    return text;
}

std::vector<int> one_to(int n) {
    std::vector<int> balls;
    for (int b = 1; b <= n; ++b) balls.push_back(b);
    return balls;
}

// On its side the screen is wider than tall: the card keeps its size.
ui::Modal& open_modal(eng::Scene& scene, ui::ModalContent& q) {
    if (ui::is_landscape()) q.reference_resolution = {2340.0f, 1080.0f};
    return ui::Modal::open(scene, q);
}

// Watches for files dropped on the window while the names sheet is open.
class name_list_drop : public eng::Component {
public:
    // Handed on to ask_name_list, which accepts null and then skips the refresh message.
    eng::GameObject* editor = nullptr;
    std::string_view kind() const override { return "name_list_drop"; }
    void update() override {
        const auto* in = ui::context().input;
        if (!in || in->dropped_files().empty()) return;
        // One list at a time: the last file dropped this frame.
        std::string text;
        // A file that cannot be read gets its own message here, as there is no text for
        // ask_name_list to judge.
        if (!read_name_list_file(in->dropped_files().back(), text)) {
            ui::ModalContent q;
            q.title = txt("names_import_none_title");
            q.message = txt("names_import_unreadable");
            q.buttons = {{txt("names_import_ok"), ui::ModalButtonStyle::Confirm, {}, "import_names_ok"}};
            open_modal(scene(), q);
            return;
        }
        ask_name_list(scene(), text, editor);
    }
};

}  // namespace

// Glasses count from 0 in the plan, so index 0 is glass 1.
int glass1_min_balls(const prefs::store& store) { return min_ball_set_size(read_stored_plan(store), 0); }

bool store_name_list(prefs::store& store, const name_list& list, bool set_glass1, bool* glass_set) {
    if (glass_set) *glass_set = false;
    if (!list.storable()) return false;
    const int n = static_cast<int>(list.names.size());
    // The names are stored even when the glass cannot follow: with a minimum of 3, a list of 2
    // names is written and glass 1 keeps its set.
    const bool with_glass = set_glass1 && n >= glass1_min_balls(store);
    prefs::store::transaction t(store);
    store.set_string(names_record_key(), with_listed_names(read_names_record(store), list.names));
    if (with_glass) {
        // Ball n carries the nth name, so the set 1..n is exactly the named balls. The change may
        // include a glass list with lowered picks; it has to be written with the ball sets, or the
        // plan would ask for more balls than the glass can give.
        const ball_set_change change = confirm_ball_set(read_plan_lists(store), 0, one_to(n));
        store.set_string(player_names::mr_all_ball_date_name, change.ball_sets);
        if (change.glasses) store.set_string(glass_list_key, *change.glasses);
    }
    const bool ok = t.commit();
    // Reported after the commit, so a failed commit does not count as a changed glass.
    if (glass_set) *glass_set = ok && with_glass;
    return ok;
}

std::string name_list_report(const name_list& list, int glass_min) {
    // Read once and passed along, so every line of the report uses the same language.
    const Language lang = current_language();
    const int n = static_cast<int>(list.names.size());
    std::string out = txt_n("names_import_balls", n, lang);
    if (n > 0) {
        out += "\n" + with_s(txt("names_import_first", lang).data(), list.names.front());
        // A single name is both first and last, so it is shown once; from two names on, an
        // ellipsis and the last name follow.
        if (n > 1) out += "  \xE2\x80\xA6  " + with_s(txt_n("names_import_last", n, lang), list.names.back());
    }
    if (!list.empty_lines.empty())
        out += "\n" + with_s(std::string(txt("names_import_empty", lang)), line_numbers_text(list.empty_lines));
    if (!list.cleaned_lines.empty())
        out += "\n" + with_s(std::string(txt("names_import_cleaned", lang)), line_numbers_text(list.cleaned_lines));
    if (!list.cut_lines.empty())
        out += "\n" + with_s(std::string(txt("names_import_cut", lang)), line_numbers_text(list.cut_lines));
    // Explains why the dialog has no glass button: ask_name_list offers it from glass_min names
    // upwards, the same limit as here.
    if (n < glass_min) out += "\n" + txt_n("names_import_glass_short", glass_min, lang);
    return out;
}

bool read_name_list_file(const std::string& path, std::string& out, std::string* why) {
    const std::string fault = plat::read_regular_file(path, kMaxNameListBytes, out);
    if (why) *why = fault;
    // An empty fault text means that the read succeeded.
    return fault.empty();
}

void ask_name_list(eng::Scene& scene, std::string_view text, eng::GameObject* editor) {
    const name_list list = parse_name_list(text);
    ui::ModalContent q;
    // Nothing can be stored, so the dialog has a single button without an action; the title and
    // message tell too many names from none.
    if (!list.storable()) {
        const bool many = list.too_many();
        q.title = txt(many ? "names_import_too_many_title" : "names_import_none_title");
        q.message = many ? txt_n("names_import_too_many", static_cast<int>(list.names.size())) : txt("names_import_none");
        q.buttons = {{txt("names_import_ok"), ui::ModalButtonStyle::Confirm, {}, "import_names_ok"}};
        open_modal(scene, q);
        return;
    }
    const int n = static_cast<int>(list.names.size());
    const int glass_min = glass1_min_balls(eng::rt().prefs());
    q.title = txt_n("names_import_title", n);
    q.message = name_list_report(list, glass_min);
    // The list is captured by value because the buttons run after this function has returned.
    auto store_it = [list, editor](bool with_glass) {
        bool glass_set = false;
        store_name_list(eng::rt().prefs(), list, with_glass, &glass_set);
        // Sent only when glass 1 changed; storing names alone leaves the plan's summary and pick
        // limits as they were.
        if (glass_set && editor) editor->send_message(editor_msg::sz_add_ball_text);
        // The name on show follows the record at once.
        for (auto* g : eng::rt().scene().find_all_named("sz_ball_name"))
            if (auto* ed = g->get<sz_ball_name>(); ed && ed->naming()) ed->ks_sz_name_ui(ed->xuan_ball_shu);
    };
    q.buttons = {{txt("names_cancel"), ui::ModalButtonStyle::Neutral, {}, "import_names_no"},
                 {txt("names_import_store"), ui::ModalButtonStyle::Confirm, [store_it] { store_it(false); },
                  "import_names_yes"}};
    // store_name_list checks the minimum again on the press, against the plan as it is then.
    if (n >= glass_min)
        q.buttons.push_back({txt_n("names_import_store_glass", n), ui::ModalButtonStyle::Confirm,
                             [store_it] { store_it(true); }, "import_names_glass"});
    auto& m = open_modal(scene, q);
    // The names are the user's: shown as typed, never read as markup.
    if (auto* msg = m.game_object().find("card/message"))
        if (auto* t = msg->get<ui::Text>()) t->rich_text = false;
}

void wire_name_import(eng::Scene& scene, NamesSheet& sheet, eng::GameObject* editor) {
    auto* s = &scene;
    if (sheet.import_button)
        sheet.import_button->on_click.add_listener([s, editor] {
            auto* clip = ui::context().clipboard;
            std::string text = clip ? clip->text() : std::string();
            // Nothing pasted, as on a phone's page: the list comes from a file
            // the user picks, and arrives as a dropped one.
            if (text.empty() && plat::host::can_pick_files()) {
                // The picker gives no text back here, so this click ends; name_list_drop picks the
                // file up in a later update.
                plat::host::pick_files();
                return;
            }
            ask_name_list(*s, text, editor);
        });
    if (sheet.parts.content) sheet.parts.content->add<name_list_drop>().editor = editor;
}

// ok tells whether the file could be read. A list that was read but not stored still leaves it
// true, with the reason under "refused".
std::string import_name_list_report(prefs::store& store, const std::string& path, bool set_glass1, bool& ok) {
    eng::JsonWriter w;
    w.begin_object().key("import_names").begin_object().key("file").value(path);
    std::string text, why;
    ok = read_name_list_file(path, text, &why);
    if (!ok) {
        w.key("stored").value(0).key("refused").value("the file cannot be read: " + why);
        w.end_object().end_object();
        return w.str();
    }
    const name_list list = parse_name_list(text);
    const int n = static_cast<int>(list.names.size());
    bool glass_set = false;
    const bool stored = store_name_list(store, list, set_glass1, &glass_set);
    w.key("stored").value(stored ? n : 0);
    if (stored) w.key("balls").value("1-" + std::to_string(n));
    w.key("glass1_set").value(glass_set);
    // The reasons are tried in order: too many names, then none, and what remains is a commit that
    // failed.
    if (!stored)
        w.key("refused").value(list.too_many() ? std::to_string(n) + " names, at most " + std::to_string(kMaxListNames)
                                               : std::string(n == 0 ? "no names in the list" : "the store did not commit"));
    // The names were committed but the glass was not set, which leaves one cause: fewer names than
    // glass 1's minimum.
    if (set_glass1 && stored && !glass_set)
        w.key("glass1_refused").value("glass 1 needs at least " + std::to_string(glass1_min_balls(store)) + " balls");
    // Written for refused lists too, and as empty arrays when there is nothing to report, so a
    // reader finds the three keys whenever the file was read.
    auto lines = [&](const char* key, const std::vector<int>& v) {
        w.key(key).begin_array();
        for (int l : v) w.value(l);
        w.end_array();
    };
    lines("empty_lines", list.empty_lines);
    lines("cleaned_lines", list.cleaned_lines);
    lines("cut_lines", list.cut_lines);
    w.end_object().end_object();
    return w.str();
}

}  // namespace plk
