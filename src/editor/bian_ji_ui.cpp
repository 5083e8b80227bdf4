#include "editor/bian_ji_ui.hpp"

namespace plk {

int bian_ji_ui::ci_shu_ti = 0;

}  // namespace plk
