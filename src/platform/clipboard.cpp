/*
 * Writes go to a local copy first, which then answers reads in-process or after the system refused
 * a write.
 */
#include "platform/clipboard.hpp"

#include <SDL.h>

namespace plat {

bool Clipboard::set_text(std::string_view utf8) {
    local_.assign(utf8);
    if (in_process_) return true;
    // Set anew on each system write, so a later success sends reads back to the system clipboard.
    system_failed_ = SDL_SetClipboardText(local_.c_str()) != 0;
    return !system_failed_;
}

std::string Clipboard::text() const {
    if (in_process_ || system_failed_) return local_;
    char* raw = SDL_GetClipboardText();  // never null; "" on failure
    std::string out = raw ? raw : "";
    SDL_free(raw);
    return out;
}

bool Clipboard::has_text() const {
    if (in_process_ || system_failed_) return !local_.empty();
    return SDL_HasClipboardText() == SDL_TRUE;
}

}  // namespace plat
