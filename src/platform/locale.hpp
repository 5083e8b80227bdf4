#pragma once
// The device language as "ll_CC" ("zh_CN", "zh_TW", "ja_JP"), or just "ll"
// when the system names no country, with a script between when one is named
// ("sr_Latn_RS", "zh_Hant_US"). An override (--lang) wins over the
// system; then the POSIX order, LC_ALL / LC_MESSAGES / LANG (SDL reads only
// LANG and LANGUAGE on a desktop), then SDL's preferred locales (all a phone
// has), then "en_US".
#include <optional>
#include <string>
#include <string_view>

namespace plat {

inline constexpr std::string_view kFallbackLocale = "en_US";

// Cleans one locale name of any common shape, "_" or "-" between the parts,
// in any case: "zh-Hant-TW", "en_US.UTF-8", "de_DE@euro", "sr@latin", "ja".
// A POSIX modifier naming a script (latin, cyrillic, devanagari) counts as
// one. Chinese keeps its script only when the country would suggest the
// other one ("zh-Hant-US" -> "zh_Hant_US", "zh-Hant-HK" -> "zh_HK"), and a
// script with no country picks the usual one (Hans -> CN, Hant -> TW).
// "C", "POSIX" and junk give nothing.
std::optional<std::string> normalize_locale(std::string_view raw);

struct LocaleSources {
    std::string override_tag{};                 // from --lang, empty when not given
    std::string sdl_language{}, sdl_country{};  // SDL's first preferred locale
    std::string lc_all{}, lc_messages{}, lang{};  // environment
};

// First usable source in the order above; never empty.
std::string pick_locale(const LocaleSources& sources);

class Locale {
public:
    Locale() { refresh(); }

    // Re-reads SDL and the environment (languages can change while running).
    void refresh();

    // Empty clears the override. False (and no change) for a name that is
    // not a locale.
    bool set_override(std::string_view tag);
    const std::string& override_tag() const { return override_; }

    std::string current() const;
    const std::string& system() const { return system_; }

private:
    std::string override_;
    std::string system_;
};

}  // namespace plat
