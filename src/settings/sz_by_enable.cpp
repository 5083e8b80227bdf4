/*
 * Switches lists of other objects on and off whenever its own object is enabled or disabled,
 * skipping references that no longer resolve.
 */
#include "settings/sz_by_enable.hpp"

namespace plk {

namespace {
void set_all(const std::vector<eng::Ref>& objs, bool on) {
    for (const auto& r : objs)
        if (auto* o = eng::get(r)) o->set_active(on);
}
}  // namespace

void sz_by_enable::on_enable() {
    // The off list runs second, so an object in both lists ends up hidden.
    set_all(objs_on_enable, true);
    set_all(objs_off_enable, false);
}

void sz_by_enable::on_disable() {
    set_all(objs_on_disable, true);
    set_all(objs_off_disable, false);
}

}  // namespace plk
