#include "core/background_color.hpp"

#include <string>

#include "engine/gfx/color.hpp"

namespace plk {

glm::vec4 stored_background_color(std::string_view stored) {
    std::string html = "#";  // appended: GCC 12 at -O3 warns falsely (-Wrestrict) on operator+
    html += stored;
    auto c = gfx::parse_hex_color(html);
    return c ? *c : kDefaultBackground;
}

}  // namespace plk
