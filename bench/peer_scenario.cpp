// The C++ side of the peer comparison: runs bench/peers/scenario.json on phys::World the
// way bench/peers/lib/driver.mjs runs it on the JS engines (same draws, same forces per
// step, same order, same clamp, drag by hand) and prints the same one-line result.
//   plinkora_peer_bench scenario.json [best|mesh|none]
// best: the glass as the app builds it (add_shell, the analytic hollow sphere);
// mesh: the shared 1280-triangle icosphere as a static triangle mesh; none: the clamp alone.
#include "peer_common.hpp"

#include "engine/physics/world.hpp"

namespace {

struct Plinkora {
    const char* engine = "plinkora";
    const char* version = PLINKORA_VERSION_TEXT;
    std::string glass_shape;
    phys::World world;
    std::vector<phys::BodyId> ids;
    float dt;

    Plinkora(const peer::Scenario& s, peer::Glass glass, const std::vector<glm::dvec3>& start)
        : world(glm::vec3(s.gravity)), dt(static_cast<float>(s.dt)) {
        world.set_solver_iterations(s.solver_iterations);
        // phys::World multiplies the two bodies' values, so each body gets the square root
        // and every pair, ball-ball or ball-glass, combines to the scenario's figures.
        const float restitution = static_cast<float>(std::sqrt(s.restitution));
        const float friction = static_cast<float>(std::sqrt(s.friction));
        phys::BodyDesc wall;
        wall.restitution = restitution;
        wall.friction = friction;
        wall.report_contacts = false;
        switch (glass) {
            case peer::Glass::Best:
                world.add_shell({0.0f, 0.0f, 0.0f}, static_cast<float>(s.shell_radius), wall);
                glass_shape = "analytic shell";
                break;
            case peer::Glass::Mesh: {
                const peer::Mesh mesh = peer::icosphere(s.shell_subdivisions, s.shell_radius);
                std::vector<glm::vec3> vertices(mesh.vertices.begin(), mesh.vertices.end());
                world.add_static_mesh(vertices, mesh.indices, wall);
                glass_shape = "grid-binned triangle mesh " + std::to_string(mesh.indices.size() / 3);
                break;
            }
            case peer::Glass::None:
                glass_shape = "none (clamp only)";
                break;
        }
        for (const auto& p : start) {
            phys::BodyDesc d;
            d.radius = static_cast<float>(s.ball_radius);
            d.mass = static_cast<float>(s.ball_mass);
            d.restitution = restitution;
            d.friction = friction;
            d.drag = 0.0f;
            d.angular_drag = 0.0f;
            d.rolling_friction = 0.0f;
            d.report_contacts = false;
            d.position = glm::vec3(p);
            ids.push_back(world.add_sphere(d));
        }
        // Nothing ever falls asleep.
        world.set_sleep_thresholds(0.0f, 0.0f, 1e30f);
    }

    glm::dvec3 velocity(std::size_t i) const { return glm::dvec3(world.velocity(ids[i])); }
    void set_velocity(std::size_t i, glm::dvec3 v) { world.set_velocity(ids[i], glm::vec3(v)); }
    void add_force(std::size_t i, glm::dvec3 f) { world.add_force(ids[i], glm::vec3(f)); }
    void step() { world.step(dt); }
    glm::dvec3 position(std::size_t i) const { return glm::dvec3(world.position(ids[i])); }
    void set_position(std::size_t i, glm::dvec3 p) { world.set_position(ids[i], glm::vec3(p)); }
};

}  // namespace

int main(int argc, char** argv) {
    return peer::main_of("plinkora_peer_bench", argc, argv,
                         [](const peer::Scenario& s, peer::Glass glass, peer::Blow& blow, std::vector<glm::dvec3> pos) {
                             Plinkora engine(s, glass, pos);
                             return peer::run(s, glass, blow, std::move(pos), engine);
                         });
}
