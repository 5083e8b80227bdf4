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
    };
    return table;
}

}  // namespace plk
