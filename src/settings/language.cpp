/*
 * Turns the stored language code into a Language and back, with one matching rule behind both the
 * direct and the cached read.
 */
#include "settings/language.hpp"

#include <string>

#include "engine/prefs/kept_value.hpp"
#include "engine/prefs/store.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/text.hpp"

namespace plk {

Language language_of(std::string_view code) {
    if (code == "CN_S") return Language::CN_S;
    if (code == "CN_T") return Language::CN_T;
    if (code == "JA") return Language::JA;
    return Language::EN;
}

Language read_language(const prefs::store& store) {
    // The default covers only a missing key: a stored but unknown code gives English, not CN_S.
    return language_of(store.get_string(kLanguageKey, "CN_S"));
}

Language current_language() {
    // Every text asks: kept, read from the store again only after it changed.
    static prefs::kept_value<std::string> code(std::string(kLanguageKey), "CN_S");
    return language_of(code.get(eng::rt().prefs()));
}

const char* language_code(Language lang) {
    switch (lang) {
        case Language::CN_S: return "CN_S";
        case Language::CN_T: return "CN_T";
        case Language::JA: return "JA";
        case Language::EN: break;
    }
    return "EN";
}

// Passes on the code current at this call, so a later language change needs another call.
void use_stored_language_for_texts() { ui::Text::set_default_language(language_code(current_language())); }

}  // namespace plk
