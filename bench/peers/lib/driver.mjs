// Runs the scenario on one engine adapter and prints the result line.
//
// An adapter is built from the scenario and the start positions, and has:
//   engine, version                 strings for the result line
//   glassShape                      what stands for the glass in this run, for the table
//   step(forces | null, pos)        drag, queue the forces (3 per ball), one world step,
//                                   then write every ball centre into pos (3 per ball);
//                                   returns the sum of the ball speeds it read for the drag
//   setPosition(i, x, y, z)         teleport ball i, velocity unchanged
//
// The glass mode is the second argument (after the scenario path): best (what a user of the
// engine would build), mesh (the shared 1280-triangle icosphere) or none (the clamp alone).
import { Mulberry32 } from './prng.mjs';
import { placeBalls } from './placement.mjs';
import { Blow } from './blow.mjs';
import { loadScenario } from './scenario.mjs';

export const GLASS_MODES = ['best', 'mesh', 'none'];

function glassMode() {
  const g = process.argv[3] ?? 'best';
  if (!GLASS_MODES.includes(g)) throw new Error(`glass mode must be one of ${GLASS_MODES.join(', ')}, not "${g}"`);
  return g;
}

export async function runPeer(makeAdapter) {
  const sc = loadScenario();
  const rng = new Mulberry32(sc.seed);
  const start = placeBalls(sc, rng);
  const blow = new Blow(sc, rng);
  const glass = glassMode();
  const adapter = await makeAdapter(sc, start, glass);
  const result = { ...run(sc, blow, adapter, start), glass, glass_shape: adapter.glassShape };
  process.stdout.write(JSON.stringify(result) + '\n');
}

function run(sc, blow, adapter, start) {
  const n = sc.balls;
  const pos = Float64Array.from(start);
  const forces = new Float64Array(n * 3);
  const escaped = new Uint8Array(n);
  const times = new Float64Array(sc.steps);
  const overlaps = new Float64Array(sc.totalSteps);
  const raw = new Float64Array(n * 3); // where the engine left the balls, before the clamp
  const rc = sc.clampRadius;
  const escapeR = rc + sc.escape_margin;
  let deepest = 0;
  let speedSum = 0;

  for (let k = 0; k < sc.totalSteps; k++) {
    const t0 = process.hrtime.bigint();
    const active = blow.forces(k, pos, forces);
    const speeds = adapter.step(active ? forces : null, pos);
    for (let i = 0; i < n; i++) {
      const x = pos[3 * i], y = pos[3 * i + 1], z = pos[3 * i + 2];
      raw[3 * i] = x;
      raw[3 * i + 1] = y;
      raw[3 * i + 2] = z;
      const d = Math.sqrt(x * x + y * y + z * z);
      if (d > escapeR) escaped[i] = 1;
      if (d > rc) {
        if (d - rc > deepest) deepest = d - rc;
        const s = rc / d;
        pos[3 * i] = x * s;
        pos[3 * i + 1] = y * s;
        pos[3 * i + 2] = z * s;
        adapter.setPosition(i, pos[3 * i], pos[3 * i + 1], pos[3 * i + 2]);
      }
    }
    const t1 = process.hrtime.bigint();
    if (k >= sc.warmup_steps) {
      times[k - sc.warmup_steps] = Number(t1 - t0) / 1000;
      speedSum += speeds / n;
    }
    overlaps[k] = deepestOverlap(raw, n, sc.ball_radius);
  }

  let sumY = 0;
  for (let i = 0; i < n; i++) {
    if (!Number.isFinite(pos[3 * i] + pos[3 * i + 1] + pos[3 * i + 2])) {
      throw new Error(`${adapter.engine}: ball ${i} has a non-finite position`);
    }
    sumY += pos[3 * i + 1];
  }
  return {
    engine: adapter.engine,
    version: adapter.version,
    steps: sc.steps,
    balls: n,
    us_per_step: round(mean(times), 2),
    median_us: round(median(times), 2),
    iterations: sc.solver_iterations,
    escaped: escaped.reduce((a, b) => a + b, 0),
    deepest: round(deepest, 4),
    mean_speed: round(speedSum / sc.steps, 3),
    final_mean_height: round(sumY / n, 4),
    overlap_max: round(Math.max(...overlaps), 4),
    overlap_p99: round(p99(overlaps), 4),
  };
}

// The deepest overlap of any two balls (all of radius r), as a share of a diameter.
function deepestOverlap(pos, n, r) {
  let closest2 = 4 * r * r;
  for (let i = 0; i < n; i++) {
    const x = pos[3 * i], y = pos[3 * i + 1], z = pos[3 * i + 2];
    for (let j = i + 1; j < n; j++) {
      const dx = x - pos[3 * j], dy = y - pos[3 * j + 1], dz = z - pos[3 * j + 2];
      const d2 = dx * dx + dy * dy + dz * dz;
      if (d2 < closest2) closest2 = d2;
    }
  }
  return (2 * r - Math.sqrt(closest2)) / (2 * r);
}

// The value 99 % of the way up the sorted list (no interpolation), as peer_common.hpp has it.
function p99(a) {
  const s = Float64Array.from(a).sort();
  return s[Math.floor(0.99 * (s.length - 1))];
}

function mean(a) {
  let s = 0;
  for (const v of a) s += v;
  return a.length ? s / a.length : 0;
}

function median(a) {
  if (!a.length) return 0;
  const s = Float64Array.from(a).sort();
  const m = s.length >> 1;
  return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
}

function round(v, digits) {
  const f = 10 ** digits;
  return Math.round(v * f) / f;
}
