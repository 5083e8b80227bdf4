// Text input in a page: SDL's Emscripten back end reads keys but has no IME
// and cannot call up a phone's keyboard, so a hidden text field of the page
// takes the focus while the app edits text (page/host.js) and its input comes
// back through bridge.cpp.
#include <emscripten.h>

#include <SDL.h>

#include "platform/input.hpp"

namespace plat {

namespace {
EM_JS(void, page_text_input, (int on), { Module.plinkoraHost.textInput(!!on); });
EM_JS(void, page_text_rect, (int x, int y, int w, int h), { Module.plinkoraHost.textRect(x, y, w, h); });
}  // namespace

void Input::start_text_input() {
    SDL_StartTextInput();
    page_text_input(1);
}

void Input::stop_text_input() {
    SDL_StopTextInput();
    page_text_input(0);
}

bool Input::text_input_active() { return SDL_IsTextInputActive() == SDL_TRUE; }

void Input::set_text_input_rect(glm::ivec4 r) {
    SDL_Rect rect{r.x, r.y, r.z, r.w};
    SDL_SetTextInputRect(&rect);
    page_text_rect(r.x, r.y, r.z, r.w);
}

}  // namespace plat
