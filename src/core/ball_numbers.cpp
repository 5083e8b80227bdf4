#include "core/ball_numbers.hpp"

#include "core/text_util.hpp"

namespace plk {

std::string ball_label(int n) {
    if (n >= 0 || !is_ball_number(n)) return std::to_string(n);
    const int k = -n;
    return std::string(1, static_cast<char>(k <= 26 ? k + 96 : k + 38));
}

std::string ball_labels(std::string_view entry) {
    std::string out;
    for (auto& part : split(entry, '*')) {
        if (part.empty()) continue;
        if (!out.empty()) out += "  ";
        out += ball_label(parse_int(part));
    }
    return out;
}

const std::array<int, ball_entry_count>& all_ball_numbers() {
    static const std::array<int, ball_entry_count> balls = [] {
        std::array<int, ball_entry_count> out{};
        for (int i = 0; i < ball_entry_count; ++i) out[static_cast<std::size_t>(i)] = ball_at_entry(i);
        return out;
    }();
    return balls;
}

}  // namespace plk
