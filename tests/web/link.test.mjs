// Replay links between the page and the desktop build of this commit: a link
// the desktop prints replays in the page to the same balls, leaving the
// viewer's store in the browser byte for byte as it was; a link the page's
// share chooser copies replays on the desktop; a link with one character
// changed shows nothing; a link given to a page already open is watched.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import * as h from './harness.mjs';

const env = h.suite(before, after);

const plan = ['date_-1=1*10*2*4_1*10*1*3', 'date_all_ball_-1=1*2*3*4*5*6*7*8*9*10_-1*-2*-3*-4*-5*-6',
  'is_use_last_glass_ball_-1=0_0', 'date_shan_-1=1*1'];

// Waits until the page's shared draw reached a phase ("board", "refused"...).
async function linkPhase(page, phase, timeout = 120000) {
  await page.waitForFunction((p) => {
    const r = window.plinkora.report();
    return r && r.link && r.link.phase === p;
  }, phase, { timeout, polling: 100 });
  return h.report(page);
}

// Every file of the store in the browser's storage, as bytes.
async function storeFiles(page) {
  const files = await page.evaluate(() => {
    const out = {};
    for (const f of Module.FS.readdir('/persist')) {
      if (f === '.' || f === '..' || f.endsWith('-shm')) continue;  // -shm: SQLite's index of its log, kept in memory
      out[f] = Array.from(Module.FS.readFile('/persist/' + f));
    }
    return out;
  });
  return Object.fromEntries(Object.entries(files).map(([k, v]) => [k, Buffer.from(v)]));
}

// A draw on the desktop build, with names, and its record's link.
function desktopLink() {
  const dir = h.tempDir();
  const store = path.join(dir, 'p.sqlite3');
  const [draw] = h.desktop(['--render-every', '0', '--seed', '6', '--draws', '1', '--taps', '2', '--prefs', store,
    ...plan.flatMap((p) => ['--set', p]), '--set', 'save_date_names_-1=Aiko\fBen\f\f\f\f\f\f\f\f\f\f\f\f\f\f']);
  const link = h.desktopText(['--replay-link', '1', '--link-names', '--prefs', store]).trim();
  return { link, drawn: draw.jg_shu };
}

test('a link made on the desktop replays in the page to the same balls and keeps nothing of the viewer', async (t) => {
  const { link, drawn } = desktopLink();
  assert.match(link, /#replay=[A-Za-z0-9_-]+$/);
  const ctx = await h.context(env.browser);
  // The viewer has used the app before: a draw of their own in the history.
  const own = await h.openPage(ctx, env.server, { query: 'seed=3&set=date_-1%3D1*12*1*1' });
  await h.home(own);
  await h.touch(own, 'create_balls');
  await h.run(own, 'wait_state OVER 120\nwait_frames 80\npress close_over\nwait_state BIAN_JI 20');
  await h.recorded(own);
  const before = await storeFiles(own);
  const valuesBefore = (await h.report(own)).prefs;
  await own.close();

  const page = await h.openPage(ctx, env.server, { fragment: link.slice(link.indexOf('#')) });
  const r = await linkPhase(page, 'board');
  assert.equal(r.jg_shu, drawn, 'the page draws the desktop\'s balls');
  assert.equal(r.link.stored, drawn);
  assert.equal(r.link.same, true);
  t.diagnostic(`desktop drew ${drawn}, the page replayed ${r.jg_shu} from a link of ${link.length} characters`);
  await h.frames(page, 30);
  assert.deepEqual((await h.report(page)).prefs, valuesBefore, 'every stored value as it was');
  const after = await storeFiles(page);
  assert.deepEqual(Object.keys(after).sort(), Object.keys(before).sort());
  for (const f of Object.keys(before)) assert.ok(before[f].equals(after[f]), `${f} byte for byte as it was`);
  assert.deepEqual(page.foreign, [], 'nothing was fetched from another origin');
  await ctx.close();
});

test('a link the page copies replays on the desktop, and one character changed is refused', async (t) => {
  const ctx = await h.context(env.browser);
  const query = new URLSearchParams([['seed', '12'], ...plan.map((p) => ['set', p])]).toString();
  const page = await h.openPage(ctx, env.server, { query });
  await h.home(page);
  await h.touch(page, 'create_balls');
  await h.run(page, 'wait_state OVER 120\nwait_frames 80');
  const drawn = (await h.report(page)).jg_shu;
  await h.touch(page, 'fen_xiang');
  await h.run(page, 'wait_frames 10');
  await h.touch(page, 'link_names_tog');
  await h.touch(page, 'an_share_link');
  await h.run(page, 'wait_frames 5');
  const link = await page.evaluate(() => window.plinkora.clipboard());
  assert.ok(link.startsWith(env.server.url + '#replay='), 'the page\'s own address: ' + link);

  const dir = h.tempDir();
  const [watched] = h.desktop(['--render-every', '0', '--open-link', link, '--prefs', path.join(dir, 'v.sqlite3')]);
  assert.equal(watched.replay, 'link');
  assert.equal(watched.jg_shu, drawn, 'the desktop draws the page\'s balls');
  assert.equal(watched.same, true);
  t.diagnostic(`the page drew ${drawn}, the desktop replayed ${watched.jg_shu} from a link of ${link.length} characters`);

  const code = link.indexOf('#replay=') + 8;
  const at = code + Math.floor((link.length - code) / 2);
  const changed = link.slice(0, at) + (link[at] === 'A' ? 'B' : 'A') + link.slice(at + 1);
  await page.close();
  const other = await h.openPage(ctx, env.server, { fragment: changed.slice(changed.indexOf('#')) });
  const r = await linkPhase(other, 'refused');
  assert.equal(r.state, 'BIAN_JI', 'nothing replayed');
  assert.equal(r.link.stored, '', 'and no result shown');
  assert.match(r.link.why, /changed or cut short/);
  const notice = await other.evaluate(() => window.plinkora.where('link_refused_ok'));
  assert.ok(notice && !notice.error, 'the notice is on the page, with its button');
  await h.touch(other, 'link_refused_ok');
  await h.frames(other, 5);
  assert.equal((await h.report(other)).state, 'BIAN_JI');
  await ctx.close();
});

test('a link opened in a page already running is watched there', async () => {
  const { link, drawn } = desktopLink();
  const ctx = await h.context(env.browser, { viewport: { width: 1170, height: 540 } });
  const page = await h.openPage(ctx, env.server);
  await h.home(page);
  await page.evaluate((hash) => { location.hash = hash; }, link.slice(link.indexOf('#')));
  const r = await linkPhase(page, 'board');
  assert.equal(r.jg_shu, drawn);
  assert.equal(r.link.same, true);
  await ctx.close();
});
