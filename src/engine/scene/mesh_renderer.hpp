#pragma once
// Draws a mesh with a material at its object's world transform.
#include <memory>

#include "engine/core/object.hpp"
#include "engine/gfx/material.hpp"

namespace gfx {
class Mesh;
class Texture;
}  // namespace gfx

namespace eng {

class MeshRenderer : public Component {
public:
    std::shared_ptr<gfx::Mesh> mesh;
    gfx::Material material;
    std::shared_ptr<gfx::Texture> texture;  // kept alive here; the material points at it
    // Expected to look the same from frame to frame (machine body, stand): the
    // renderer may keep its pixels and start later frames from them.
    bool still = false;

    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<gfx::Mesh> m, gfx::Material mat) : mesh(std::move(m)), material(mat) {}

    std::string_view kind() const override { return "MeshRenderer"; }
    void dump(JsonWriter& w) const override;
};

// Meshes shared by every object that uses the same shape.
namespace meshes {
std::shared_ptr<gfx::Mesh> ball();         // label sphere, diameter 1
std::shared_ptr<gfx::Mesh> sphere();       // smooth sphere, diameter 1
std::shared_ptr<gfx::Mesh> cube();
std::shared_ptr<gfx::Mesh> cylinder();     // diameter 1, height 1
std::shared_ptr<gfx::Mesh> disc();         // diameter 1, facing +Z
std::shared_ptr<gfx::Mesh> quad();         // 1 x 1, facing +Z
// Major radius 0.5; a thin tube needs fewer sides to look round than a thick one.
std::shared_ptr<gfx::Mesh> torus(float minor_ratio, int sides = 24);
}  // namespace meshes

}  // namespace eng
