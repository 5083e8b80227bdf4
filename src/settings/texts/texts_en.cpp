#include "settings/texts/texts.hpp"

namespace plk {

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
        // The ball names sheet.
        {"names_title", "Ball names"},
        {"names_help", "Tap a ball below to give it a name. Tap it again when you are done."},
        {"names_numbers", "0-99"},
        {"names_letters", "a-z A-Z"},
        {"names_list", "Name list"},
        {"names_clear", "Clear all"},
        {"names_clear_ask", "Clear every name?"},
        {"names_clear_note", "Every ball shows its number or letter again."},
        {"names_cancel", "Cancel"},
        {"names_clear_yes", "Clear"},
    };
    return table;
}

}  // namespace plk
