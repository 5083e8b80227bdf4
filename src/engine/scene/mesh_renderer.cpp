#include "engine/scene/mesh_renderer.hpp"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/json_writer.hpp"
#include "engine/gfx/asset_cache.hpp"
#include "engine/gfx/mesh.hpp"
#include "engine/gfx/mesh_data.hpp"
#include "engine/gfx/shapes.hpp"

namespace eng {

void MeshRenderer::dump(JsonWriter& w) const { w.key("color").color(material.base_color); }

namespace meshes {
namespace {
template <class F>
std::shared_ptr<gfx::Mesh> cached(const std::string& key, F make) {
    return gfx::cached_asset<gfx::Mesh>("mesh:" + key, make);
}
}  // namespace

std::shared_ptr<gfx::Mesh> ball() {
    return cached("ball", [] {
        // Balls far away or in a full glass are a few dozen pixels across: fewer
        // facets there draw the same picture for much less work.
        std::shared_ptr<gfx::Mesh> mesh;
        for (int segments : {16, 24, 32, 40}) {
            // Views are mirrored in x (see Camera), so the label is laid out mirrored to read right.
            gfx::MeshData d = gfx::uv_sphere(0.5f, segments, segments / 2);
            for (auto& uv : d.uvs) uv.x = 1.0f - uv.x;
            auto finer = std::make_shared<gfx::Mesh>(d);
            // The outline strays inside the circle by r (1 - cos(pi / segments)).
            finer->set_outline_error(0.5f * (1.0f - std::cos(glm::pi<float>() / static_cast<float>(segments))));
            finer->set_coarser(std::move(mesh));
            mesh = std::move(finer);
        }
        return mesh;
    });
}
std::shared_ptr<gfx::Mesh> sphere() { return cached("sphere", [] { return gfx::uv_sphere(0.5f, 64, 32); }); }
std::shared_ptr<gfx::Mesh> cube() { return cached("cube", [] { return gfx::box({1.0f, 1.0f, 1.0f}); }); }
std::shared_ptr<gfx::Mesh> cylinder() {
    return cached("cylinder", [] { return gfx::cylinder(0.5f, 1.0f, 64, true); });
}
std::shared_ptr<gfx::Mesh> disc() { return cached("disc", [] { return gfx::disc(0.5f, 64); }); }
std::shared_ptr<gfx::Mesh> quad() { return cached("quad", [] { return gfx::quad(1.0f, 1.0f); }); }
std::shared_ptr<gfx::Mesh> torus(float minor_ratio) {
    return cached("torus" + std::to_string(minor_ratio),
                  [=] { return gfx::torus(0.5f, 0.5f * minor_ratio, 64, 24); });
}

}  // namespace meshes
}  // namespace eng
