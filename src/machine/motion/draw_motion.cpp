#include "machine/motion/draw_motion.hpp"

#include "machine/motion/motion_v3.hpp"

namespace plk {

// Every version a released build drew with, for as long as records of it may be replayed.
// Versions 1 and 2 were never released.
std::unique_ptr<draw_motion> draw_motion_of(int version) {
    if (version == 3) return std::make_unique<motion_v3>();
    return nullptr;
}

bool draw_version_runs(int version) { return version == 3; }

const draw_motion& newest_draw_motion() {
    static const motion_v3 newest;
    return newest;
}

}  // namespace plk
