// The system's own text input: an IME on desktops, the on-screen keyboard on
// phones (a page has its own, in platform/web).
#include <SDL.h>

#include "platform/input.hpp"

namespace plat {

void Input::start_text_input() { SDL_StartTextInput(); }
void Input::stop_text_input() { SDL_StopTextInput(); }
bool Input::text_input_active() { return SDL_IsTextInputActive() == SDL_TRUE; }

void Input::set_text_input_rect(glm::ivec4 r) {
    SDL_Rect rect{r.x, r.y, r.z, r.w};
    SDL_SetTextInputRect(&rect);
}

}  // namespace plat
