#pragma once
// Compression for records sent as text (a draw in a web address): an LZ77
// parse of the bytes (each step a literal byte, a copy at the last copy's
// distance, or a copy from a new distance) told by an adaptive binary range
// coder. Integer arithmetic only, so every build packs a text to the same
// bytes and unpacks it the same way.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The most bytes a packed text may unpack to.
inline constexpr std::size_t kMaxUnpackedBytes = std::size_t{1} << 20;

// The unpacked size, then the coded steps. Texts over kMaxUnpackedBytes are
// not packed: nothing.
std::optional<std::string> lz_pack(std::string_view bytes);
// Nothing for bytes no packing gives within max_size: a size over it, a copy
// from before the start or past the end. Any input ends in time linear in the
// size it claims.
std::optional<std::string> lz_unpack(std::string_view packed, std::size_t max_size = kMaxUnpackedBytes);

}  // namespace eng
