/*
 * Reduces locale names from the environment, SDL and an override to one spelling, such as "en_US"
 * or "sr_Latn_RS", and settles on one. refresh gathers the system's sources, and pick_locale tries
 * them in order through normalize_locale until one is usable. set_override uses the same
 * normalisation but stores its result apart from system_, so a later refresh doesn't undo it, and
 * current prefers it.
 */
#include "platform/locale.hpp"

#include <cctype>
#include <cstdlib>
#include <vector>

#include <SDL.h>

namespace plat {

namespace {

bool all_of(std::string_view s, int (*pred)(int)) {
    // The cast matters: the <cctype> functions are undefined for negative values, which a plain
    // char may hold.
    for (char c : s)
        if (!pred(static_cast<unsigned char>(c))) return false;
    return !s.empty();
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// An unset variable reads as empty, which normalize_locale refuses, so pick_locale moves on.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The script a POSIX modifier names ("sr_RS@latin").
std::string modifier_script(std::string_view modifier) {
    const std::string m = lower(modifier);
    if (m == "latin") return "latn";
    if (m == "cyrillic") return "cyrl";
    if (m == "devanagari") return "deva";
    return "";
}

// The script Chinese is written in where no script is named: Traditional in
// Taiwan, Hong Kong and Macau, Simplified elsewhere.
std::string_view chinese_script_for(std::string_view country) {
    return country == "TW" || country == "HK" || country == "MO" ? "hant" : "hans";
}

}  // namespace

std::optional<std::string> normalize_locale(std::string_view raw) {
    // POSIX shape: language_COUNTRY.encoding@modifier; the encoding goes, a
    // modifier may name the script.
    std::string script;
    if (const std::size_t at = raw.find('@'); at != std::string_view::npos) {
        std::string_view modifier = raw.substr(at + 1);
        modifier = modifier.substr(0, modifier.find('.'));
        script = modifier_script(modifier);
    }
    raw = raw.substr(0, raw.find_first_of(".@"));

    std::vector<std::string_view> parts;
    // A trailing separator adds no part, so "en_" reads as "en", but "en__US" yields an empty
    // middle part, which is refused below.
    while (!raw.empty()) {
        const std::size_t cut = raw.find_first_of("-_");
        parts.push_back(raw.substr(0, cut));
        raw = cut == std::string_view::npos ? std::string_view{} : raw.substr(cut + 1);
    }
    if (parts.empty()) return std::nullopt;

    const std::string_view language = parts[0];
    // This also turns away "C" and "POSIX", which name no language.
    if (language.size() < 2 || language.size() > 3 || !all_of(language, std::isalpha))
        return std::nullopt;

    std::string country;
    bool script_tag = false;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string_view p = parts[i];
        // The script must come before the country: "sr_Latn_RS" passes, "sr_RS_Latn" is refused.
        if (p.size() == 4 && all_of(p, std::isalpha) && !script_tag && country.empty()) {
            script = lower(p);  // a script subtag wins over a modifier
            script_tag = true;
        } else if (((p.size() == 2 && all_of(p, std::isalpha)) || (p.size() == 3 && all_of(p, std::isdigit))) &&
                   country.empty()) {
            country = upper(p);
        } else {
            return std::nullopt;
        }
    }

    std::string out = lower(language);
    if (out == "zh" && (script == "hans" || script == "hant")) {
        // Chinese keeps its script only where the country alone would suggest
        // the other one ("zh_Hant_US"); otherwise the country says it all.
        if (country.empty()) country = script == "hans" ? "CN" : "TW";
        // "zh-Hant" was just given TW, whose usual script is hant, so it becomes "zh_TW".
        // "zh_Hans_HK" keeps all three parts.
        if (chinese_script_for(country) == script) script.clear();
    }
    if (!script.empty()) {
        script[0] = char(std::toupper(static_cast<unsigned char>(script[0])));
        out += "_" + script;
    }
    if (!country.empty()) out += "_" + country;
    return out;
}

std::string pick_locale(const LocaleSources& s) {
    const std::string sdl =
        s.sdl_language.empty() || s.sdl_country.empty() ? s.sdl_language : s.sdl_language + "_" + s.sdl_country;
    // The first usable name wins, and unusable ones are passed over: LC_ALL "C" with LANG
    // "de_DE.UTF-8" gives "de_DE".
    for (const std::string* candidate : {&s.override_tag, &s.lc_all, &s.lc_messages, &s.lang, &sdl}) {
        if (auto tag = normalize_locale(*candidate)) return *tag;
    }
    return std::string(kFallbackLocale);
}

void Locale::refresh() {
    LocaleSources s;
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        // Takes the first entry alone, the most preferred. The strings are copied because SDL_free
        // releases them with the list.
        if (list[0].language) {
            s.sdl_language = list[0].language;
            if (list[0].country) s.sdl_country = list[0].country;
        }
        SDL_free(list);
    }
    s.lc_all = env("LC_ALL");
    s.lc_messages = env("LC_MESSAGES");
    s.lang = env("LANG");
    system_ = pick_locale(s);
}

bool Locale::set_override(std::string_view tag) {
    if (tag.empty()) {
        override_.clear();
        return true;
    }
    auto clean = normalize_locale(tag);
    // A tag that can't be read leaves the earlier override in force.
    if (!clean) return false;
    override_ = *clean;
    return true;
}

std::string Locale::current() const { return override_.empty() ? system_ : override_; }

}  // namespace plat
