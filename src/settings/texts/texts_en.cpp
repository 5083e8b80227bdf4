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
        {"names", "Names"},
        {"share", "Share"},
        {"sort_ascending", "Ascending order"},
        {"ball_names", "Ball names"},
        {"draw_plan", "Draw plan"},
        {"picks_n", "%d picks"},
        {"picks_of_n", "Picks: %d"},
        {"seconds_n", "%d s"},
        {"lock", "Lock"},
        {"balls_n", "%d balls"},
        {"more_glasses_n", "... and %d more glasses"},
        // The plan editor.
        {"picks_title", "Picks"},
        {"time_title", "Blow time"},
        {"seconds_unit", "s"},
        {"pop_label", "Drawn balls leave"},
        {"balls_btn", "Balls"},
        {"insert", "Add glass"},
        {"copy", "Copy"},
        {"remove", "Remove"},
        {"cancel", "Cancel"},
        {"insert_where", "Where should the glass go?"},
        {"copy_of_n", "Copy of glass %d"},
        {"linked_copy", "Linked"},
        {"insert_legend", "+ adds a glass of its own. Linked draws from the balls its chain leaves."},
        {"keypad_title", "Blow time in seconds"},
        {"keypad_ok", "OK"},
        {"leftover_n", "%d balls left"},
        {"linked_to_n", "linked to glass %d"},
        {"remove_glass", "Remove this glass?"},
        {"remove_glasses_n", "Remove these %d glasses?"},
        {"no_balls", "No balls"},
        {"ball_set_title_n", "Glass %d: balls"},
        {"ball_set", "Balls"},
        {"balls_selected_n", "%d selected"},
        {"balls_at_least_n", "at least %d"},
        {"area_add", "+ Select area"},
        {"area_remove", "− Clear area"},
        {"area_add_tip", "Drag across the balls to add them"},
        {"area_remove_tip", "Drag across the balls to take them out"},
        {"confirm", "Confirm"},
        // The native message dialogs.
        {"dialog_ok", "OK"},
        {"dialog_title", "Result"},
        {"dialog_succeed", "Succeed"},
        {"dialog_failed", "Failed"},
        {"store_title", "Changes won't be saved"},
        {"store_read_only", "The data folder can't be written to. The app works, but changes you make now won't be kept."},
        {"store_locked", "Plinkora is already open in another window. This one works too, but its changes won't be kept."},
        {"store_memory", "The data file can't be opened. The app works, but changes you make now won't be kept."},
    };
    return table;
}

}  // namespace plk
