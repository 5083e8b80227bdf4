#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace gfx::utf8 {

// Invalid sequences decode to U+FFFD, one per bad byte.
std::u32string decode(std::string_view text);
void append(std::string& out, char32_t cp);
std::string encode(std::u32string_view text);

// Scripts written without spaces, where a line may break between any two characters.
bool is_cjk(char32_t cp);
// Punctuation that must not begin a line (closing marks, small kana, ...).
bool no_break_before(char32_t cp);
// Opening brackets that must not end a line.
bool no_break_after(char32_t cp);
bool is_space(char32_t cp);

}  // namespace gfx::utf8
