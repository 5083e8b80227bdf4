// Jolt runner (jolt-physics "wasm" build, single-threaded): the glass is a static MeshShape,
// Jolt's shape for arbitrary static triangles (it has no hollow primitive).
import initJolt from 'jolt-physics/wasm';
import { runPeer } from './lib/driver.mjs';
import { icosphere } from './lib/icosphere.mjs';
import { installedVersion } from './lib/version.mjs';

const LAYER_STATIC = 0;
const LAYER_MOVING = 1;

function addShell(Jolt, sc, bodyInterface) {
  const mesh = icosphere(sc.shell_subdivisions, sc.shell_radius);
  const verts = new Jolt.VertexList();
  for (let i = 0; i < mesh.vertices.length; i += 3) {
    verts.push_back(new Jolt.Float3(mesh.vertices[i], mesh.vertices[i + 1], mesh.vertices[i + 2]));
  }
  const tris = new Jolt.IndexedTriangleList();
  for (let i = 0; i < mesh.indices.length; i += 3) {
    tris.push_back(new Jolt.IndexedTriangle(mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2], 0));
  }
  const shellShape = new Jolt.MeshShapeSettings(verts, tris, new Jolt.PhysicsMaterialList()).Create().Get();
  const identity = new Jolt.Quat(0, 0, 0, 1);
  const shellSettings = new Jolt.BodyCreationSettings(
    shellShape, new Jolt.RVec3(0, 0, 0), identity, Jolt.EMotionType_Static, LAYER_STATIC);
  shellSettings.mRestitution = sc.restitution;
  shellSettings.mFriction = sc.friction;
  bodyInterface.CreateAndAddBody(shellSettings, Jolt.EActivation_DontActivate);
}

async function makeJolt(sc, start, glass) {
  const Jolt = await initJolt();

  // Two object layers, each on its own broadphase layer, as Jolt's own samples set up.
  const pairs = new Jolt.ObjectLayerPairFilterTable(2);
  pairs.EnableCollision(LAYER_STATIC, LAYER_MOVING);
  pairs.EnableCollision(LAYER_MOVING, LAYER_MOVING);
  const bpLayers = new Jolt.BroadPhaseLayerInterfaceTable(2, 2);
  bpLayers.MapObjectToBroadPhaseLayer(LAYER_STATIC, new Jolt.BroadPhaseLayer(0));
  bpLayers.MapObjectToBroadPhaseLayer(LAYER_MOVING, new Jolt.BroadPhaseLayer(1));
  const settings = new Jolt.JoltSettings();
  settings.mObjectLayerPairFilter = pairs;
  settings.mBroadPhaseLayerInterface = bpLayers;
  settings.mObjectVsBroadPhaseLayerFilter = new Jolt.ObjectVsBroadPhaseLayerFilterTable(bpLayers, 2, pairs, 2);
  const jolt = new Jolt.JoltInterface(settings);
  Jolt.destroy(settings);
  const system = jolt.GetPhysicsSystem();
  const bodyInterface = system.GetBodyInterface();
  system.SetGravity(new Jolt.Vec3(...sc.gravity));
  const physics = system.GetPhysicsSettings();
  physics.mNumVelocitySteps = sc.solver_iterations;
  system.SetPhysicsSettings(physics);

  // Jolt combines friction as the geometric mean and restitution as the larger value:
  // equal values stay as they are.
  let glassShape = 'none (clamp only)';
  if (glass !== 'none') {
    glassShape = 'MeshShape 1280';
    addShell(Jolt, sc, bodyInterface);
  }
  const identity = new Jolt.Quat(0, 0, 0, 1);


  const sphere = new Jolt.SphereShape(sc.ball_radius);
  const bodies = [];
  const ids = [];
  for (let i = 0; i < sc.balls; i++) {
    const bcs = new Jolt.BodyCreationSettings(
      sphere, new Jolt.RVec3(start[3 * i], start[3 * i + 1], start[3 * i + 2]), identity,
      Jolt.EMotionType_Dynamic, LAYER_MOVING);
    bcs.mRestitution = sc.restitution;
    bcs.mFriction = sc.friction;
    bcs.mLinearDamping = 0;
    bcs.mAngularDamping = 0;
    bcs.mAllowSleeping = false;
    bcs.mOverrideMassProperties = Jolt.EOverrideMassProperties_CalculateInertia;
    bcs.mMassPropertiesOverride.mMass = sc.ball_mass;
    const body = bodyInterface.CreateBody(bcs);
    bodyInterface.AddBody(body.GetID(), Jolt.EActivation_Activate);
    bodies.push(body);
    ids.push(body.GetID());
  }
  system.OptimizeBroadPhase();

  const drag = sc.dragFactor;
  const dt = sc.dt;
  // Scratch wasm-side vectors reused for every call.
  const v = new Jolt.Vec3();
  const f = new Jolt.Vec3();
  const p = new Jolt.RVec3();
  return {
    engine: 'jolt-physics',
    version: installedVersion('jolt-physics'),
    glassShape,
    step(forces, pos) {
      let speeds = 0;
      for (let i = 0; i < bodies.length; i++) {
        const b = bodies[i];
        const cur = b.GetLinearVelocity();
        speeds += cur.Length();
        v.Set(cur.GetX() * drag, cur.GetY() * drag, cur.GetZ() * drag);
        b.SetLinearVelocity(v);
        // Jolt clears accumulated forces after each step.
        if (forces) {
          f.Set(forces[3 * i], forces[3 * i + 1], forces[3 * i + 2]);
          b.AddForce(f);
        }
      }
      jolt.Step(dt, 1);
      for (let i = 0; i < bodies.length; i++) {
        const q = bodies[i].GetPosition();
        pos[3 * i] = q.GetX();
        pos[3 * i + 1] = q.GetY();
        pos[3 * i + 2] = q.GetZ();
      }
      return speeds;
    },
    setPosition(i, x, y, z) {
      p.Set(x, y, z);
      bodyInterface.SetPosition(ids[i], p, Jolt.EActivation_DontActivate);
    },
  };
}

await runPeer(makeJolt);
