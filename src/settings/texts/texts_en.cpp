/*
 * Supplies the English wording, keyed by the same identifiers as the Chinese and Japanese tables.
 * The function only exposes constant data: there is no lookup, fallback or formatting here, so a
 * text with a %d leaves this table with the placeholder still in it.
 */
#include "settings/texts/texts.hpp"

namespace plk {

// The place of the number belongs to the text: picks_n gives "4 picks" and picks_of_n gives
// "Picks: 4" for the same 4. The words around a number therefore stay inside the entry and are not
// joined on by callers. The clear_message text spells out the default ball colours, white with a
// grey label and a black outline, so it has to change together with those defaults.
std::span<const TextEntry> texts_en() {
    static constexpr TextEntry table[] = {
        {"loading", "Loading"},
        {"start", "Start"},
        {"stop", "Stop"},
        {"pause", "Pause"},
        {"resume", "Resume"},
        {"glass_n", "Glass %d"},
        {"result", "Result"},
        {"close", "Close"},
        {"draw_plan", "Draw plan"},
        {"picks_n", "%d picks"},
        {"picks_of_n", "Picks: %d"},
        {"seconds_n", "%d s"},
        {"lock", "Lock"},
        {"balls_n", "%d balls"},
        // The native message dialogs.
        {"dialog_ok", "OK"},
        {"dialog_title", "Result"},
        {"dialog_succeed", "Succeed"},
        {"dialog_failed", "Failed"},
        {"store_title", "Changes won't be saved"},
        {"store_read_only", "The data folder can't be written to. The app works, but changes you make now won't be kept."},
        {"store_locked", "Plinkora is already open in another window. This one works too, but its changes won't be kept."},
        {"store_memory", "The data file can't be opened. The app works, but changes you make now won't be kept."},
        // Colours: the picker, the background, the colour editor.
        {"bg_title", "Background colour"},
        {"bg_preview", "Preview"},
        {"bg_default", "Default"},
        {"bg_apply", "Apply"},
        {"colours_title", "Ball colours"},
        {"colour_numbers", "Numbers 0-99"},
        {"colour_letters", "Letters a-Z"},
        {"colour_clear_all", "Clear all"},
        {"colour_choose_hint", "Tap a ball to set its colours"},
        {"colour_preview_hint", "Drag the bar and the square to pick a colour"},
        {"colour_tab_ball", "Ball"},
        {"colour_tab_label", "Label"},
        {"colour_tab_outline", "Outline"},
        {"colour_store", "Save colours"},
        {"colour_apply_ball", "Ball colour to more"},
        {"colour_apply_label", "Label colours to more"},
        {"clear_title", "Clear all colours?"},
        {"clear_message", "Every ball goes back to white with a grey label and a black outline."},
        {"clear_cancel", "Cancel"},
        {"clear_yes", "Clear"},
        {"apply_ball_title", "Ball colour to more balls"},
        {"apply_label_title", "Label colours to more balls"},
        {"apply_hint", "Tap balls, or sweep across them, to select"},
        {"apply_save", "Apply"},
        {"rect_add", "Box add"},
        {"rect_remove", "Box remove"},
        {"rect_add_hint", "Drag a box: the balls inside are selected"},
        {"rect_remove_hint", "Drag a box: the balls inside are deselected"},
    };
    // The array converts to a span that carries its length, so adding an entry needs no count to
    // be updated. The table is static, which keeps the view valid for the whole run.
    return table;
}

}  // namespace plk
