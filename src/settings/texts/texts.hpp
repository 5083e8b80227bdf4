#pragma once
// Every text the interface shows, looked up by key in one table per language.
#include <span>
#include <string>
#include <string_view>

#include "settings/language.hpp"

namespace plk {

struct TextEntry {
    std::string_view key;
    std::string_view text;
};

// The tables, one a language (texts_<code>.cpp).
std::span<const TextEntry> texts_cn_s();
std::span<const TextEntry> texts_cn_t();
std::span<const TextEntry> texts_ja();
std::span<const TextEntry> texts_en();
std::span<const TextEntry> text_table(Language lang);

// The text of a key; a key a table lacks falls back to English, then to the key
// itself, so a missing text shows rather than vanishes.
std::string_view txt(std::string_view key, Language lang);
std::string txt(std::string_view key);
// A text whose "%d" is replaced by n.
std::string txt_n(std::string_view key, int n, Language lang);
std::string txt_n(std::string_view key, int n);

}  // namespace plk
