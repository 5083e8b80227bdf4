// The store lives in the browser's storage: what a user types, edits and
// draws survives a reload; storage refused, a second tab and a damaged store
// behave as on the desktop (one notice, the app carries on).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import * as h from './harness.mjs';

const env = h.suite(before, after);

const namesBall = '/UI_S/names/panel/names_content/sz_ball_name/ball_list/shu_zi_view/all_balls_pa';

function storedValues(r) {
  return Object.values(r.prefs).join('\n');
}

test('a name typed through the browser, composed by an IME, is stored, survives a reload and shows on the ball', async () => {
  const ctx = await h.context(env.browser);
  let page = await h.openPage(ctx, env.server);
  await h.home(page);
  await h.run(page, `press kai_names\nwait_frames 25\npress ${namesBall}/1\nwait_frames 10\npress input_txt\nwait_frames 3`);
  // The hidden field has the focus: a phone shows its keyboard.
  assert.equal(await page.evaluate(() => document.activeElement && document.activeElement.id), 'text-field');
  await page.keyboard.type('Lucky ');
  // A Japanese IME: a composition, then the committed text.
  const cdp = await ctx.newCDPSession(page);
  await cdp.send('Input.imeSetComposition', { text: 'やまだ', selectionStart: 3, selectionEnd: 3 });
  await h.frames(page, 3);
  await cdp.send('Input.insertText', { text: '山田' });
  await h.frames(page, 3);
  await page.keyboard.press('Backspace');
  await page.keyboard.type('田花');
  await h.run(page, 'wait_frames 5\npress names_close\nwait_frames 30');
  // Editing done: the field gave the focus back and the keyboard goes away.
  assert.notEqual(await page.evaluate(() => document.activeElement && document.activeElement.id), 'text-field');
  await page.evaluate(() => window.plinkora.flushed());
  assert.match(storedValues(await h.report(page)), /Lucky 山田花/);

  await page.reload();
  await h.home(page);
  assert.match(storedValues(await h.report(page)), /Lucky 山田花/, 'the name survived the reload');
  await h.run(page, `press kai_names\nwait_frames 25\npress ${namesBall}/1\nwait_frames 10\ndump_scene /names.json`);
  const dump = JSON.stringify(JSON.parse((await h.readFile(page, '/names.json')).toString('utf8')));
  assert.ok(dump.includes('Lucky 山田花'), 'the names panel shows it');
  await ctx.close();
});

test('a plan edited by touch and the history of a draw survive a reload', async () => {
  const ctx = await h.context(env.browser);
  const page = await h.openPage(ctx, env.server, { query: 'seed=5' });
  await h.home(page);
  // Three picks for glass 1, and drawn balls stay in the machine, by finger.
  await h.touch(page, '/UI_S/bian_ji_ui/all_num/3');
  await h.frames(page, 10);
  await h.touch(page, 'is_shan_tog');
  await h.frames(page, 10);
  const before = await h.report(page);
  const plan = before.prefs['date_-1'];
  assert.match(plan, /^1\*10\*3\*/, 'glass 1 draws three: ' + plan);
  assert.notEqual(before.prefs['date_shan_-1'], undefined, 'the switch was stored');
  await h.touch(page, 'create_balls');
  await h.run(page, 'wait_state OVER 180');
  await h.recorded(page);
  const drawn = (await h.report(page)).prefs.jie_guo_li_shi;
  assert.ok(drawn, 'the draw is in the history');

  await page.reload();
  await h.home(page);
  const after = await h.report(page);
  assert.equal(after.prefs['date_-1'], plan, 'the plan survived the reload');
  assert.equal(after.prefs.jie_guo_li_shi, drawn, 'the history kept the draw');
  assert.equal(after.store_mode, 'normal');
  await ctx.close();
});

test('a page whose storage is refused starts, shows the notice and still draws', async () => {
  const ctx = await h.context(env.browser);
  const refuse = () => {
    // A private window that refuses storage.
    Object.defineProperty(window, 'indexedDB', {
      get() { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); },
    });
  };
  const page = await h.openPage(ctx, env.server, { init: refuse });
  await h.home(page);
  let r = await h.report(page);
  assert.equal(r.store_mode, 'memory');
  assert.equal(r.dialog && r.dialog.title, "Changes won't be saved");
  assert.match(r.dialog.message, /changes you make now won't be kept/);
  // The notice is the app's own card over the page: a touch on OK closes it.
  await h.touch(page, 'modal_button_0');
  await h.frames(page, 5);
  assert.equal((await h.report(page)).dialog, undefined);
  await h.touch(page, 'create_balls');
  await h.run(page, 'wait_state OVER 120');
  r = await h.report(page);
  assert.match(r.jg_shu, /\d/);
  await ctx.close();
});

test('a second tab on the same store says so and does not write', async () => {
  const ctx = await h.context(env.browser);
  const first = await h.openPage(ctx, env.server);
  await h.home(first);
  await h.touch(first, '/UI_S/bian_ji_ui/all_num/4');
  await h.frames(first, 10);
  await first.evaluate(() => window.plinkora.flushed());
  const second = await h.openPage(ctx, env.server);
  await h.home(second);
  let r = await h.report(second);
  assert.equal(r.store_mode, 'locked');
  assert.equal(r.dialog && r.dialog.message, 'Plinkora is already open in another window. This one works too, but its changes won\'t be kept.');
  assert.match(r.prefs['date_-1'], /^1\*10\*4\*/, 'it reads what the first tab stored');
  await h.touch(second, 'modal_button_0');
  await h.frames(second, 5);
  await h.touch(second, '/UI_S/bian_ji_ui/all_num/2');
  await h.frames(second, 10);
  await second.close();
  await first.reload();
  await h.home(first);
  r = await h.report(first);
  assert.equal(r.store_mode, 'normal');
  assert.match(r.prefs['date_-1'], /^1\*10\*4\*/, 'the second tab wrote nothing');
  await ctx.close();
});

test('a damaged store in the browser is moved aside and the app starts on defaults', async () => {
  const ctx = await h.context(env.browser);
  const page = await h.openPage(ctx, env.server);
  await h.home(page);
  await h.touch(page, '/UI_S/bian_ji_ui/all_num/5');
  await h.frames(page, 10);
  // Something else wrote over the file in the browser's storage.
  await page.evaluate(() => new Promise((resolve, reject) => {
    Module.FS.writeFile('/persist/prefs.sqlite3', new TextEncoder().encode('this is not a database '.repeat(400)));
    Module.FS.syncfs(false, (e) => (e ? reject(e) : resolve()));
  }));
  await page.reload();
  await h.home(page);
  const r = await h.report(page);
  assert.equal(r.store_mode, 'normal');
  assert.equal(r.prefs['date_-1'], '1*10*1*10', 'defaults');
  const files = await page.evaluate(() => Module.FS.readdir('/persist'));
  assert.ok(files.some((f) => f.startsWith('prefs.sqlite3.broken-')), files.join(' '));
  await ctx.close();
});
