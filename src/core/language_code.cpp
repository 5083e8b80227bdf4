#include "core/language_code.hpp"

namespace plk {

std::string language_code_for_locale(std::string_view locale) {
    std::string_view lang = locale.substr(0, locale.find_first_of("_-"));
    std::string_view country =
        lang.size() < locale.size() ? locale.substr(lang.size() + 1, 2) : std::string_view{};
    if (lang == "zh") {
        if (country == "TW" || country == "HK" || country == "MO") return "CN_T";
        return "CN_S";
    }
    if (lang == "ja") return "JA";
    return "EN";
}

}  // namespace plk
