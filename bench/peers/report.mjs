// Reads one result per stdin line ("<engine-name> <glass> <json>" or
// "<engine-name> <glass> MISSING <why>"), ours (plinkora) first, and prints the comparison
// table, every engine in each glass mode, ending with ratio_vs_fastest_peer=X: our row (a)
// over the fastest peer's row (a). Exits non-zero when a run has no result or the results
// disagree on the run. The plain reference ("plain") is shown but is no peer: it never
// counts as the fastest.
import { readFileSync } from 'node:fs';

const ROWS = { best: '(a) best', mesh: '(b) mesh', none: '(c) none' };
const rows = [];
const problems = [];
for (const line of readFileSync(0, 'utf8').split('\n')) {
  if (!line.trim()) continue;
  const [name, glass] = line.split(' ', 2);
  const rest = line.slice(name.length + glass.length + 2);
  if (rest.startsWith('MISSING')) {
    rows.push({ name, glass, missing: rest.slice(8) || 'no result' });
    continue;
  }
  try {
    const r = JSON.parse(rest);
    if (!Number.isFinite(r.us_per_step) || !Number.isFinite(r.median_us)) throw new Error('no timing figures');
    if (r.glass !== glass) throw new Error(`ran glass "${r.glass}", asked for "${glass}"`);
    rows.push({ name, glass, r });
  } catch (e) {
    rows.push({ name, glass, missing: `unreadable result (${e.message}): ${rest.slice(0, 120)}` });
  }
}

const ran = rows.filter((x) => x.r);
const runs = new Set(ran.map((x) => `${x.r.steps} steps x ${x.r.balls} balls, ${x.r.iterations} solver iterations`));
if (runs.size > 1) problems.push(`results are not for the same run: ${[...runs].join(' / ')}`);

const oursA = rows.find((x) => x.name === 'plinkora' && x.glass === 'best' && x.r);
const fmt = (v, d = 1) => (v === undefined ? '-' : v.toFixed(d));
const table = [['engine', 'version', 'row', 'glass', 'iter', 'us/step', 'median', 'ours(a)/this',
  'deepest', 'escaped', 'overlap max', 'overlap p99', 'mean speed', 'mean height']];
for (const glass of Object.keys(ROWS)) {
  for (const x of rows.filter((y) => y.glass === glass)) {
    if (!x.r) {
      table.push([x.name, '-', ROWS[glass], '-', '-', '-', '-', '-', '-', '-', '-', '-', '-', '-']);
      continue;
    }
    const ratio = oursA && x !== oursA ? fmt(oursA.r.us_per_step / x.r.us_per_step, 3) : '-';
    table.push([x.r.engine, x.r.version, ROWS[glass], x.r.glass_shape, String(x.r.iterations),
      fmt(x.r.us_per_step), fmt(x.r.median_us), ratio, fmt(x.r.deepest, 3), String(x.r.escaped),
      fmt(x.r.overlap_max, 3), fmt(x.r.overlap_p99, 3), fmt(x.r.mean_speed, 2), fmt(x.r.final_mean_height, 3)]);
  }
}
const widths = table[0].map((_, c) => Math.max(...table.map((row) => row[c].length)));
for (const row of table) console.log(row.map((cell, c) => cell.padEnd(widths[c])).join('  ').trimEnd());
if (runs.size === 1) {
  console.log(`(${[...runs][0]}; us = microseconds per step, mean over the timed steps; deepest = ` +
    'largest distance a ball centre got past the clamp radius; overlap = deepest overlap of two balls after a ' +
    'step as a share of a diameter, the largest and the 99th percentile of the steps; mean speed in units/s over ' +
    'the timed steps)');
}

for (const x of rows) if (!x.r) problems.push(`${x.name} ${x.glass}: ${x.missing}`);
const peersA = rows.filter((x) => x.name !== 'plinkora' && x.name !== 'plain' && x.glass === 'best' && x.r);
for (const p of problems) console.log(`PROBLEM: ${p}`);
if (oursA && peersA.length) {
  const fastest = peersA.reduce((a, b) => (b.r.us_per_step < a.r.us_per_step ? b : a));
  console.log(`fastest peer, row (a): ${fastest.r.engine} ${fmt(fastest.r.us_per_step)} us/step`);
  console.log(`ratio_vs_fastest_peer=${(oursA.r.us_per_step / fastest.r.us_per_step).toFixed(3)}`);
}
process.exit(problems.length ? 1 : 0);
