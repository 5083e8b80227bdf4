#pragma once
// The settings sheet from the home screen: sound, background colour, feedback
// mail, rating, and the version text.
#include <functional>

#include "engine/ui/sheet.hpp"

namespace plk {

ui::SheetParts build_settings_sheet(eng::Scene& s, eng::GameObject& canvas, std::function<void()> open_background);
// The launch counter and its prompt, checked on the first frame.
eng::GameObject& build_rate_me(eng::Scene& s);

}  // namespace plk
