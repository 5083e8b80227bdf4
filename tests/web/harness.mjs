// What the browser tests share: the built page served on 127.0.0.1, Debian's
// chromium driven by playwright-core, and the desktop build of the same
// commit to compare the page with.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repo = path.resolve(here, '../..');
export const pageDir = process.env.PLINKORA_WEB_DIR || path.join(repo, 'build-web');
export const desktopApp = process.env.PLINKORA_DESKTOP || path.join(repo, 'build', 'plinkora');

export function chromiumPath() {
  if (process.env.PLINKORA_CHROMIUM) return process.env.PLINKORA_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = path.join(dir, name);
      try {
        fs.accessSync(p, fs.constants.X_OK);
        return p;
      } catch { /* the next one */ }
    }
  }
  return null;
}

// Throws, saying what to do, when something the tests need is missing.
export function requirements() {
  const missing = [];
  if (!fs.existsSync(path.join(pageDir, 'plinkora.wasm'))) missing.push(`the page in ${pageDir} (bash scripts/build-web.sh)`);
  if (!fs.existsSync(desktopApp)) missing.push(`the desktop build ${desktopApp} (bash scripts/build.sh build)`);
  if (!chromiumPath()) missing.push('chromium on PATH or in PLINKORA_CHROMIUM (bash scripts/install-web-deps.sh)');
  try {
    execFileSync(process.execPath, ['-e', "require.resolve('playwright-core')"], { cwd: here, stdio: 'ignore' });
  } catch {
    missing.push('playwright-core (cd tests/web && npm ci)');
  }
  if (missing.length) throw new Error('the browser tests need ' + missing.join(', and '));
}

// The page folder on a free port of 127.0.0.1, and a folder of the tests' own
// files (scripts, lists) under tests/ on the same origin.
export async function serve(folder = pageDir) {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'plinkora-web-'));
  for (const f of fs.readdirSync(folder)) fs.symlinkSync(path.join(folder, f), path.join(root, f));
  fs.mkdirSync(path.join(root, 'tests'));
  const proc = spawn('/usr/bin/python3', [path.join(repo, 'scripts/web/serve.py'), root, '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    let out = '';
    proc.stdout.on('data', (d) => {
      out += d;
      const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(out);
      if (m) resolve(m[0]);
    });
    proc.on('exit', (code) => reject(new Error('the server ended: ' + code)));
  });
  return {
    url,
    root,
    put(name, content) {
      fs.writeFileSync(path.join(root, 'tests', name), content);
      return 'tests/' + name;
    },
    close() {
      proc.kill();
      fs.rmSync(root, { recursive: true, force: true });
    },
  };
}

// The server and browser of one test file, made before its tests and closed
// after them (node:test's hooks): fields server and browser.
export function suite(before, after) {
  const s = { server: null, browser: null };
  before(async () => {
    requirements();
    s.server = await serve();
    s.browser = await browser();
  });
  after(async () => {
    await s.browser?.close();
    s.server?.close();
  });
  return s;
}

export async function browser() {
  const { chromium } = await import('playwright-core');
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args });
}

// A browser profile shaped like a phone (540x1170 CSS pixels at one device
// pixel each, touch), unless told otherwise.
export async function context(b, { viewport = { width: 540, height: 1170 }, scale = 1, locale = 'en-US' } = {}) {
  return b.newContext({ viewport, deviceScaleFactor: scale, hasTouch: true, locale });
}

// Opens the page; every request is checked to stay on the page's own origin.
export async function openPage(ctx, server, { query = '', init = null } = {}) {
  const page = await ctx.newPage();
  if (init) await page.addInitScript(init);
  const origin = new URL(server.url).origin;
  page.foreign = [];
  page.logs = [];
  page.on('request', (r) => {
    const u = new URL(r.url());
    if (u.protocol !== 'data:' && u.protocol !== 'blob:' && u.origin !== origin) page.foreign.push(r.url());
  });
  page.on('console', (m) => page.logs.push(m.text()));
  page.on('pageerror', (e) => page.logs.push('pageerror: ' + e.message));
  await page.goto(server.url + (query ? '?' + query : ''));
  return page;
}

// Waits until the home screen (the editor) is up.
export async function home(page, timeout = 60000) {
  await page.waitForFunction(() => {
    const r = window.plinkora && window.plinkora.report();
    return r && r.scene === 'play_0' && r.state === 'BIAN_JI';
  }, null, { timeout, polling: 100 });
}

export async function run(page, script) {
  await page.evaluate((s) => window.plinkora.run(s), script);
}

export async function report(page) {
  return page.evaluate(() => window.plinkora.report());
}

// Taps a control with a finger, as a phone's user does.
export async function touch(page, name) {
  const at = await page.evaluate((n) => window.plinkora.where(n), name);
  if (!at || at.error) throw new Error('cannot touch ' + name + ': ' + (at && at.error));
  await page.touchscreen.tap(at.x, at.y);
}

// Lets the app run n frames (what a touch did has then taken effect).
export async function frames(page, n) {
  await run(page, `wait_frames ${n}`);
}

// Waits until the finished draw's record is in the history (the board keeps it
// once it shows).
export async function recorded(page, count = 1, timeout = 60000) {
  await page.waitForFunction((n) => {
    const r = window.plinkora.report();
    const h = r && r.prefs.jie_guo_replay_li_shi;
    return h !== undefined && h.split('\v').length >= n;
  }, count, { timeout, polling: 100 });
  await page.evaluate(() => window.plinkora.flushed());
}

export async function readFile(page, file) {
  const bytes = await page.evaluate((f) => {
    const b = window.plinkora.readFile(f);
    return b ? Array.from(b) : null;
  }, file);
  return bytes ? Buffer.from(bytes) : null;
}

// The desktop build of this commit, headless, on OpenGL ES as the page is:
// the JSON lines it printed.
export function desktop(args, { gles = true } = {}) {
  const env = { ...process.env, SDL_AUDIODRIVER: 'dummy', SDL_VIDEODRIVER: 'offscreen' };
  if (gles) env.PLINKORA_GLES = '1';
  const out = execFileSync(desktopApp, ['--headless', ...args], { env, encoding: 'utf8', timeout: 300000 });
  return out.trim().split('\n').filter((l) => l.startsWith('{')).map((l) => JSON.parse(l));
}

export function tempDir() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'plinkora-desk-'));
}

// Mean absolute difference per colour channel (0-255) of two PNGs of one
// size, decoded by the browser.
export async function meanDifference(page, a, b) {
  return page.evaluate(async ([x, y]) => {
    const decode = async (b64) => {
      const bytes = Uint8Array.from(atob(b64), (ch) => ch.charCodeAt(0));
      const img = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return { w: img.width, h: img.height, d: g.getImageData(0, 0, img.width, img.height).data };
    };
    const [p, q] = await Promise.all([decode(x), decode(y)]);
    if (p.w !== q.w || p.h !== q.h) return { error: `sizes differ: ${p.w}x${p.h} vs ${q.w}x${q.h}` };
    let sum = 0;
    let n = 0;
    for (let i = 0; i < p.d.length; i += 4) {
      for (let k = 0; k < 3; k++) sum += Math.abs(p.d[i + k] - q.d[i + k]);
      n += 3;
    }
    return { mean: sum / n, width: p.w, height: p.h };
  }, [a.toString('base64'), b.toString('base64')]);
}
