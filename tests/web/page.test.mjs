// The page itself: a frame drawn by WebGL 2 against the desktop's OpenGL ES
// picture of the same frame, what a failed download shows, and the page
// keeping to its own origin.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import * as h from './harness.mjs';

const env = h.suite(before, after);

// Colour channels are 0-255; SwiftShader and llvmpipe round and filter a
// little differently (edges, mipmaps); text is drawn by the same FreeType on
// both. Measured: 0.50 for the editor, 0.15 for a paused draw.
const kMeanBound = 2.0;

for (const [what, script] of [
  ['the editor', 'wait_frames 200\nscreenshot /frame.png'],
  ['a paused draw', 'wait_frames 150\npress create_balls\nwait_state BLOOM 30\nwait_frames 60\npress pause_time\nwait_frames 30\nscreenshot /frame.png'],
]) {
  test(`${what}: the page's frame and the desktop's OpenGL ES frame differ by a small mean`, async () => {
    const dir = h.tempDir();
    const deskShot = path.join(dir, 'frame.png');
    fs.writeFileSync(path.join(dir, 's.txt'), script.replace('/frame.png', deskShot));
    h.desktop(['--render-every', '0', '--seed', '9', '--size', '540x1170', '--prefs', path.join(dir, 'p.sqlite3'),
      '--script', path.join(dir, 's.txt')]);
    const ctx = await h.context(env.browser);
    const query = new URLSearchParams([['seed', '9'], ['script', env.server.put('shot.txt', script)]]).toString();
    const page = await h.openPage(ctx, env.server, { query });
    const end = await page.evaluate(() => window.plinkora.finished);
    assert.equal(end.status, 0, page.logs.join('\n'));
    const web = await h.readFile(page, '/frame.png');
    const diff = await h.meanDifference(page, web, fs.readFileSync(deskShot));
    assert.ok(!diff.error, diff.error);
    console.log(`# ${what}: mean difference ${diff.mean.toFixed(3)} of 255 over ${diff.width}x${diff.height}`);
    assert.ok(diff.mean <= kMeanBound, `mean ${diff.mean}`);
    await ctx.close();
  });
}

test('a wasm that does not arrive shows a plain message in the browser\'s language', async () => {
  for (const [locale, words] of [['en-US', /could not be loaded: plinkora\.wasm/], ['ja-JP', /読み込めませんでした/],
    ['zh-TW', /無法載入/], ['zh-CN', /无法加载/]]) {
    const ctx = await h.context(env.browser, { locale });
    await ctx.route('**/plinkora.wasm', (route) => route.fulfill({ status: 404, body: 'gone' }));
    const page = await h.openPage(ctx, env.server);
    await page.waitForFunction(() => window.plinkora && window.plinkora.failure, null, { timeout: 30000 });
    const text = await page.locator('#status').textContent();
    assert.match(text, words, locale + ': ' + text);
    assert.equal(await page.locator('#canvas').evaluate((c) => getComputedStyle(c).visibility), 'hidden');
    await ctx.close();
  }
});

test('packed assets that do not arrive show the message too, and the page asks nothing of other origins', async () => {
  const ctx = await h.context(env.browser);
  await ctx.route('**/plinkora.data', (route) => route.fulfill({ status: 500, body: '' }));
  const page = await h.openPage(ctx, env.server);
  await page.waitForFunction(() => window.plinkora && window.plinkora.failure, null, { timeout: 30000 });
  assert.match(await page.locator('#status').textContent(), /could not be loaded/);
  await ctx.close();

  // A whole session, with the full faces loading behind it.
  const ctx2 = await h.context(env.browser);
  const page2 = await h.openPage(ctx2, env.server);
  await h.home(page2);
  await page2.waitForFunction(() => window.plinkora.fontsReady, null, { timeout: 30000 });
  assert.equal(await page2.evaluate(() => window.plinkora.fontsReady), true, 'the full faces arrived');
  assert.deepEqual(page2.foreign, []);
  await ctx2.close();
});

