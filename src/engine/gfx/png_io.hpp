#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/gfx/image.hpp"

namespace gfx {

// Writes RGBA8 PNG; false on failure (empty image, unwritable path).
bool write_png(const std::string& path, const Image& image);

// Any format stb_image reads (PNG, JPEG, ...) converted to RGBA8.
std::optional<Image> read_png(const std::string& path);
std::optional<Image> decode_image(std::span<const std::uint8_t> bytes);

}  // namespace gfx
