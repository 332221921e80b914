// The browser shows what the desktop shows: for each preset and screen size
// the canvas after the same keys (single steps, direction, speed, a
// snapshot, a few hundred steps, Esc) equals the desktop core's frame pixel
// for pixel, the downloaded snapshot its GIF byte for byte, and what the
// browser puts on the display (1 and 2 device pixels per CSS pixel) the
// canvas without smoothing.
import fs from 'node:fs';
import path from 'node:path';
import * as t from './lib.mjs';

const steps = (n) => Array(n).fill(' ');
// Fastest speed first, so that the steps do not take the default 200 ms each.
const run = [...Array(8).fill('ArrowRight'), ...steps(120), '-', ...steps(60), 'Plus', ...steps(40),
  'ArrowLeft', 's', ...steps(30)];

const presets = [
  { word: 'Marsgeozentrisch', singleStep: false },
  { word: 'MarsgeozentrischexzNeigung', singleStep: false },
  { word: 'Marsheliozentrisch', singleStep: false },
  { word: 'Berechnung', singleStep: true },
  { word: 'MarsBerechnung', singleStep: true },
];
const sizes = [[1024, 768, 1], [1920, 1080, 1]];
const cases = presets.flatMap((p) => sizes.map(([w, h, scale]) => ({ ...p, w, h, scale })));
// Two device pixels per CSS pixel: each buffer pixel a sharp 2 x 2 block.
cases.push({ ...presets[0], w: 1024, h: 768, scale: 2 });

const browser = await t.launch();
try {
  for (const c of cases) {
    const name = `${c.word} ${c.w}x${c.h}` + (c.scale > 1 ? ` at ${c.scale} device pixels per pixel` : '');
    const held = c.singleStep ? [] : ['e'];
    const keys = [...held, ...run, 'Escape'];
    const expected = t.referenceFrame(c.w, c.h, c.word, keys.map((k) => t.Code[k]));

    const downloads = t.tempDir('downloads');
    await t.downloadsInto(browser, downloads);
    const page = await t.newPage(browser, c.w, c.h, c.scale);
    const release = await t.openHeld(page, t.pageUrl('?' + c.word));
    for (const k of held) await t.press(page, k);
    await release();
    for (let i = 0; i < run.length; i += 50) {
      for (const k of run.slice(i, i + 50)) await t.press(page, k);
      await t.waitingForKey(page);
    }
    await t.press(page, 'Escape');
    await t.waitForEnd(page);

    const want = t.sha256(fs.readFileSync(path.join(expected, 'frame.rgba')));
    if (!t.check((await t.canvasDigest(page)) === want, `${name}: the canvas differs from the desktop's frame`)) {
      const png = await page.evaluate(() => document.getElementById('grafik').toDataURL());
      const file = path.join(expected, 'browser.png');
      fs.writeFileSync(file, Buffer.from(png.split(',')[1], 'base64'));
      console.error(`  the browser's canvas is in ${file}`);
    }
    const gif = await t.waitForFile(path.join(downloads, 'planetenschleifen0.gif'));
    t.check(gif.equals(fs.readFileSync(path.join(expected, 'web_reference0.gif'))),
      `${name}: the downloaded snapshot differs from the desktop's`);
    t.check(fs.readdirSync(downloads).length === 1, `${name}: more downloads than the one snapshot`);
    const bad = await t.displayMismatches(page, c.scale);
    t.check(bad === 0, `${name}: ${bad} pixels on the display differ from the canvas`);
    await page.close();
    console.log(`${name}: checked`);
  }
} finally {
  await browser.close();
}
