#pragma once
// Where the draws links carry come from: a history record, or the board on
// screen. Only a draw that replays in this build makes a link.
#include <optional>
#include <string>

#include "results/replay_link.hpp"

namespace prefs {
class store;
}

namespace plk {

// History record `index` (stored order: 0 is the newest), its names and
// colours snapshots with it when asked. Nothing, with why (to follow
// "history record N "), for no such record, one kept without a replay, of
// another draw version, or one no link can carry.
std::optional<shared_draw> shared_draw_of_record(const prefs::store& store, int index, bool with_names,
                                                 std::string* why = nullptr);
// The draw whose board shows now (a replay's too), the names and colours it
// was drawn with when asked.
std::optional<shared_draw> shared_draw_of_board(const prefs::store& store, bool with_names);

// The link of a draw, at the page address of this build or page.
std::optional<std::string> link_of(const shared_draw& draw);

}  // namespace plk
