// Pictures of a shared draw watched in the page, for looking at: the replay
// under its mark, and its board, on a phone and a desktop screen, in English
// and Chinese. The link is made by the desktop build of this commit.
//   cd tests/web && node link_shots.mjs OUT_DIR
import fs from 'node:fs';
import path from 'node:path';
import * as h from './harness.mjs';

const out = path.resolve(process.argv[2] || path.join(h.repo, 'build-web-shots', 'links'));
fs.mkdirSync(out, { recursive: true });
h.requirements();
const dir = h.tempDir();
const store = path.join(dir, 'p.sqlite3');
h.desktop(['--render-every', '0', '--seed', '6', '--draws', '1', '--taps', '2', '--prefs', store,
  '--set', 'date_-1=1*10*2*6_1*10*3*6', '--set', 'date_all_ball_-1=1*2*3*4*5*6*7*8*9*10_11*12*13*14*15*16*17*18*19*20',
  '--set', 'save_date_names_-1=' + '\f'.repeat(53) + 'Aiko\fBen\fChloé\f王芳\f佐藤\fDan\fEve\fFay\fGus\fHal']);
const link = h.desktopText(['--replay-link', '1', '--link-names', '--prefs', store]).trim();
const b = await h.browser();
const server = await h.serve();
try {
  for (const [locale, tag] of [['en-US', 'en'], ['zh-CN', 'zh']]) {
    for (const [w, hgt, scale, shape] of [[390, 844, 2, 'phone'], [1920, 1080, 1, 'desktop']]) {
      const ctx = await h.context(b, { viewport: { width: w, height: hgt }, scale, locale });
      const page = await h.openPage(ctx, server, { fragment: link.slice(link.indexOf('#')) });
      await page.waitForFunction(() => window.plinkora.fontsReady, null, { timeout: 60000 });
      await page.evaluate(() => window.plinkora.fontsReady);
      await h.run(page, 'wait_state BLOOM 60\nwait_frames 120');
      await page.screenshot({ path: path.join(out, `${tag}_${shape}_1_replay.png`) });
      await h.run(page, 'wait_state OVER 240\nwait_frames 90');
      await page.screenshot({ path: path.join(out, `${tag}_${shape}_2_board.png`) });
      await ctx.close();
    }
  }
} finally {
  await b.close();
  server.close();
}
console.log('shots in ' + out);
