#include "engine/scene/mesh_renderer.hpp"

#include <cmath>
#include <initializer_list>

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

// A uv sphere of diameter 1 with `segments` around, and under it the same with
// fewer: small on screen, fewer facets draw the same picture for much less work.
std::shared_ptr<gfx::Mesh> sphere_chain(std::initializer_list<int> segments, bool label) {
    std::shared_ptr<gfx::Mesh> mesh;
    for (int n : segments) {
        gfx::MeshData d = gfx::uv_sphere(0.5f, n, n / 2);
        // Views are mirrored in x (see Camera), so the label is laid out mirrored to read right.
        if (label)
            for (auto& uv : d.uvs) uv.x = 1.0f - uv.x;
        auto finer = std::make_shared<gfx::Mesh>(d);
        // The outline strays inside the circle by r (1 - cos(pi / segments)).
        finer->set_outline_error(0.5f * (1.0f - std::cos(glm::pi<float>() / static_cast<float>(n))));
        finer->set_coarser(std::move(mesh));
        if (label) finer->set_traced_sphere_radius(0.5f);
        mesh = std::move(finer);
    }
    return mesh;
}
}  // namespace

std::shared_ptr<gfx::Mesh> ball() { return cached("ball", [] { return sphere_chain({16, 24, 32, 40}, true); }); }
std::shared_ptr<gfx::Mesh> sphere() {
    return cached("sphere", [] { return sphere_chain({16, 24, 32, 48, 64}, false); });
}
std::shared_ptr<gfx::Mesh> cube() { return cached("cube", [] { return gfx::box({1.0f, 1.0f, 1.0f}); }); }
std::shared_ptr<gfx::Mesh> cylinder() {
    return cached("cylinder", [] { return gfx::cylinder(0.5f, 1.0f, 64, true); });
}
std::shared_ptr<gfx::Mesh> disc() { return cached("disc", [] { return gfx::disc(0.5f, 64); }); }
std::shared_ptr<gfx::Mesh> quad() { return cached("quad", [] { return gfx::quad(1.0f, 1.0f); }); }
std::shared_ptr<gfx::Mesh> torus(float minor_ratio, int sides) {
    return cached("torus" + std::to_string(minor_ratio) + "/" + std::to_string(sides),
                  [=] { return gfx::torus(0.5f, 0.5f * minor_ratio, 64, sides); });
}

}  // namespace meshes
}  // namespace eng
