#pragma once
// The app's language code ("CN_S", "CN_T", "JA", "EN") from a device locale.
#include <string>
#include <string_view>

#include "settings/language.hpp"

namespace plk {

inline constexpr std::string_view kVersionKey = "version_shu";

// Any locale name normalize_locale reads ("zh-Hant-US", "zh_TW.UTF-8").
// Chinese: a Hant / Hans script gives "CN_T" / "CN_S" whatever the country;
// with no script "zh_TW", "zh_HK", "zh_MO" give "CN_T" and everything else
// ("zh_CN", "zh_SG", "zh") "CN_S". Japanese gives "JA"; anything else "EN".
std::string language_code_for_locale(std::string_view locale);

}  // namespace plk
