// The C++ side of the peer comparison: runs bench/peers/scenario.json on phys::World the
// way bench/peers/lib/driver.mjs runs it on the JS engines (same draws, same forces per
// step, same order, same clamp, drag by hand) and prints the same one-line result.
//   plinkora_peer_bench scenario.json [best|mesh|none]
// best: the glass as the app builds it (add_shell, the analytic hollow sphere);
// mesh: the shared 1280-triangle icosphere as a static triangle mesh; none: the clamp alone.
// With PLINKORA_PEER_CHECKSUM set it also prints, on stderr, a hash of the bits of every
// ball's position, rotation and velocities after the run: a change to the step that must
// keep its results shows here.
#include "peer_common.hpp"

#include <cstdlib>
#include <cstring>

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

// FNV-1a over the raw bits, ball by ball.
std::uint64_t state_hash(const Plinkora& e) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const float* f, std::size_t count) {
        unsigned char bytes[4 * 4];
        std::memcpy(bytes, f, 4 * count);
        for (std::size_t b = 0; b < 4 * count; ++b) h = (h ^ bytes[b]) * 1099511628211ull;
    };
    for (phys::BodyId id : e.ids) {
        const glm::vec3 p = e.world.position(id), v = e.world.velocity(id), w = e.world.angular_velocity(id);
        const glm::quat q = e.world.rotation(id);
        const float q4[4] = {q.x, q.y, q.z, q.w};
        mix(&p.x, 3);
        mix(&v.x, 3);
        mix(&w.x, 3);
        mix(q4, 4);
    }
    return h;
}

}  // namespace

int main(int argc, char** argv) {
    return peer::main_of("plinkora_peer_bench", argc, argv,
                         [](const peer::Scenario& s, peer::Glass glass, peer::Blow& blow, std::vector<glm::dvec3> pos) {
                             Plinkora engine(s, glass, pos);
                             const int rc = peer::run(s, glass, blow, std::move(pos), engine);
                             if (std::getenv("PLINKORA_PEER_CHECKSUM"))
                                 std::fprintf(stderr, "state_checksum=%016llx\n",
                                              static_cast<unsigned long long>(state_hash(engine)));
                             return rc;
                         });
}
