/*
 * Maps a device locale to one of four app codes: the normalised name is cut at "_", its later
 * parts are told apart by length, and the language then decides.
 */
#include "core/language_code.hpp"

#include <optional>
#include <vector>

#include "platform/locale.hpp"

namespace plk {

std::string language_code_for_locale(std::string_view locale) {
    const std::optional<std::string> clean = plat::normalize_locale(locale);
    if (!clean) return "EN";
    // "ll", "ll_CC", "ll_Ssss" or "ll_Ssss_CC".
    std::vector<std::string_view> parts;
    // The parts are views into clean, which must outlive them. The last part empties rest and ends
    // the loop.
    for (std::string_view rest = *clean; !rest.empty();) {
        const std::size_t cut = rest.find('_');
        parts.push_back(rest.substr(0, cut));
        rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
    }
    std::string_view script, country;
    // Four characters mean a script: "zh_Hant_HK" gives "Hant" and "HK", while "zh_TW" leaves
    // script empty.
    for (std::size_t i = 1; i < parts.size(); ++i) (parts[i].size() == 4 ? script : country) = parts[i];

    if (parts[0] == "zh") {
        // A named script wins over the country.
        if (script == "Hant") return "CN_T";
        if (script == "Hans") return "CN_S";
        if (country == "TW" || country == "HK" || country == "MO") return "CN_T";
        return "CN_S";
    }
    if (parts[0] == "ja") return "JA";
    return "EN";
}

}  // namespace plk
