#pragma once
// The app's language as every reader sees it: the stored code "yu_yan", "CN_S"
// when missing, compared in the order CN_S, CN_T, JA; anything else is English.
#include <string_view>

namespace prefs {
class store;
}

namespace plk {

inline constexpr std::string_view kLanguageKey = "yu_yan";

enum class Language { CN_S, CN_T, JA, EN };

// The rule alone, for a code already read.
Language language_of(std::string_view code);
// The stored language.
Language read_language(const prefs::store& store);
// The stored language of the running app.
Language current_language();
// The code for a language ("CN_S", "CN_T", "JA", "EN").
const char* language_code(Language lang);
// Texts that name no language of their own take the stored one's regional font
// cut (Simplified, Traditional or Japanese glyph shapes).
void use_stored_language_for_texts();

}  // namespace plk
