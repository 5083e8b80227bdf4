#include "core/ball_numbers.hpp"

#include <algorithm>

#include <cstdlib>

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

namespace {

// Runs of balls that follow on from each other (at most 1 apart, and of one
// kind: numbers, lower-case or upper-case letters).
std::vector<std::vector<int>> runs_of(const std::vector<int>& balls) {
    auto kind = [](int n) { return n >= 0 ? 0 : n >= -26 ? 1 : 2; };
    std::vector<std::vector<int>> runs;
    for (int n : balls) {
        if (!runs.empty()) {
            int prev = runs.back().back();
            if (kind(prev) == kind(n) && std::abs(n - prev) <= 1) {
                runs.back().push_back(n);
                continue;
            }
        }
        runs.push_back({n});
    }
    return runs;
}

// One run from `first` to `last` as it reads.
std::string run_text(const std::string& first, const std::string& last, std::size_t length, std::string_view sep) {
    if (length == 1) return first;
    if (length == 2) return first + std::string(sep) + last;
    return first + "-" + last;
}

}  // namespace

std::string ball_set_summary(const std::vector<int>& balls, std::string_view sep) {
    std::vector<int> numbers, letters;
    for (int n : balls) (n >= 0 ? numbers : letters).push_back(n);
    std::string out;
    auto add = [&](const std::string& t) {
        if (!out.empty()) out += sep;
        out += t;
    };
    for (auto& r : runs_of(numbers))
        add(run_text(std::to_string(r.front()), std::to_string(r.back()), r.size(), sep));
    // Letters arrive from Z down to a; each run and the runs themselves read
    // backwards, so the text is alphabetical.
    auto letter_runs = runs_of(letters);
    for (auto it = letter_runs.rbegin(); it != letter_runs.rend(); ++it)
        add(run_text(ball_label(it->back()), ball_label(it->front()), it->size(), sep));
    return out;
}

std::string ball_set_summary(std::string_view set, std::string_view sep) {
    // In the stored order (ascending), each ball once; numbers that are no ball are left out.
    std::vector<int> balls;
    for (auto& part : split(set, '*')) {
        if (part.empty()) continue;
        const int n = parse_int(part);
        if (is_ball_number(n)) balls.push_back(n);
    }
    std::sort(balls.begin(), balls.end());
    balls.erase(std::unique(balls.begin(), balls.end()), balls.end());
    return ball_set_summary(balls, sep);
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
