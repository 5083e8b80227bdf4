import { test } from 'node:test';
import assert from 'node:assert/strict';
import * as CANNON from 'cannon-es';
import { cannonShell } from '../lib/cannon-shell.mjs';
import { icosphere } from '../lib/icosphere.mjs';

// World-space triangles of a shell body, each as a sorted-corner key, with winding kept
// by starting at the smallest corner.
function triangleKeys(body) {
  const keys = [];
  body.shapes.forEach((shape, s) => {
    const off = body.shapeOffsets[s];
    for (let t = 0; t < shape.indices.length; t += 3) {
      const corners = [0, 1, 2].map((c) => {
        const v = new CANNON.Vec3();
        shape.getVertex(shape.indices[t + c], v);
        return [v.x + off.x, v.y + off.y, v.z + off.z].map((x) => (Math.round(x * 1e5) + 0).toString()).join(',');
      });
      const first = corners.indexOf([...corners].sort()[0]);
      keys.push([0, 1, 2].map((c) => corners[(first + c) % 3]).join(' '));
    }
  });
  return keys.sort();
}

test('the patched cannon shell holds exactly the mesh triangles, same winding', () => {
  const mesh = icosphere(3, 3.52);
  const single = cannonShell(CANNON, mesh, 3, false);
  const patched = cannonShell(CANNON, mesh, 3, true);
  assert.equal(single.shapes.length, 1);
  assert.equal(patched.shapes.length, 80);
  assert.ok(patched.shapes.every((s) => s.indices.length === 16 * 3));
  // Bounds well inside the shell radius are the point of the patches: a single Trimesh
  // centred at the origin has a bounding radius of the whole shell.
  assert.ok(patched.shapes.every((s) => s.boundingSphereRadius < 1.5));
  assert.ok(single.shapes[0].boundingSphereRadius > 3.5);
  assert.deepEqual(triangleKeys(patched), triangleKeys(single));
});
