#pragma once
// What a screen must never show, checked on whatever the headless app shows
// now, on every canvas (overlays and the camera-drawn ones): a text clipped,
// overlapping another text or covered by a control, off the screen, shrunk
// below three quarters of the body size (captions excepted: the list is in
// layout_checks.cpp), in another language's face or showing a table key; a
// control smaller than the touch size or partly off the screen; an open sheet
// taller than the screen, or something on it lying outside it unless it
// scrolls. Each finding is one line naming the object.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "headless_app.hpp"

namespace layout_checks {

struct Report {
    std::vector<std::string> findings;
    int texts = 0;     // texts looked at
    int controls = 0;  // controls looked at
};

// The table keys of the texts (a text showing one shows its key, not its text).
std::set<std::string_view> table_keys();

// Draws the screen once (so every text is laid out and rasterized) and checks it.
Report check_screen(testing_app::HeadlessApp& app, const std::string& lang_code,
                    const std::set<std::string_view>& keys);

}  // namespace layout_checks
