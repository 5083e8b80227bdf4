/*
 * Maps the sleep mode onto SDL's screen saver switch; SDL holds the only state, nothing is cached
 * here.
 */
#include "platform/screen_sleep.hpp"

#include <SDL.h>

namespace plat {

void ScreenSleep::set(SleepMode mode) {
    if (mode == SleepMode::Never)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

SleepMode ScreenSleep::mode() const {
    return SDL_IsScreenSaverEnabled() == SDL_TRUE ? SleepMode::System : SleepMode::Never;
}

}  // namespace plat
