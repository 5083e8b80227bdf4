#pragma once
#include <string_view>

namespace plat {

// The app's version as shown in About, from the build.
std::string_view version_text();

}  // namespace plat
