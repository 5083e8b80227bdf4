#include "settings/language.hpp"

#include <string>

#include "engine/prefs/store.hpp"
#include "engine/runtime/runtime.hpp"

namespace plk {

Language language_of(std::string_view code) {
    if (code == "CN_S") return Language::CN_S;
    if (code == "CN_T") return Language::CN_T;
    if (code == "JA") return Language::JA;
    return Language::EN;
}

Language read_language(const prefs::store& store) {
    return language_of(store.get_string(kLanguageKey, "CN_S"));
}

Language current_language() { return read_language(eng::rt().prefs()); }

}  // namespace plk
