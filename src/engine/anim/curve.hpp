/*
 * Sorts its keys once at construction, so a lookup can clamp at both ends and binary search
 * between them.
 */
#pragma once
// Piecewise-linear curve through keys sorted by x; clamps outside the keys.
#include <algorithm>
#include <utility>
#include <vector>

namespace eng {

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<std::pair<float, float>> keys) : keys_(std::move(keys)) {
        std::sort(keys_.begin(), keys_.end());
    }
    float evaluate(float x) const {
        if (keys_.empty()) return 0.0f;
        if (x <= keys_.front().first) return keys_.front().second;
        if (x >= keys_.back().first) return keys_.back().second;
        // Past the clamps x lies between the outer keys, so both neighbours exist. The upper key
        // is strictly greater than x, so the divisor is never zero, even with duplicate keys. Keys
        // (0, 10) and (4, 30) at x = 1 give t = 0.25 and 15.
        auto hi = std::upper_bound(keys_.begin(), keys_.end(), std::make_pair(x, -1e30f),
                                   [](const auto& a, const auto& b) { return a.first < b.first; });
        auto lo = hi - 1;
        float t = (x - lo->first) / (hi->first - lo->first);
        return lo->second + (hi->second - lo->second) * t;
    }
    const std::vector<std::pair<float, float>>& keys() const { return keys_; }

private:
    std::vector<std::pair<float, float>> keys_;
};

}  // namespace eng
