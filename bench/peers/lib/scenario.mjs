// Loads bench/peers/scenario.json and derives the figures every runner needs.
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const defaultPath = fileURLToPath(new URL('../scenario.json', import.meta.url));

const numberKeys = [
  'seed', 'balls', 'ball_radius', 'ball_mass', 'shell_radius', 'shell_subdivisions',
  'linear_drag', 'restitution', 'friction', 'dt', 'warmup_steps', 'steps', 'pull_fraction',
  'lattice_spacing', 'lattice_jitter', 'wall_gap', 'gap_min', 'gap_max', 'power_min',
  'power_max', 'escape_margin', 'solver_iterations',
];
const vectorKeys = ['gravity', 'burst_origin', 'pull_target', 'downward_force'];

export function loadScenario(path = process.argv[2] ?? defaultPath) {
  const raw = JSON.parse(readFileSync(path, 'utf8'));
  for (const k of numberKeys) {
    if (typeof raw[k] !== 'number' || !Number.isFinite(raw[k])) throw new Error(`scenario: "${k}" must be a number`);
  }
  for (const k of vectorKeys) {
    const v = raw[k];
    if (!Array.isArray(v) || v.length !== 3 || !v.every(Number.isFinite)) {
      throw new Error(`scenario: "${k}" must be an array of three numbers`);
    }
  }
  if (raw.gap_min < 1 || raw.gap_max < raw.gap_min) throw new Error('scenario: bad gap range');
  if (raw.power_max < raw.power_min) throw new Error('scenario: bad power range');

  const total = raw.warmup_steps + raw.steps;
  const pullSteps = Math.round(raw.steps * raw.pull_fraction);
  return {
    ...raw,
    totalSteps: total,
    pullSteps,
    pullStart: total - pullSteps,
    clampRadius: raw.shell_radius - raw.ball_radius,
    dragFactor: 1 / (1 + raw.linear_drag * raw.dt),
  };
}
