#pragma once
// One-shot objects (sounds, bursts) remove themselves after their lifetime.
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"

namespace plk {

class des_later : public eng::Component {
public:
    float time = 1.0f;
    explicit des_later(float t = 1.0f) : time(t) {}
    std::string_view kind() const override { return "des_later"; }
    void start() override { scene().destroy(game_object(), time); }
};

}  // namespace plk
