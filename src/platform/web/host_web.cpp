// The browser page. What the page does on its side (storage, fonts, the
// hidden text field, downloads) is in page/host.js as Module.plinkoraHost;
// these are the app's ends of it.
#include "platform/host.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <utility>

namespace plat::host {

namespace {

struct Loop {
    std::function<bool()> frame;
    std::function<int()> finish;
};
std::unique_ptr<Loop> g_loop;
PageRequests g_requests;
bool g_store_lost = false;
bool g_fonts_changed = false;

// Fonts the page packed (the first screen's faces) or fetched later (the full ones).
constexpr const char* kFontFolder = "/fonts";

EM_JS(void, page_finished, (int status, const char* report), {
    Module.plinkoraHost.finished(status, UTF8ToString(report));
});
EM_JS(int, page_store_access, (), { return Module.plinkoraHost.storeAccess(); });
EM_JS(void, page_store_committed, (), { Module.plinkoraHost.storeCommitted(); });
EM_JS(void, page_picture_saved, (const char* path), { Module.plinkoraHost.offerDownload(UTF8ToString(path)); });
EM_JS(void, page_pick_files, (), { Module.plinkoraHost.pickFile(); });
EM_JS(void, page_own_address, (char* out, int size), {
    stringToUTF8(location.origin + location.pathname, out, size);
});
EM_JS(double, page_css_width, (), { return window.innerWidth; });
EM_JS(double, page_css_height, (), { return window.innerHeight; });

void run_one_frame() {
    if (!g_loop) return;
    if (g_loop->frame()) return;
    emscripten_cancel_main_loop();
    // Ended: the loop (and with it the app's session) goes once finish() ran.
    std::unique_ptr<Loop> loop = std::move(g_loop);
    const int status = loop->finish();
    const std::string report = g_requests ? g_requests("report", "") : std::string("{}");
    g_requests = {};
    loop.reset();
    page_finished(status, report.c_str());
}

}  // namespace

bool gles_only() { return true; }

glm::ivec2 window_size(glm::ivec2 asked) {
    // The canvas fills the page; the app sees its size in device pixels.
    const int w = static_cast<int>(page_css_width());
    const int h = static_cast<int>(page_css_height());
    return w > 0 && h > 0 ? glm::ivec2{w, h} : asked;
}

int run_frames(std::function<bool()> frame, std::function<int()> finish) {
    g_loop = std::make_unique<Loop>(Loop{std::move(frame), std::move(finish)});
    // Paced by the browser's animation frames; main returns and the page lives on.
    emscripten_set_main_loop(run_one_frame, 0, 0);
    return 0;
}

void idle() {}

std::filesystem::path store_file() { return "/persist/prefs.sqlite3"; }

StoreAccess store_access() {
    switch (page_store_access()) {
        case 0: return StoreAccess::write;
        case 1: return StoreAccess::held_elsewhere;
        default: return StoreAccess::none;
    }
}

void store_committed() { page_store_committed(); }

bool take_store_lost() { return std::exchange(g_store_lost, false); }

std::vector<std::string> bundled_font_files(bool bold) {
    // The full collection once it has arrived, the first screen's cut before it.
    const std::string stem = std::string(kFontFolder) + (bold ? "/NotoSansCJK-Bold" : "/NotoSansCJK-Regular");
    std::vector<std::string> files;
    std::error_code ec;
    for (const std::string& f : {stem + ".ttc", stem + "-first.ttc"})
        if (std::filesystem::is_regular_file(f, ec)) files.push_back(f);
    return files;
}

bool take_fonts_changed() { return std::exchange(g_fonts_changed, false); }

bool can_pick_files() { return true; }
void pick_files() { page_pick_files(); }

void picture_saved(const std::filesystem::path& file) { page_picture_saved(file.c_str()); }

std::string page_address() {
    const std::string set = PLINKORA_PAGE_ADDRESS;
    if (!set.empty()) return set;
    std::string out(4096, '\0');
    page_own_address(out.data(), static_cast<int>(out.size()));
    out.resize(std::strlen(out.c_str()));
    return out;
}

void set_page_requests(PageRequests requests) { g_requests = std::move(requests); }

}  // namespace plat::host

// Called by the page.
extern "C" {

EMSCRIPTEN_KEEPALIVE void plinkora_store_lost() { plat::host::g_store_lost = true; }
EMSCRIPTEN_KEEPALIVE void plinkora_fonts_arrived() { plat::host::g_fonts_changed = true; }

// A request of the page's tests (see host.hpp); the answer is valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* plinkora_request(const char* kind, const char* arg) {
    static std::string last;
    last = plat::host::g_requests ? plat::host::g_requests(kind, arg) : std::string();
    return last.c_str();
}
}
