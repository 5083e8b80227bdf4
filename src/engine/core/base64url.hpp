#pragma once
// Bytes as text that may stand in a web address as it is: the URL-safe
// base64 alphabet (A-Z a-z 0-9 - _), no padding.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

std::string base64url_encode(std::string_view bytes);
// Nothing for text that no encoding gives: a character outside the alphabet,
// a length no byte count makes, or bits past the last byte that are not zero
// (so every text stands for one byte string, and no two texts for the same).
std::optional<std::string> base64url_decode(std::string_view text);

}  // namespace eng
