/*
 * Returns the version text the build defines; compiling without it fails.
 */
#include "platform/version.hpp"

#ifndef PLINKORA_VERSION_TEXT
#error "the build must define PLINKORA_VERSION_TEXT"
#endif

namespace plat {

std::string_view version_text() { return PLINKORA_VERSION_TEXT; }

}  // namespace plat
