#pragma once
// CRC-32 (the reflected 0xEDB88320 polynomial of zip and PNG): catches every
// change of up to 32 bits in a row, so one mistyped character of a text code
// never passes.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace eng {

std::uint32_t crc32(std::string_view bytes);

}  // namespace eng
