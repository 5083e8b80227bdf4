/*
 * Spawns glowing spheres as children of its object at start, then moves, shrinks and fades them in
 * each update until life runs out and they are switched off. bits_ carries a weak reference and a
 * velocity for each sphere between the two.
 */
#include "engine/fx/particle_burst.hpp"

#include <algorithm>

#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/mesh_renderer.hpp"

namespace eng {

void ParticleBurst::start() {
    for (int i = 0; i < count; ++i) {
        auto& bit = scene().create("bit", &game_object());
        bit.local_scale = glm::vec3(size);
        gfx::Material m;
        m.kind = gfx::MaterialKind::Unlit;
        m.base_color = color;
        m.emissive = glm::vec3(color) * 0.4f;
        bit.add<MeshRenderer>(meshes::sphere(), m);
        glm::vec3 dir{random().range_float(-1, 1), random().range_float(-0.3f, 1.2f), random().range_float(-1, 1)};
        // A vector this short cannot be normalized reliably, so it becomes straight up.
        if (glm::length(dir) < 1e-3f) dir = {0, 1, 0};
        bits_.push_back({bit.ref(), glm::normalize(dir) * speed * random().range_float(0.6f, 1.2f)});
    }
}

void ParticleBurst::update() {
    float dt = time().delta;
    age_ += dt;
    // Falls from 1 to 0: at age 0.225 of a 0.45 life, size and alpha are halved.
    float k = std::clamp(1.0f - age_ / life, 0.0f, 1.0f);
    for (auto& b : bits_) {
        auto* o = get(b.obj);
        if (!o) continue;
        b.v.y -= 6.0f * dt;
        o->local_position += b.v * dt;
        o->local_scale = glm::vec3(size * k);
        if (auto* r = o->get<MeshRenderer>()) r->material.alpha = k;
        if (k <= 0.0f) o->set_active(false);
    }
}

}  // namespace eng
