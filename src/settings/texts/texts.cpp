/*
 * Finds interface texts by key, trying the language's table, then English, then the key itself,
 * and fills a number into those that need one.
 */
#include "settings/texts/texts.hpp"

namespace plk {

std::span<const TextEntry> text_table(Language lang) {
    switch (lang) {
        case Language::CN_S: return texts_cn_s();
        case Language::CN_T: return texts_cn_t();
        case Language::JA: return texts_ja();
        case Language::EN: break;
    }
    return texts_en();
}

namespace {
// Scans in order, so the first of two equal keys wins. The result points into the table, and null
// means the key is absent.
const std::string_view* find(std::span<const TextEntry> table, std::string_view key) {
    for (const auto& e : table)
        if (e.key == key) return &e.text;
    return nullptr;
}
}  // namespace

// The view returned may be the key itself, so the key's characters must outlive it.
std::string_view txt(std::string_view key, Language lang) {
    if (auto* t = find(text_table(lang), key)) return *t;
    if (auto* t = find(texts_en(), key)) return *t;
    return key;
}

std::string txt(std::string_view key) { return std::string(txt(key, current_language())); }

std::string txt_n(std::string_view key, int n, Language lang) {
    std::string s(txt(key, lang));
    auto at = s.find("%d");
    // Replaces the first "%d" alone: "%d of %d" with 3 gives "3 of %d". A text without one comes
    // back unchanged.
    if (at != std::string::npos) s.replace(at, 2, std::to_string(n));
    return s;
}

std::string txt_n(std::string_view key, int n) { return txt_n(key, n, current_language()); }

}  // namespace plk
