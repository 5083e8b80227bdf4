// A native peer of the comparison: runs bench/peers/scenario.json on ODE (Debian's libode,
// double precision) the way plinkora_peer_bench and the JS runners do.
//   plinkora_ode_peer scenario.json [best|mesh|none]
// ODE has no hollow sphere, so best and mesh are both the 1280-triangle icosphere as a
// static trimesh geom; none leaves the glass to the clamp.
#include <ode/ode.h>

#include "peer_common.hpp"

namespace {

// ODE takes the friction and restitution of each contact as given (no combine rule): the
// contact gets the scenario's values. Bounces below this closing speed are dropped, as
// phys::World (and Bullet's solver, by default) drops them.
constexpr dReal kBounceVelocity = 0.2;
// Enough for a ball touching a few triangles at once; sphere pairs make one.
constexpr int kMaxContacts = 4;

class Ode {
public:
    const char* engine = "ode";
    const char* version = ODE_VERSION_TEXT;
    std::string glass_shape;

    Ode(const peer::Scenario& s, peer::Glass glass, const std::vector<glm::dvec3>& start)
        : dt_(s.dt), restitution_(s.restitution), friction_(s.friction) {
        dInitODE2(0);
        dAllocateODEDataForThread(dAllocateMaskAll);
        world_ = dWorldCreate();
        dWorldSetGravity(world_, s.gravity.x, s.gravity.y, s.gravity.z);
        dWorldSetQuickStepNumIterations(world_, s.solver_iterations);
        // ODE's manual suggests a thin surface layer against resting jitter.
        dWorldSetContactSurfaceLayer(world_, 0.001);
        dWorldSetAutoDisableFlag(world_, 0);
        // Sweep-and-prune was the fastest of ODE's spaces here (hash 330, simple 276, SAP 248 us a step).
        space_ = dSweepAndPruneSpaceCreate(nullptr, dSAP_AXES_XZY);
        contacts_ = dJointGroupCreate(0);

        if (glass == peer::Glass::None) {
            glass_shape = "none (clamp only)";
        } else {
            const peer::Mesh mesh = peer::icosphere(s.shell_subdivisions, s.shell_radius);
            for (const auto& v : mesh.vertices) mesh_vertices_.insert(mesh_vertices_.end(), {v.x, v.y, v.z});
            mesh_indices_.assign(mesh.indices.begin(), mesh.indices.end());
            mesh_data_ = dGeomTriMeshDataCreate();
            dGeomTriMeshDataBuildDouble(mesh_data_, mesh_vertices_.data(), 3 * sizeof(double),
                                        static_cast<int>(mesh.vertices.size()), mesh_indices_.data(),
                                        static_cast<int>(mesh_indices_.size()), 3 * sizeof(dTriIndex));
            dCreateTriMesh(space_, mesh_data_, nullptr, nullptr, nullptr);
            glass_shape = "dTriMesh " + std::to_string(mesh.indices.size() / 3);
        }

        for (const auto& p : start) {
            dBodyID b = dBodyCreate(world_);
            dMass m;
            dMassSetSphereTotal(&m, s.ball_mass, s.ball_radius);
            dBodySetMass(b, &m);
            dBodySetPosition(b, p.x, p.y, p.z);
            dGeomSetBody(dCreateSphere(space_, s.ball_radius), b);
            bodies_.push_back(b);
        }
    }

    ~Ode() {
        dJointGroupDestroy(contacts_);
        dSpaceDestroy(space_);  // destroys the geoms it holds
        if (mesh_data_) dGeomTriMeshDataDestroy(mesh_data_);
        dWorldDestroy(world_);
        dCloseODE();
    }
    Ode(const Ode&) = delete;
    Ode& operator=(const Ode&) = delete;

    glm::dvec3 velocity(std::size_t i) const {
        const dReal* v = dBodyGetLinearVel(bodies_[i]);
        return {v[0], v[1], v[2]};
    }
    void set_velocity(std::size_t i, glm::dvec3 v) { dBodySetLinearVel(bodies_[i], v.x, v.y, v.z); }
    // ODE clears the force accumulators after each step.
    void add_force(std::size_t i, glm::dvec3 f) { dBodyAddForce(bodies_[i], f.x, f.y, f.z); }
    void step() {
        dSpaceCollide(space_, this, &Ode::near_callback);
        dWorldQuickStep(world_, dt_);
        dJointGroupEmpty(contacts_);
    }
    glm::dvec3 position(std::size_t i) const {
        const dReal* p = dBodyGetPosition(bodies_[i]);
        return {p[0], p[1], p[2]};
    }
    void set_position(std::size_t i, glm::dvec3 p) { dBodySetPosition(bodies_[i], p.x, p.y, p.z); }

private:
    static void near_callback(void* self, dGeomID a, dGeomID b) { static_cast<Ode*>(self)->collide(a, b); }

    void collide(dGeomID a, dGeomID b) {
        dContact contact[kMaxContacts];
        const int n = dCollide(a, b, kMaxContacts, &contact[0].geom, sizeof(dContact));
        for (int i = 0; i < n; ++i) {
            contact[i].surface.mode = dContactBounce | dContactApprox1;
            contact[i].surface.mu = friction_;
            contact[i].surface.bounce = restitution_;
            contact[i].surface.bounce_vel = kBounceVelocity;
            dJointID j = dJointCreateContact(world_, contacts_, &contact[i]);
            dJointAttach(j, dGeomGetBody(a), dGeomGetBody(b));
        }
    }

    dReal dt_, restitution_, friction_;
    dWorldID world_ = nullptr;
    dSpaceID space_ = nullptr;
    dJointGroupID contacts_ = nullptr;
    dTriMeshDataID mesh_data_ = nullptr;
    std::vector<double> mesh_vertices_;
    std::vector<dTriIndex> mesh_indices_;
    std::vector<dBodyID> bodies_;
};

}  // namespace

int main(int argc, char** argv) {
    return peer::main_of("plinkora_ode_peer", argc, argv,
                         [](const peer::Scenario& s, peer::Glass glass, peer::Blow& blow, std::vector<glm::dvec3> pos) {
                             Ode engine(s, glass, pos);
                             return peer::run(s, glass, blow, std::move(pos), engine);
                         });
}
