/*
 * A plain flag: repeated show() calls need just one hide().
 */
#include "platform/busy_overlay.hpp"

namespace plat {

void BusyOverlay::show() { visible_ = true; }
void BusyOverlay::hide() { visible_ = false; }
bool BusyOverlay::visible() const { return visible_; }

}  // namespace plat
