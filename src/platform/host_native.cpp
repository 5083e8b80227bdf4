// The desktop window and the headless runner.
#include "platform/host.hpp"

#include <SDL.h>

namespace plat::host {

void attach(Platform&) {}
void detach() {}

bool gles_only() { return false; }
glm::ivec2 window_size(glm::ivec2 asked) { return asked; }

int run_frames(std::function<bool()> frame, std::function<int()> finish) {
    while (frame()) {
    }
    return finish();
}

void idle() { SDL_Delay(1); }

std::filesystem::path store_file() { return {}; }
StoreAccess store_access() { return StoreAccess::write; }
void store_committed() {}
bool take_store_lost() { return false; }

std::vector<std::string> bundled_font_files(bool) { return {}; }
bool take_fonts_changed() { return false; }

// A desktop drops files on the window; it has no chooser of its own here.
bool can_pick_files() { return false; }
void pick_files() {}

void picture_saved(const std::filesystem::path&) {}

std::string page_address() { return PLINKORA_PAGE_ADDRESS; }

void set_page_requests(PageRequests) {}

}  // namespace plat::host
