#pragma once
// What differs between the app's front doors. The desktop window and the
// headless runner share host_native.cpp; the browser page has its own files
// in platform/web/. Everything else in the platform is the same SDL code for
// all of them, and nothing above the platform knows which door it came in by.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace plat {
class Platform;
}

namespace plat::host {

// The platform is up (its window open) / about to go: a page routes what it
// hears from the browser (text, keys, files, visibility) into it meanwhile.
void attach(Platform& platform);
void detach();

// Whether the only GL there is, is OpenGL ES 3.0 (WebGL 2 in a page).
bool gles_only();
// The window size to open with when `asked` was given (a page fills the
// browser window instead).
glm::ivec2 window_size(glm::ivec2 asked);

// Runs frame() until it returns false, then finish(), whose status it returns.
// The desktop loops right here; a page hands frame() to the browser's
// animation frames and returns 0 at once, and finish()'s status goes to the
// page when the run ends.
int run_frames(std::function<bool()> frame, std::function<int()> finish);
// Nothing is due until the next frame: a desktop window sleeps a moment; a
// page returns, since the browser calls again at its next frame.
void idle();

// How the store may use its file, as the device knows before it is opened.
enum class StoreAccess { write, held_elsewhere, none };
// Where the store's file is; empty for the user's data folder.
std::filesystem::path store_file();
StoreAccess store_access();
// A transaction reached the store's file: a page copies it to the browser's
// storage now, before the next operation.
void store_committed();
// True once (then false again) after the device failed to keep the file
// (browser storage full or gone): the store must carry on in memory.
bool take_store_lost();

// Font files packed with the app, best first, before the system's own.
std::vector<std::string> bundled_font_files(bool bold);
// True once (then false again) after font files arrived while running (a page
// loads its full faces after the first screen): faces are chosen again.
bool take_fonts_changed();

// Whether the device lets the user pick a file to open (a page's file
// chooser), and asking it to: the chosen file arrives as a file dropped on
// the window.
bool can_pick_files();
void pick_files();

// A picture the user shared was written to `file`: a page offers it as a
// download, as it has no pictures folder.
void picture_saved(const std::filesystem::path& file);

// The page address replay links begin with: the build's setting
// (PLINKORA_PAGE_ADDRESS), or in a page without one the page's own address
// (without its query and fragment).
std::string page_address();

// What a page asks of the running app (its tests, through window.plinkora):
// a request kind and its argument in, a text (JSON) out. Kinds: "report" (the
// exit report as it stands), "run" (start a script of commands; its error or
// ""), "script" (how it stands: "running", "done" or "failed: ..."), "where"
// (the point a user would touch on a control, in window units), "open_link"
// (watch the replay link given: the page's address changed to one),
// "clipboard" (the text the app copied last). Empty: none.
using PageRequests = std::function<std::string(const std::string& kind, const std::string& arg)>;
void set_page_requests(PageRequests requests);

}  // namespace plat::host
