#include "core/player_names.hpp"

namespace plk {

int player_names::screen_zt = 0;

}  // namespace plk
