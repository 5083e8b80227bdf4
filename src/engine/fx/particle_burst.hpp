#pragma once
// A short burst of glowing bits flying out from the object's position.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.hpp"

namespace eng {

class ParticleBurst : public Component {
public:
    int count = 10;
    float speed = 3.0f;
    float size = 0.22f;
    float life = 0.45f;
    glm::vec4 color{1.0f, 0.85f, 0.35f, 1.0f};

    std::string_view kind() const override { return "ParticleBurst"; }
    void start() override;
    void update() override;

private:
    struct Bit {
        Ref obj;
        glm::vec3 v;
    };
    std::vector<Bit> bits_;
    float age_ = 0.0f;
};

}  // namespace eng
