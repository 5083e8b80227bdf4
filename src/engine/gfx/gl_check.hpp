#pragma once
#include <string>

namespace gfx {

// Drains the GL error queue; returns "" when clean, else the error names joined.
std::string take_gl_errors();

// Throws std::runtime_error naming `where` if GL reported an error.
void check_gl(const char* where);

}  // namespace gfx
