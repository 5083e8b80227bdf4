// The background colour: any stored text reads as a colour in range, the
// default when it does not parse, and a colour written reads back.
#include <cmath>
#include <string>

#include "appearance/color_text.hpp"
#include "core/background_color.hpp"
#include "fuzz_support.hpp"

using namespace plk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string stored(reinterpret_cast<const char*>(data), size);
    const glm::vec4 c = stored_background_color(stored);
    for (int i = 0; i < 4; ++i) FUZZ_CHECK(std::isfinite(c[i]) && c[i] >= 0.0f && c[i] <= 1.0f, stored);
    if (!parse_html_color("#" + stored)) FUZZ_CHECK(c == kDefaultBackground, stored);
    const std::string t = color_text(c);
    FUZZ_CHECK(color_text(stored_background_color(t)) == t, t);
    return 0;
}
