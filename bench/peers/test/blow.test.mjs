import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Blow } from '../lib/blow.mjs';
import { Mulberry32 } from '../lib/prng.mjs';
import { loadScenario } from '../lib/scenario.mjs';

const sc = loadScenario(new URL('../scenario.json', import.meta.url));

// Runs the schedule over every step with the given position for each ball and records
// the steps that carry a force and the forces themselves.
function record(pos) {
  const blow = new Blow(sc, new Mulberry32(sc.seed));
  const out = new Float64Array(sc.balls * 3);
  const steps = [];
  for (let k = 0; k < sc.totalSteps; k++) {
    if (blow.forces(k, pos, out)) steps.push({ k, f: Float64Array.from(out) });
  }
  return steps;
}

function randomPositions(seed) {
  const rng = new Mulberry32(seed);
  return Float64Array.from({ length: sc.balls * 3 }, () => (rng.unit() * 2 - 1) * 2);
}

test('pull phase is the last fifth, a constant downward force on every ball', () => {
  assert.equal(sc.pullSteps, Math.round(sc.steps * 0.2));
  const steps = record(randomPositions(7)).filter((s) => s.k >= sc.pullStart);
  assert.equal(steps.length, sc.pullSteps);
  for (const { f } of steps) {
    for (let i = 0; i < sc.balls; i++) {
      assert.deepEqual([f[3 * i], f[3 * i + 1], f[3 * i + 2]], sc.downward_force);
    }
  }
});

test('events come at seeded gaps and alternate burst, pull', () => {
  const pos = randomPositions(7);
  const events = record(pos).filter((s) => s.k < sc.pullStart);
  assert.ok(events.length > 10);
  let prev = 0;
  events.forEach(({ k, f }, n) => {
    assert.ok(k - prev >= sc.gap_min && k - prev <= sc.gap_max, `gap ${k - prev} before step ${k}`);
    prev = k;
    for (let i = 0; i < sc.balls; i++) {
      const p = [pos[3 * i], pos[3 * i + 1], pos[3 * i + 2]];
      const fi = [f[3 * i], f[3 * i + 1], f[3 * i + 2]];
      // Burst: along p - burst_origin with |F| = power. Pull: (target - p) * power.
      const dir = n % 2 === 0 ? p.map((x, a) => x - sc.burst_origin[a]) : p.map((x, a) => sc.pull_target[a] - x);
      const power = Math.hypot(...fi) / (n % 2 === 0 ? 1 : Math.hypot(...dir));
      assert.ok(Math.abs(power - Math.round(power)) < 1e-6, `power ${power} is not whole`);
      assert.ok(power >= sc.power_min - 1e-6 && power <= sc.power_max + 1e-6, `power ${power}`);
      const cos = fi.reduce((s, x, a) => s + x * dir[a], 0) / (Math.hypot(...fi) * Math.hypot(...dir));
      assert.ok(cos > 1 - 1e-12, `event ${n}, ball ${i} points the wrong way`);
    }
  });
});

test('the draws do not depend on where the balls are', () => {
  // Each engine moves the balls differently; the event steps and powers must still match.
  const pa = randomPositions(1);
  const pb = randomPositions(2);
  const a = record(pa).filter((s) => s.k < sc.pullStart);
  const b = record(pb).filter((s) => s.k < sc.pullStart);
  assert.deepEqual(a.map((s) => s.k), b.map((s) => s.k));
  // Pull events scale with the distance to the target; dividing it out leaves the power.
  const powers = (steps, pos) => steps.map(({ f }, n) => Array.from({ length: sc.balls }, (_, i) => {
    const m = Math.hypot(f[3 * i], f[3 * i + 1], f[3 * i + 2]);
    const d = Math.hypot(...[0, 1, 2].map((a) => sc.pull_target[a] - pos[3 * i + a]));
    return Math.round(n % 2 === 0 ? m : m / d);
  }));
  assert.deepEqual(powers(a, pa), powers(b, pb));
});
