// A window of another size is a screen of another size: the program lays
// its scene out anew, as a fresh run on that screen would, keeping the
// options, the single steps and the snapshot number. After 1024x768 ->
// 800x600 -> 768x1024 the canvas equals a fresh desktop run at each size
// after the same keys, at 1, 1.25, 1.5 and 2 device pixels per CSS pixel;
// each buffer pixel is a sharp square of whole device pixels (the ratio
// rounded down), so the display shows the canvas unsmoothed. A running and
// a paused program follow too, the pause ending as on the desktop, and full
// screen (F11) gives the picture the screen's size and then the window's.
import fs from 'node:fs';
import path from 'node:path';
import * as t from './lib.mjs';

const word = 'MarsBerechnung';
const steps = (n) => Array(n).fill(' ');
// A new layout starts at the default speed again: the fastest first, so that the steps take no time.
const fastest = Array(8).fill('ArrowRight');
const sizes = [
  { w: 1024, h: 768, keys: [...fastest, ...steps(15), '-', ...steps(5), 's', ...steps(3)] },
  { w: 800, h: 600, keys: [...fastest, ...steps(10), 's', ...steps(8)] },
  { w: 768, h: 1024, keys: [...fastest, ...steps(12), '-', 's', ...steps(3)] },
];
const ratios = [1, 1.25, 1.5, 2];

const browser = await t.launch();
try {
  for (const ratio of ratios) {
    const block = Math.floor(ratio);
    const downloads = t.tempDir('downloads');
    await t.downloadsInto(browser, downloads);
    const page = await t.newPage(browser, sizes[0].w, sizes[0].h, ratio);
    await page.goto(t.pageUrl('#' + word));
    await t.waitingForKey(page);
    for (const [n, s] of sizes.entries()) {
      const name = `${s.w}x${s.h} at ${ratio} device pixels per pixel`;
      const width = Math.floor(s.w * ratio / block), height = Math.floor(s.h * ratio / block);
      if (n > 0) await page.setViewport({ width: s.w, height: s.h, deviceScaleFactor: ratio });
      await t.waitForScreen(page, width, height);
      await t.waitingForKey(page);
      for (const k of s.keys) await t.press(page, k);
      await t.waitingForKey(page);

      const expected = t.referenceFrame(width, height, word, s.keys.map((k) => t.Code[k]));
      const want = t.sha256(fs.readFileSync(path.join(expected, 'frame.rgba')));
      t.check((await t.canvasDigest(page)) === want, `${name}: the canvas differs from a fresh desktop run`);
      // The snapshot number goes on from the old screen.
      const gif = await t.waitForFile(path.join(downloads, `planetenschleifen${n}.gif`));
      t.check(gif.equals(fs.readFileSync(path.join(expected, 'web_reference0.gif'))),
        `${name}: snapshot ${n} differs from the fresh desktop run's`);
      console.log(`${name}: checked`);
    }
    // What the display shows after both changes.
    const bad = await t.displayMismatches(page, block);
    t.check(bad === 0, `${ratio} device pixels per pixel: ${bad} pixels on the display differ from the canvas`);
    await page.close();
  }

  // Running, then paused: the program follows either way.
  const page = await t.newPage(browser, 1024, 768);
  await page.goto(t.pageUrl('#Marsgeozentrisch'));
  await page.waitForFunction(() => PlanetenPage.mode === 'laeuft');
  await page.setViewport({ width: 800, height: 600 });
  await t.waitForScreen(page, 800, 600);
  await t.press(page, 'p');
  await t.waitingForKey(page);
  await page.setViewport({ width: 640, height: 480 });
  await t.waitForScreen(page, 640, 480);
  const ran = await page.waitForFunction(() => PlanetenPage.mode === 'laeuft', { timeout: 5000 }).then(() => true, () => false);
  t.check(ran, 'the new screen size did not end the pause');
  console.log('a running and a paused program follow the window');
} finally {
  await browser.close();
}

const windowed = await t.launch({ window: [900, 700], screen: [1600, 1000] });
try {
  const [page] = await windowed.pages();
  page.on('pageerror', (e) => t.fail(`error on the page: ${e.message}`));
  await page.goto(t.pageUrl('#Berechnung'));
  await t.waitingForKey(page);
  const before = await t.canvasSize(page);
  for (const [what, width, height] of [['full screen', 1600, 1000], ['the window again', before.width, before.height]]) {
    await t.press(page, 'F11');
    await t.waitForScreen(page, width, height);
    await t.waitingForKey(page);
    // F11's code reaches the program too. It may come before the new size
    // (a step of the old screen, then a fresh run) or after it (a fresh run
    // stepped once): either is what a key and a screen change in that order
    // give on the desktop.
    const wants = [[], [t.Code.F11]].map((codes) =>
      t.sha256(fs.readFileSync(path.join(t.referenceFrame(width, height, 'Berechnung', codes), 'frame.rgba'))));
    // The canvas takes the new size before the new layout is drawn on it,
    // and the program may still count as waiting from before: the picture
    // is given a few seconds to settle.
    let same = false;
    for (const start = Date.now(); !same && Date.now() - start < 10000; await t.sleep(100))
      same = wants.includes(await t.canvasDigest(page));
    t.check(same, `${what}: the canvas differs from a fresh desktop run at ${width}x${height}`);
  }
  console.log('full screen and back checked');
} finally {
  await windowed.close();
}
