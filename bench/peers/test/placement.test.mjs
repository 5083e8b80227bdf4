import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Mulberry32 } from '../lib/prng.mjs';
import { placeBalls } from '../lib/placement.mjs';
import { loadScenario } from '../lib/scenario.mjs';

const sc = loadScenario(new URL('../scenario.json', import.meta.url));

test('start positions do not overlap and stay clear of the wall', () => {
  const pos = placeBalls(sc, new Mulberry32(sc.seed));
  assert.equal(pos.length, sc.balls * 3);
  let closest = Infinity;
  for (let i = 0; i < sc.balls; i++) {
    const d = Math.hypot(pos[3 * i], pos[3 * i + 1], pos[3 * i + 2]);
    assert.ok(d < sc.clampRadius, `ball ${i} starts at the wall`);
    for (let j = 0; j < i; j++) {
      closest = Math.min(closest, Math.hypot(
        pos[3 * i] - pos[3 * j], pos[3 * i + 1] - pos[3 * j + 1], pos[3 * i + 2] - pos[3 * j + 2]));
    }
  }
  assert.ok(closest >= 2 * sc.ball_radius, `closest pair ${closest}`);
});

test('the balls fill the sphere from the bottom', () => {
  const pos = placeBalls(sc, new Mulberry32(sc.seed));
  let sumY = 0;
  for (let i = 0; i < sc.balls; i++) sumY += pos[3 * i + 1];
  assert.ok(sumY / sc.balls < -0.3, `mean start height ${sumY / sc.balls}`);
});

test('placement depends on the seed and only on it', () => {
  const a = placeBalls(sc, new Mulberry32(sc.seed));
  const b = placeBalls(sc, new Mulberry32(sc.seed));
  const c = placeBalls(sc, new Mulberry32(sc.seed + 1));
  assert.deepEqual(a, b);
  assert.notDeepEqual(a, c);
});

test('too many balls for the lattice is an error, not a silent overlap', () => {
  assert.throws(() => placeBalls({ ...sc, balls: 400 }, new Mulberry32(1)), /lattice points fit/);
});