test('the canvas fills the window at the device pixel ratio and the layout follows a turn of the phone', async () => {
  const ctx = await h.context(env.browser, { scale: 2 });
  const page = await h.openPage(ctx, env.server);
  await h.home(page);
  const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  assert.deepEqual(size, [1080, 2340], 'drawn at two device pixels per CSS pixel');
  const portrait = await page.evaluate(() => window.plinkora.where('create_balls'));
  assert.ok(portrait.x > 200 && portrait.x < 340 && portrait.y > 900, JSON.stringify(portrait));
  await page.setViewportSize({ width: 1170, height: 540 });
  await h.frames(page, 20);
  const size2 = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  assert.deepEqual(size2, [2340, 1080]);
  const landscape = await page.evaluate(() => window.plinkora.where('create_balls'));
  assert.ok(landscape.x > 585, 'the panels moved to the right: ' + JSON.stringify(landscape));
  // A finger at two device pixels per CSS pixel still lands on its control.
  await h.touch(page, 'create_balls');
  await h.run(page, 'wait_state CREATE 5');
  await ctx.close();
});

// Headless Chromium lets a page's audio start before any gesture whatever its
// autoplay flags, so the wait for the first touch is not seen here; the sound
// running after it, and stopping with a hidden tab, are.
test('two fingers never tap; sound runs after a touch; a hidden tab pauses a running draw', async () => {
  const ctx = await h.context(env.browser);
  const page = await h.openPage(ctx, env.server);
  await h.home(page);
  const at = await page.evaluate(() => window.plinkora.where('create_balls'));
  const cdp = await ctx.newCDPSession(page);
  const points = [{ x: at.x - 30, y: at.y, id: 1 }, { x: at.x + 30, y: at.y, id: 2 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points });
  await h.frames(page, 5);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await h.frames(page, 20);
  assert.equal((await h.report(page)).state, 'BIAN_JI', 'a two-finger touch on Start started nothing');
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', null, { timeout: 5000 });

  await h.touch(page, 'create_balls');
  await h.run(page, 'wait_state BLOOM 30\nwait_frames 30');
  const tab = (hidden) => page.evaluate((hide) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hide });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hide ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await tab(true);
  await h.frames(page, 5);
  const resume = async () => !(await page.evaluate(() => window.plinkora.where('play_time'))).error;
  assert.ok(await resume(), 'hidden: the draw paused (Resume shows)');
  assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'suspended', 'and the sound stopped');
  await tab(false);
  await h.frames(page, 30);
  assert.ok(await resume(), 'back again, it waits for Resume');
  assert.equal((await h.report(page)).state, 'BLOOM');
  await ctx.close();
});

test('a name list chosen with the file picker (nothing pasted, as on a phone) or dropped on the page is imported', async () => {
  const ctx = await h.context(env.browser);
  const page = await h.openPage(ctx, env.server);
  await h.home(page);
  await h.run(page, 'press kai_names\nwait_frames 25');
  const chooser = page.waitForEvent('filechooser');
  await h.touch(page, 'kai_import_names');
  await (await chooser).setFiles({ name: 'team.txt', mimeType: 'text/plain', buffer: Buffer.from('\ufeffAiko\n翔太\nBeatriz\n') });
  await h.run(page, 'press import_names_yes\nwait_frames 10');
  await page.evaluate(() => window.plinkora.flushed());
  let values = Object.values((await h.report(page)).prefs).join('\n');
  assert.match(values, /Aiko/);
  assert.match(values, /翔太/);

  // A file dropped anywhere on the page.
  await page.evaluate(() => {
    const data = new DataTransfer();
    data.items.add(new File(['name,club\nDmitri,red\nEsi,blue\n'], 'list.csv', { type: 'text/csv' }));
    document.getElementById('canvas').dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true }));
  });
  await h.run(page, 'press import_names_yes\nwait_frames 10');
  values = Object.values((await h.report(page)).prefs).join('\n');
  assert.match(values, /Dmitri/);
  await ctx.close();
});

test('"Save picture" on the result board downloads the PNG the desktop would save', async () => {
  const ctx = await h.context(env.browser);
  const page = await h.openPage(ctx, env.server, { query: 'seed=2&set=date_-1%3D1*10*1*1' });
  await h.home(page);
  await h.touch(page, 'create_balls');
  await h.run(page, 'wait_state OVER 120\nwait_frames 90\npress fen_xiang\nwait_frames 30');
  const download = page.waitForEvent('download');
  await h.touch(page, 'an_share_jie_tu');
  const file = await download;
  assert.match(file.suggestedFilename(), /^plinkora-result-\d+\.png$/);
  const bytes = fs.readFileSync(await file.path());
  assert.deepEqual([...bytes.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a], 'a PNG');
  assert.ok(bytes.length > 10000, 'with the board in it: ' + bytes.length + ' bytes');
  await ctx.close();
});
