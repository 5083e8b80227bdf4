import { test } from 'node:test';
import assert from 'node:assert/strict';
import { icosphere } from '../lib/icosphere.mjs';

for (const sub of [0, 1, 3]) {
  test(`icosphere level ${sub}: closed, on the radius, every face looking inwards`, () => {
    const r = 3.52;
    const { vertices, indices } = icosphere(sub, r);
    assert.equal(indices.length / 3, 20 * 4 ** sub);
    for (let i = 0; i < vertices.length; i += 3) {
      assert.ok(Math.abs(Math.hypot(vertices[i], vertices[i + 1], vertices[i + 2]) - r) < 1e-12);
    }
    const v = (k) => [vertices[3 * k], vertices[3 * k + 1], vertices[3 * k + 2]];
    const edges = new Map();
    for (let t = 0; t < indices.length; t += 3) {
      const [a, b, c] = [v(indices[t]), v(indices[t + 1]), v(indices[t + 2])];
      const e1 = a.map((x, i) => b[i] - x);
      const e2 = a.map((x, i) => c[i] - x);
      const n = [e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]];
      const centroid = a.map((x, i) => (x + b[i] + c[i]) / 3);
      assert.ok(n[0] * centroid[0] + n[1] * centroid[1] + n[2] * centroid[2] < 0, `face ${t / 3} faces out`);
      for (const [p, q] of [[0, 1], [1, 2], [2, 0]]) {
        const key = `${indices[t + p]}>${indices[t + q]}`;
        assert.ok(!edges.has(key), `edge ${key} used twice in one direction`);
        edges.set(key, true);
      }
    }
    // Closed and consistently wound: every directed edge has its reverse.
    for (const key of edges.keys()) {
      const [a, b] = key.split('>');
      assert.ok(edges.has(`${b}>${a}`), `edge ${key} is on a hole`);
    }
  });
}
