// Reads one result per stdin line ("<engine-name> <json>" or "<engine-name> MISSING <why>"),
// ours first, and prints the comparison table ending with ratio_vs_fastest_peer=X.
// Exits non-zero when ours or a peer has no result, or the results disagree on the run.
import { readFileSync } from 'node:fs';

const rows = [];
const problems = [];
for (const line of readFileSync(0, 'utf8').split('\n')) {
  if (!line.trim()) continue;
  const sp = line.indexOf(' ');
  const name = line.slice(0, sp);
  const rest = line.slice(sp + 1);
  if (rest.startsWith('MISSING')) {
    rows.push({ name, missing: rest.slice(8) || 'no result' });
    continue;
  }
  try {
    const r = JSON.parse(rest);
    if (!Number.isFinite(r.us_per_step) || !Number.isFinite(r.median_us)) throw new Error('no timing figures');
    rows.push({ name, r });
  } catch (e) {
    rows.push({ name, missing: `unreadable result (${e.message}): ${rest.slice(0, 120)}` });
  }
}

const [ours, ...peers] = rows;
const ran = rows.filter((x) => x.r);
const runs = new Set(ran.map((x) => `${x.r.steps} steps x ${x.r.balls} balls`));
if (runs.size > 1) problems.push(`results are not for the same run: ${[...runs].join(' / ')}`);

const fmt = (v, d = 1) => (v === undefined ? '-' : v.toFixed(d));
const table = [['engine', 'version', 'us/step', 'median', 'ours/theirs', 'escaped', 'mean height']];
for (const x of rows) {
  if (!x.r) {
    table.push([x.name, '-', '-', '-', '-', '-', '-']);
    continue;
  }
  const ratio = ours.r && x !== ours ? fmt(ours.r.us_per_step / x.r.us_per_step, 3) : '-';
  table.push([x.r.engine, x.r.version, fmt(x.r.us_per_step), fmt(x.r.median_us), ratio,
    String(x.r.escaped), fmt(x.r.final_mean_height, 3)]);
}
const widths = table[0].map((_, c) => Math.max(...table.map((row) => row[c].length)));
for (const row of table) console.log(row.map((cell, c) => cell.padEnd(widths[c])).join('  ').trimEnd());
if (runs.size === 1) console.log(`(${[...runs][0]}; us = microseconds per step, mean over the timed steps)`);

for (const x of rows) if (!x.r) problems.push(`${x.name}: ${x.missing}`);
const ranPeers = peers.filter((x) => x.r);
for (const p of problems) console.log(`PROBLEM: ${p}`);
if (ours.r && ranPeers.length) {
  const fastest = Math.min(...ranPeers.map((x) => x.r.us_per_step));
  console.log(`ratio_vs_fastest_peer=${(ours.r.us_per_step / fastest).toFixed(3)}`);
}
process.exit(problems.length ? 1 : 0);
