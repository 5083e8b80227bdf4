#pragma once
// Development aid: a row of ball copies that plots ball size against ball count.
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/scene.hpp"

namespace plk {

class test_ball_size : public eng::Component {
public:
    eng::Prefab ball;
    std::string_view kind() const override { return "test_ball_size"; }
    static float plot_radius(int n) { return std::cbrt(517.2319f / static_cast<float>(n) / 4.1887903f); }
    void start() override {
        for (int n = 1; n <= 149; ++n)
            scene().instantiate(ball, nullptr, {n / 10.0f, plot_radius(n), 0.0f}, glm::quat(1, 0, 0, 0));
    }
};

}  // namespace plk
