// The page draws as the desktop does: touches on Start draw a full default
// draw, the board shows the result, and the desktop build of this commit,
// replaying the page's own record (seed, taps, frames), draws the same balls;
// a scripted draw with one seed gives the same result in both.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import * as h from './harness.mjs';

const env = h.suite(before, after);

test('touches on Start draw a full default draw, and the desktop replays it to the same balls', async () => {
  const ctx = await h.context(env.browser);
  const page = await h.openPage(ctx, env.server, { query: 'seed=11' });
  await h.home(page);
  await h.touch(page, 'create_balls');
  // A finger on the glass while the balls blow pushes them about.
  await h.run(page, 'wait_state BLOOM 30\nwait_frames 40');
  const glass = await page.evaluate(() => window.plinkora.where('xz_camera'));
  await page.touchscreen.tap(glass.x, glass.y + 40);
  await h.run(page, 'wait_state OVER 120\nwait_frames 30');
  const r = await h.report(page);
  assert.equal(r.state, 'OVER');
  assert.match(r.jg_shu, /\d/, 'the board shows drawn balls');
  await h.recorded(page);

  // The record the page stored, replayed by the desktop build.
  const dir = h.tempDir();
  const store = path.join(dir, 'prefs.sqlite3');
  fs.writeFileSync(store, await h.readFile(page, '/persist/prefs.sqlite3'));
  const [replay] = h.desktop(['--render-every', '0', '--replay', '1', '--prefs', store]).filter((l) => l.replay);
  assert.ok(replay, 'the desktop replayed the record');
  assert.equal(replay.stored, r.jg_shu);
  assert.equal(replay.jg_shu, r.jg_shu, 'the desktop draws the same balls from the same seed and taps');
  assert.equal(replay.same, true);
  assert.deepEqual(page.foreign, [], 'nothing was fetched from another origin');
  await ctx.close();
});

test('one seed and one script give the same result in the page and on the desktop', async () => {
  const script = [
    '# three glasses, drawn with a tap on the glass mid-blow',
    'wait_frames 150',
    'press create_balls',
    'wait_state BLOOM 30',
    'wait_frames 45',
    'tap 270 420',
    'wait_state OVER 240',
    'wait_frames 20',
  ].join('\n');
  const plan = ['date_-1=1*10*2*4_1*10*1*3_1*10*3*5', 'date_all_ball_-1=-3*-2*-1*1*2*3*4*5*6*7*8*9*10__0*1*2*3*4*5*6*7*8*9',
    'is_use_last_glass_ball_-1=0_1_0', 'date_shan_-1=0*0*1'];
  const ctx = await h.context(env.browser);
  const query = new URLSearchParams([['seed', '4'], ...plan.map((p) => ['set', p]),
    ['script', env.server.put('three.txt', script)]]).toString();
  const page = await h.openPage(ctx, env.server, { query });
  const end = await page.evaluate(() => window.plinkora.finished);
  assert.equal(end.status, 0, page.logs.join('\n'));
  const dir = h.tempDir();
  fs.writeFileSync(path.join(dir, 'three.txt'), script);
  const [desk] = h.desktop(['--render-every', '0', '--seed', '4', '--prefs', path.join(dir, 'p.sqlite3'),
    ...plan.flatMap((p) => ['--set', p]), '--script', path.join(dir, 'three.txt')]);
  assert.equal(end.report.state, 'OVER');
  assert.equal(end.report.jg_shu, desk.jg_shu);
  assert.equal(end.report.frames, desk.frames);
  await ctx.close();
});
