/*
 * Records every link first, so refused ones are listed too, then hands it to SDL unless headless.
 */
#include "platform/url_opener.hpp"

#include <cstdio>

#include <SDL.h>

namespace plat {

bool UrlOpener::open(std::string_view url) {
    opened_.emplace_back(url);
    // The stored copy is null-terminated, which a string_view need not be.
    const std::string& u = opened_.back();
    if (headless_) {
        std::fprintf(stderr, "plinkora: open url %s\n", u.c_str());
        return true;
    }
    if (SDL_OpenURL(u.c_str()) != 0) {
        std::fprintf(stderr, "plinkora: cannot open url %s: %s\n", u.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace plat
