// The web build's figures, in one run (bench/web/run.sh builds what it needs):
//   payload   every file of build-web/, raw, gzip -9 and brotli 11; the first screen's sum
//   start-up  navigation to the first frame and to the home screen taking touches, headless
//             Chromium, served from 127.0.0.1 (median of 5 fresh profiles)
//   step      the physics step of bench/peers/scenario.json (152 balls), WebAssembly in
//             Chromium beside the native build, with both runs' final state hashes
//   frame     a drawn 152-ball blow: the page's own frame time (WebGL 2 on SwiftShader)
//             and the frames the browser showed, beside the native headless frame (llvmpipe)
// Prints Markdown tables for bench/README.md.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import * as h from '../../tests/web/harness.mjs';

const nativeBench = process.env.PEER_BENCH || path.join(h.repo, 'build-release', 'plinkora_peer_bench');
const webBench = (variant) => path.join(h.repo, 'build-web-deps', 'app-build' + variant, 'bench');
const scenario = path.join(h.repo, 'bench/peers/scenario.json');

function kb(n) { return (n / 1024).toFixed(0) + ' KiB'; }
function mb(n) { return (n / 1048576).toFixed(2) + ' MiB'; }
const median = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];

function payload() {
  const rows = [];
  const walk = (dir, rel = '') => {
    for (const f of fs.readdirSync(dir)) {
      const p = path.join(dir, f);
      if (fs.statSync(p).isDirectory()) walk(p, rel + f + '/');
      else {
        const bytes = fs.readFileSync(p);
        rows.push({ file: rel + f, raw: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length,
          brotli: zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
            [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } }).length, later: rel === 'fonts/',
          compat: f.startsWith('plinkora-compat.') });
      }
    }
  };
  walk(h.pageDir);
  rows.sort((a, b) => a.later - b.later || a.compat - b.compat || b.raw - a.raw);
  console.log('| file | when | raw | gzip -9 | brotli 11 |\n| --- | --- | ---: | ---: | ---: |');
  for (const r of rows) {
    const when = r.later ? 'after the first screen' : r.compat ? 'first screen, instead of plinkora.* without SIMD' : 'first screen';
    console.log(`| ${r.file} | ${when} | ${kb(r.raw)} | ${kb(r.gzip)} | ${kb(r.brotli)} |`);
  }
  const first = rows.filter((r) => !r.later && !r.compat);
  const sum = (k) => first.reduce((s, r) => s + r[k], 0);
  console.log(`| **first screen** | | **${mb(sum('raw'))}** | **${mb(sum('gzip'))}** | **${mb(sum('brotli'))}** |\n`);
}

async function startup(b, server) {
  const firstFrame = [];
  const interactive = [];
  for (let i = 0; i < 5; i++) {
    const ctx = await h.context(b);
    const page = await h.openPage(ctx, server);
    const t = await page.evaluate(() => new Promise((resolve) => {
      let shown = null;
      const look = () => {
        const r = window.plinkora && window.plinkora.report();
        if (r && shown === null) shown = performance.now();
        if (r && r.scene === 'play_0' && r.state === 'BIAN_JI') resolve([shown, performance.now()]);
        else requestAnimationFrame(look);
      };
      look();
    }));
    firstFrame.push(t[0]);
    interactive.push(t[1]);
    await ctx.close();
  }
  console.log('| from navigation (127.0.0.1, headless Chromium) | median of 5 | all |\n| --- | ---: | --- |');
  console.log(`| first frame of the app | ${median(firstFrame).toFixed(0)} ms | ${firstFrame.map((x) => x.toFixed(0)).join(', ')} |`);
  console.log(`| home screen taking touches | ${median(interactive).toFixed(0)} ms | ${interactive.map((x) => x.toFixed(0)).join(', ')} |`);
  console.log('(the loading screen stays at least 1 s by design, as on the desktop)\n');
}

