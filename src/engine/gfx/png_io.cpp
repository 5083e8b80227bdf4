/*
 * Moves pictures between files or memory and Image by way of stb. Both readers ask stb for four
 * channels and pass its buffer to one helper, which copies it and frees it; the writer encodes
 * into memory and hands the finished bytes to plat::write_whole_file in one call.
 */
#include "engine/gfx/png_io.hpp"

#include <cstring>

#include "platform/files.hpp"

// The single translation unit that compiles stb's implementations.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace gfx {

namespace {
// Takes over data, which must come from an stb_image load with 4 channels requested, as the copy
// takes the Image's full byte size from it. Null, stb's sign of failure, becomes nullopt.
std::optional<Image> from_stb(unsigned char* data, int w, int h) {
    if (!data) return std::nullopt;
    Image img(w, h);
    std::memcpy(img.data(), data, img.byte_size());
    stbi_image_free(data);
    return img;
}
}  // namespace

std::string write_png_file(const std::string& path, const Image& image) {
    if (image.empty()) return path + ": no picture to write";
    std::string bytes;
    const auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    // The last argument is the row stride: a picture 100 pixels wide has 400 bytes a row.
    if (stbi_write_png_to_func(append, &bytes, image.width(), image.height(), 4, image.data(), image.width() * 4) == 0)
        return path + ": the picture could not be encoded";
    return plat::write_whole_file(path, bytes);
}

bool write_png(const std::string& path, const Image& image) { return write_png_file(path, image).empty(); }

std::optional<Image> read_png(const std::string& path) {
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    return from_stb(data, w, h);
}

std::optional<Image> decode_image(std::span<const std::uint8_t> bytes) {
    int w = 0, h = 0, n = 0;
    unsigned char* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
    return from_stb(data, w, h);
}

}  // namespace gfx
