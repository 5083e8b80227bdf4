// Pictures of the page in headless Chromium, for looking at: home, the ball-set
// editor, a finished draw's board, the names panel with a Japanese name, and
// the same in landscape, in English and Japanese.
//   cd tests/web && node shots.mjs OUT_DIR
import fs from 'node:fs';
import path from 'node:path';
import * as h from './harness.mjs';

const out = path.resolve(process.argv[2] || path.join(h.repo, 'build-web-shots'));
fs.mkdirSync(out, { recursive: true });
h.requirements();
const b = await h.browser();
const server = await h.serve();
const namesBall = '/UI_S/names/panel/names_content/sz_ball_name/ball_list/shu_zi_view/all_balls_pa';
const plan = 'set=date_-1%3D1*10*3*2&set=date_all_ball_-1%3D1*2*3*4*5*6*7*8*9*10';
try {
  for (const [locale, tag] of [['en-US', 'en'], ['ja-JP', 'ja']]) {
    for (const [w, hgt, shape] of [[540, 1170, 'phone'], [1170, 540, 'landscape'], [1920, 1080, 'desktop']]) {
      const ctx = await h.context(b, { viewport: { width: w, height: hgt }, locale });
      const page = await h.openPage(ctx, server, { query: 'seed=3&' + plan });
      await h.home(page);
      await page.waitForFunction(() => window.plinkora.fontsReady, null, { timeout: 30000 });
      await page.evaluate(() => window.plinkora.fontsReady);
      await h.frames(page, 20);
      const shot = async (name) => page.screenshot({ path: path.join(out, `${tag}_${shape}_${name}.png`) });
      await shot('1_home');
      await h.run(page, 'press sz_add_ball_btn\nwait_frames 30');
      await shot('2_ball_set_editor');
      await h.run(page, 'press xuan_add_ball_close\nwait_frames 30');
      await h.run(page, `press kai_names\nwait_frames 25\npress ${namesBall}/1\nwait_frames 10\npress input_txt\nwait_frames 3`);
      await page.keyboard.type('山田花子');
      await h.run(page, `wait_frames 5\npress ${namesBall}/2\nwait_frames 10\npress kai_cha_name\nwait_frames 30`);
      await shot('3_names_with_a_japanese_name');
      await h.run(page, 'press cha_name_back\nwait_frames 10\npress names_close\nwait_frames 30\npress create_balls\nwait_frames 200');
      await shot('4_drawing');
      await h.run(page, 'wait_state OVER 120\nwait_frames 90');
      await shot('5_board');
      await ctx.close();
    }
  }
} finally {
  await b.close();
  server.close();
}
console.log('shots in ' + out);
