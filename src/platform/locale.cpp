#include "platform/locale.hpp"

#include <cctype>
#include <cstdlib>
#include <vector>

#include <SDL.h>

namespace plat {

namespace {

bool all_of(std::string_view s, int (*pred)(int)) {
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

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

}  // namespace

std::optional<std::string> normalize_locale(std::string_view raw) {
    // Drop the encoding and modifier: "en_US.UTF-8@euro" -> "en_US".
    raw = raw.substr(0, raw.find_first_of(".@"));

    std::vector<std::string_view> parts;
    while (!raw.empty()) {
        const std::size_t cut = raw.find_first_of("-_");
        parts.push_back(raw.substr(0, cut));
        raw = cut == std::string_view::npos ? std::string_view{} : raw.substr(cut + 1);
    }
    if (parts.empty()) return std::nullopt;

    const std::string_view language = parts[0];
    if (language.size() < 2 || language.size() > 3 || !all_of(language, std::isalpha))
        return std::nullopt;

    std::string script, country;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string_view p = parts[i];
        if (p.size() == 4 && all_of(p, std::isalpha) && script.empty() && country.empty()) {
            script = lower(p);
        } else if (((p.size() == 2 && all_of(p, std::isalpha)) || (p.size() == 3 && all_of(p, std::isdigit))) &&
                   country.empty()) {
            country = upper(p);
        } else {
            return std::nullopt;
        }
    }

    std::string out = lower(language);
    if (country.empty() && out == "zh") {
        if (script == "hans") country = "CN";
        if (script == "hant") country = "TW";
    }
    if (!country.empty()) out += "_" + country;
    return out;
}

std::string pick_locale(const LocaleSources& s) {
    const std::string sdl =
        s.sdl_language.empty() || s.sdl_country.empty() ? s.sdl_language : s.sdl_language + "_" + s.sdl_country;
    for (const std::string* candidate : {&s.override_tag, &sdl, &s.lc_all, &s.lc_messages, &s.lang}) {
        if (auto tag = normalize_locale(*candidate)) return *tag;
    }
    return std::string(kFallbackLocale);
}

void Locale::refresh() {
    LocaleSources s;
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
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
    if (!clean) return false;
    override_ = *clean;
    return true;
}

std::string Locale::current() const { return override_.empty() ? system_ : override_; }

}  // namespace plat
