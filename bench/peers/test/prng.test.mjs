import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Mulberry32 } from '../lib/prng.mjs';
import { loadScenario } from '../lib/scenario.mjs';

test('first outputs match the check values the C++ runner compares against', () => {
  // The check values were produced by a C program following the uint32 recipe in the
  // scenario comment, so this ties the JS code to that recipe.
  const sc = loadScenario(new URL('../scenario.json', import.meta.url));
  const rng = new Mulberry32(sc.seed);
  assert.deepEqual([0, 1, 2, 3].map(() => rng.nextU32()), sc.prng_check_first_u32);
});

test('state wraps modulo 2^32 from the top of the range', () => {
  const a = new Mulberry32(0xffffffff);
  const b = new Mulberry32(-1);
  for (let i = 0; i < 8; i++) {
    const v = a.nextU32();
    assert.equal(v, b.nextU32());
    assert.ok(Number.isInteger(v) && v >= 0 && v <= 0xffffffff);
  }
});

test('intInclusive equals the 64-bit multiply-shift the C++ side uses', () => {
  const ranges = [[8, 14], [1566, 2887], [0, 0], [-3, 3]];
  for (const [lo, hi] of ranges) {
    const rng = new Mulberry32(12345);
    const ref = new Mulberry32(12345);
    const n = BigInt(hi - lo + 1);
    const seen = new Set();
    for (let i = 0; i < 5000; i++) {
      const got = rng.intInclusive(lo, hi);
      const want = lo + Number((BigInt(ref.nextU32()) * n) >> 32n);
      assert.equal(got, want);
      seen.add(got);
    }
    // Both ends are reachable, nothing outside is.
    assert.equal(Math.min(...seen), lo);
    assert.equal(Math.max(...seen), hi);
  }
});
