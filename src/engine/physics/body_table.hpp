#pragma once
// Body records behind BodyId handles. An id packs a slot and that slot's generation, so an id
// of a removed body never reaches the body that later takes its slot.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/mesh_grid.hpp"
#include "engine/physics/world.hpp"

namespace phys::detail {

enum class BodyKind : std::uint8_t { Ball, Shell, Query, Mesh };

struct Body {
    BodyKind kind = BodyKind::Ball;
    bool kinematic = false;
    bool report = true;
    // Sleeping: frozen in place, velocities zero, not stepped until something wakes it.
    bool asleep = false;
    std::uint32_t layer_bit = 1;
    void* user = nullptr;
    float radius = 0.0f;
    float mass = 0.0f;
    float drag = 0.0f;
    float angular_drag = 0.0f;
    float restitution = 0.0f;
    float friction = 0.0f;
    float rolling_friction = 0.0f;
    // How long the ball has stayed below the sleep thresholds.
    float still_time = 0.0f;
    glm::vec3 position{0.0f};  // centre; for a mesh always the origin
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec3 angular{0.0f};
    glm::vec3 force{0.0f};  // sum of this step's forces, cleared by the step
    // A kinematic ball's pose at the end of the last step: the next step turns the move from
    // here to `position` into its velocity.
    glm::vec3 kinematic_from{0.0f};
    glm::quat kinematic_from_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::unique_ptr<MeshGrid> mesh;  // static meshes only
    std::uint32_t slot = 0;
    std::uint32_t live_index = 0;
};

class BodyTable {
public:
    BodyId insert(std::unique_ptr<Body> body);
    // Inline: the game looks bodies up many times a frame.
    Body* find(BodyId id) const {
        const std::uint32_t low = id & kSlotMask;
        if (low == 0 || low > slots_.size()) return nullptr;
        const std::uint32_t slot = low - 1;
        if ((id >> kSlotBits) != generations_[slot]) return nullptr;
        return slots_[slot].get();
    }
    std::unique_ptr<Body> erase(BodyId id);
    // Every body, densely packed, in no particular order.
    const std::vector<Body*>& live() const { return live_; }
    // Puts the live list in slot order and has the lowest free slot taken
    // next, as in a table that never lost a body: what follows no longer
    // depends on which bodies came and went before. Ids stay as they are.
    void normalize();

private:
    static constexpr unsigned kSlotBits = 20;
    static constexpr std::uint32_t kSlotMask = (1u << kSlotBits) - 1;

    std::vector<std::unique_ptr<Body>> slots_;
    std::vector<std::uint32_t> generations_;
    std::vector<std::uint32_t> free_;
    std::vector<Body*> live_;
};

}  // namespace phys::detail