async function step(b) {
  const native = [];
  let nativeHash = '';
  for (let i = 0; i < 3; i++) {
    const r = spawnSync(nativeBench, [scenario, 'best'], { encoding: 'utf8', env: { ...process.env, PLINKORA_PEER_CHECKSUM: '1' } });
    native.push(JSON.parse(r.stdout.trim().split('\n').pop()).us_per_step);
    nativeHash = (/state_checksum=(\w+)/.exec(r.stderr) || [])[1];
  }

  const rows = [];
  for (const [variant, what] of [['', 'with SIMD (plinkora.wasm)'], ['-compat', 'without SIMD (plinkora-compat.wasm)']]) {
    const server = await h.serve(webBench(variant));
    const web = [];
    let webHash = '';
    for (let i = 0; i < 3; i++) {
      const ctx = await h.context(b);
      const page = await ctx.newPage();
      await page.goto(server.url + 'peer.html');
      await page.waitForFunction(() => window.benchDone, null, { timeout: 120000 });
      await page.evaluate(() => window.benchDone);
      const lines = await page.evaluate(() => window.benchLines);
      web.push(JSON.parse(lines.find((l) => l.startsWith('{'))).us_per_step);
      webHash = (/state_checksum=(\w+)/.exec(lines.join('\n')) || [])[1];
      await ctx.close();
    }
    server.close();
    rows.push([what, median(web), webHash]);
  }
  const n = median(native);
  console.log('| physics step, 152 balls, bench/peers/scenario.json (best glass) | µs a step (median of 3) | x native | state hash after the run |\n| --- | ---: | ---: | --- |');
  console.log(`| native (GCC -O3, SSE, AVX clones) | ${n.toFixed(1)} | 1 | ${nativeHash} |`);
  for (const [what, w, hash] of rows) {
    console.log(`| WebAssembly in Chromium, ${what} | ${w.toFixed(1)} | **${(w / n).toFixed(2)}** | ${hash}${hash === nativeHash ? ' (the same bits)' : ' DIFFERENT'} |`);
  }
  console.log('');
}

async function frame(b, server) {
  const balls = [...Array(52).keys()].map((i) => -52 + i).concat([...Array(100).keys()]).join('*');
  const plan = [['set', 'date_-1=1*152*1*10'], ['set', 'date_all_ball_-1=' + balls]];
  const dir = h.tempDir();
  const [desk] = h.desktop(['--seed', '11', '--prefs', path.join(dir, 'p.sqlite3'), '--draws', '1',
    ...plan.flatMap(([, v]) => ['--set', v])]);
  const ctx = await h.context(b);
  const page = await h.openPage(ctx, server, {
    query: new URLSearchParams([['seed', '11'], ['draws', '1'], ...plan]).toString(),
    init: () => {
      // Counts the frames the browser showed while the app ran.
      window.rafTimes = [];
      const tick = (t) => { window.rafTimes.push(t); requestAnimationFrame(tick); };
      requestAnimationFrame(tick);
    },
  });
  const end = await page.evaluate(() => window.plinkora.finished);
  const line = page.logs.map((l) => { try { return JSON.parse(l); } catch { return null; } }).find((j) => j && j.draw);
  const raf = await page.evaluate(() => window.rafTimes);
  const span = raf[raf.length - 1] - raf[0];
  await ctx.close();
  console.log('| a drawn 152-ball draw (plan 1*152*1*10, seed 11, 540x1170) | frame, input to swap | frames | shown a second |\n| --- | ---: | ---: | ---: |');
  const shown = 1000 * (raf.length - 1) / span;
  console.log(`| native headless, llvmpipe (GLES 3.0, every frame drawn and finished) | ${desk.frame_ms.toFixed(2)} ms | ${desk.frames} | ${(1000 / desk.frame_ms).toFixed(1)} (unpaced) |`);
  console.log(`| page, WebGL 2 on SwiftShader: the app's part (the GPU process draws after the swap) | ${line.frame_ms.toFixed(2)} ms | ${line.frames} | ${shown.toFixed(1)} |`);
  console.log(`| page, a shown frame (1 / frames shown a second) | ${(1000 / shown).toFixed(2)} ms, ${((1000 / shown) / desk.frame_ms).toFixed(2)}x native | | |`);
  console.log(`| same balls | ${line.jg_shu === desk.jg_shu ? 'yes' : 'NO'} (${line.jg_shu}) | status ${end.status} | |\n`);
}

h.requirements();
const b = await h.browser();
const server = await h.serve();
try {
  console.log('### Payload\n');
  payload();
  console.log('### Start-up\n');
  await startup(b, server);
  console.log('### Physics step\n');
  await step(b);
  console.log('### Drawn frame\n');
  await frame(b, server);
} finally {
  await b.close();
  server.close();
}
