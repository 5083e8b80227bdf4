// Rapier runner, its fastest single-threaded build (SIMD wasm, inlined): the glass is a static
// trimesh collider, with Rapier's internal-edge fix as a user would build it.
import RAPIER from '@dimforge/rapier3d-simd-compat';
import { runPeer } from './lib/driver.mjs';
import { icosphere } from './lib/icosphere.mjs';
import { installedVersion } from './lib/version.mjs';

async function makeRapier(sc, start, glass) {
  await RAPIER.init();
  const [gx, gy, gz] = sc.gravity;
  const world = new RAPIER.World({ x: gx, y: gy, z: gz });
  world.timestep = sc.dt;
  world.numSolverIterations = sc.solver_iterations;

  // Rapier averages both colliders' values (its default combine rule), so equal values stay as they are.
  let glassShape = 'none (clamp only)';
  if (glass !== 'none') {
    const mesh = icosphere(sc.shell_subdivisions, sc.shell_radius);
    const flags = glass === 'best' ? RAPIER.TriMeshFlags.FIX_INTERNAL_EDGES : undefined;
    glassShape = glass === 'best' ? 'trimesh 1280, FIX_INTERNAL_EDGES' : 'trimesh 1280';
    const shellBody = world.createRigidBody(RAPIER.RigidBodyDesc.fixed());
    world.createCollider(
      RAPIER.ColliderDesc.trimesh(Float32Array.from(mesh.vertices), mesh.indices, flags)
        .setRestitution(sc.restitution)
        .setFriction(sc.friction),
      shellBody,
    );
  }

  const bodies = [];
  for (let i = 0; i < sc.balls; i++) {
    const b = world.createRigidBody(
      RAPIER.RigidBodyDesc.dynamic()
        .setTranslation(start[3 * i], start[3 * i + 1], start[3 * i + 2])
        .setLinearDamping(0)
        .setAngularDamping(0)
        .setCanSleep(false),
    );
    world.createCollider(
      RAPIER.ColliderDesc.ball(sc.ball_radius)
        .setMass(sc.ball_mass)
        .setRestitution(sc.restitution)
        .setFriction(sc.friction),
      b,
    );
    bodies.push(b);
  }

  const drag = sc.dragFactor;
  const dt = sc.dt;
  // Scratch objects reused for every call, so the loop allocates nothing of its own.
  const v = { x: 0, y: 0, z: 0 };
  const imp = { x: 0, y: 0, z: 0 };
  const p = { x: 0, y: 0, z: 0 };
  return {
    engine: 'rapier3d-simd-compat',
    version: installedVersion('@dimforge/rapier3d-simd-compat'),
    glassShape,
    step(forces, pos) {
      let speeds = 0;
      for (let i = 0; i < bodies.length; i++) {
        const b = bodies[i];
        b.linvel(v);
        speeds += Math.sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        v.x *= drag;
        v.y *= drag;
        v.z *= drag;
        b.setLinvel(v, false);
        // Rapier keeps added forces until reset; an impulse of F*dt is the same one-step force.
        if (forces) {
          imp.x = forces[3 * i] * dt;
          imp.y = forces[3 * i + 1] * dt;
          imp.z = forces[3 * i + 2] * dt;
          b.applyImpulse(imp, false);
        }
      }
      world.step();
      for (let i = 0; i < bodies.length; i++) {
        bodies[i].translation(p);
        pos[3 * i] = p.x;
        pos[3 * i + 1] = p.y;
        pos[3 * i + 2] = p.z;
      }
      return speeds;
    },
    setPosition(i, x, y, z) {
      p.x = x;
      p.y = y;
      p.z = z;
      bodies[i].setTranslation(p, false);
    },
  };
}

await runPeer(makeRapier);
