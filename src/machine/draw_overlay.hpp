#pragma once
// The draw overlay over the machine while a draw runs: the glass panel
// ("date_txt", xuan_balls_date) and the drawn-ball tray
// ("xuan_balls/Viewport/Content", xuan_balls) laid over the panel's lower part.
// In landscape both sit at the top of the right part, where the editor was.
#include "engine/core/prefab.hpp"

namespace plk {

// The overlay template the machine copies at the start of a draw.
eng::Prefab draw_overlay_prefab();
// A tray row and a tray slot.
eng::Prefab tray_row_prefab();
eng::Prefab tray_slot_prefab();

}  // namespace plk
