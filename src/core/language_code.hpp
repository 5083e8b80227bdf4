#pragma once
// The app's language code ("CN_S", "CN_T", "JA", "EN") from a device locale.
#include <string>
#include <string_view>

#include "settings/language.hpp"

namespace plk {

inline constexpr std::string_view kVersionKey = "version_shu";

// "zh_CN", "zh" -> "CN_S"; "zh_TW", "zh_HK", "zh_MO" -> "CN_T"; "ja_*" -> "JA"; else "EN".
std::string language_code_for_locale(std::string_view locale);

}  // namespace plk
