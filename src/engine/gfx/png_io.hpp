#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/gfx/image.hpp"

namespace gfx {

// Writes RGBA8 PNG, whole or not at all (plat::write_whole_file): a full disk leaves no
// part of a picture. Why it failed (an empty image, a path that is no file, a
// full disk), or an empty string.
std::string write_png_file(const std::string& path, const Image& image);
bool write_png(const std::string& path, const Image& image);

// Any format stb_image reads (PNG, JPEG, ...) converted to RGBA8.
std::optional<Image> read_png(const std::string& path);
std::optional<Image> decode_image(std::span<const std::uint8_t> bytes);

}  // namespace gfx
