// cannon-es runner: the shell is a static body of Trimesh patches (see lib/cannon-shell.mjs).
import * as CANNON from 'cannon-es';
import { runPeer } from './lib/driver.mjs';
import { cannonShell } from './lib/cannon-shell.mjs';
import { icosphere } from './lib/icosphere.mjs';
import { installedVersion } from './lib/version.mjs';

async function makeCannon(sc, start, glass) {
  const world = new CANNON.World({ gravity: new CANNON.Vec3(...sc.gravity) });
  world.allowSleep = false;
  // Sweep-and-prune rather than the default all-pairs test; both measured the same here
  // (the narrowphase dominates), SAP is the one that scales.
  world.broadphase = new CANNON.SAPBroadphase(world);
  // No per-body materials, so every contact uses these values as they are.
  world.defaultContactMaterial.restitution = sc.restitution;
  world.defaultContactMaterial.friction = sc.friction;
  world.solver.iterations = sc.solver_iterations;

  // Both glass modes get the same 1280 triangles; as one Trimesh they cost cannon about four
  // times as much (lib/cannon-shell.mjs), so both use the patches. CANNON_SHELL=single runs
  // the one-Trimesh glass, for comparison.
  let glassShape = 'none (clamp only)';
  if (glass !== 'none') {
    const mesh = icosphere(sc.shell_subdivisions, sc.shell_radius);
    const patched = process.env.CANNON_SHELL !== 'single';
    glassShape = patched ? 'Trimesh 1280 in 80 patches' : 'Trimesh 1280';
    world.addBody(cannonShell(CANNON, mesh, sc.shell_subdivisions, patched));
  }

  const sphere = new CANNON.Sphere(sc.ball_radius);
  const bodies = [];
  for (let i = 0; i < sc.balls; i++) {
    const b = new CANNON.Body({
      mass: sc.ball_mass,
      shape: sphere,
      position: new CANNON.Vec3(start[3 * i], start[3 * i + 1], start[3 * i + 2]),
      linearDamping: 0,
      angularDamping: 0,
      allowSleep: false,
    });
    world.addBody(b);
    bodies.push(b);
  }

  const drag = sc.dragFactor;
  const dt = sc.dt;
  return {
    engine: 'cannon-es',
    version: installedVersion('cannon-es'),
    glassShape,
    step(forces, pos) {
      let speeds = 0;
      for (let i = 0; i < bodies.length; i++) {
        const b = bodies[i];
        speeds += b.velocity.length();
        b.velocity.x *= drag;
        b.velocity.y *= drag;
        b.velocity.z *= drag;
        // The force accumulator is cleared by the step, so this acts for one step only.
        if (forces) {
          b.force.x += forces[3 * i];
          b.force.y += forces[3 * i + 1];
          b.force.z += forces[3 * i + 2];
        }
      }
      world.step(dt);
      for (let i = 0; i < bodies.length; i++) {
        const p = bodies[i].position;
        pos[3 * i] = p.x;
        pos[3 * i + 1] = p.y;
        pos[3 * i + 2] = p.z;
      }
      return speeds;
    },
    setPosition(i, x, y, z) {
      bodies[i].position.set(x, y, z);
      bodies[i].aabbNeedsUpdate = true;
    },
  };
}

await runPeer(makeCannon);
